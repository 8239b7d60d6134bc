#pragma once
// One analytics call as the main thread raises it: which operation, and the few values it was
// given, with nothing built yet. The delivery thread turns it into events: it builds the names,
// routes them by ANALYTIC_MODULE, rewrites the app-analytics name and types the parameters, so a
// call costs the frame a few stores. A call is a passing description: the delivery packs it into
// its buffer (EventCallBuffer) as it is handed over and unpacks it on the delivery thread. Making
// one allocates nothing unless it carries parameters.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/ANALYTIC_MODULE.h"
#include "services/analytics/AnalyticsEvent.h"

namespace wf {

class EventCall {
  public:
    // Appends the call's event names, in the order they are sent (any thread: it reads only the call).
    using NameBuilder = void (*)(const EventCall& call, std::vector<std::string>& names);

    // What a call rarely carries: parameters, an event made beforehand. It travels with the call
    // as it is, never copied.
    struct Extra {
        std::string name;  // the name of an event made beforehand
        EventData parameters;
        bool hasParameters = false;
        const char* madeFor = nullptr;  // the back-end of an event made beforehand
    };

    EventCall() = default;
    // An event named by the caller, routed by type. The name is read when the call is handed
    // over, so it need only outlive that.
    EventCall(std::string_view name, ANALYTIC_MODULE type) : type_(type), name_(name) {}
    // An event whose names the builder makes from text, a, b and flags, routed by type.
    EventCall(NameBuilder builder, ANALYTIC_MODULE type, const char* text, int a = 0, int b = 0, uint8_t flags = 0)
        : type_(type), flags_(flags), builder_(builder), text_(text), a_(a), b_(b) {}
    // An event already made for one back-end; it is delivered as it is.
    static EventCall Made(const char* target, std::string name, EventData params);

    // The parameters travel with every event of the call ("with a table").
    void SetParameters(EventData params);
    const EventData* parameters() const { return extra_ && extra_->hasParameters ? &extra_->parameters : nullptr; }

    ANALYTIC_MODULE type() const { return type_; }
    // What a builder makes the names from (a fixed text of the program, never freed, and numbers).
    const char* text() const { return text_; }
    int a() const { return a_; }
    int b() const { return b_; }
    uint8_t flags() const { return flags_; }
    NameBuilder builder() const { return builder_; }
    // The caller's name (empty when a builder makes the names).
    std::string_view name() const { return name_; }

    // The rare part, for the buffer to carry along (nullptr when there is none).
    std::unique_ptr<Extra> TakeExtra() { return std::move(extra_); }
    void SetExtra(std::unique_ptr<Extra> extra) { extra_ = std::move(extra); }
    bool HasExtra() const { return extra_ != nullptr; }

    void Names(std::vector<std::string>& names) const;
    // Delivery thread: appends the events of this call, in order (names is scratch space).
    void Expand(std::vector<AnalyticsEvent>& out, std::vector<std::string>& names) const;

    int64_t timeMs = 0;  // stamped when handed over

  private:
    Extra& extra();

    std::unique_ptr<Extra> extra_;
    ANALYTIC_MODULE type_ = ANALYTIC_MODULE::FIREBASE;
    uint8_t flags_ = 0;
    NameBuilder builder_ = nullptr;
    const char* text_ = "";
    int a_ = 0, b_ = 0;
    std::string_view name_;
};

}  // namespace wf
