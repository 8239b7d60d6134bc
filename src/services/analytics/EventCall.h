#pragma once
// One analytics call as the main thread hands it over: which operation, and the few values it was
// given, with nothing built yet. The delivery thread turns it into events: it builds the names,
// routes them by ANALYTIC_MODULE, rewrites the app-analytics name and types the parameters, so a
// call costs the frame a few stores. Making one allocates nothing unless it carries parameters or
// a name longer than kInlineName.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "services/analytics/ANALYTIC_MODULE.h"
#include "services/analytics/AnalyticsEvent.h"

namespace wf {

// One cache line: the main thread writes a call's line and the delivery thread reads it.
struct alignas(64) EventCall {
    // Appends the call's event names, in the order they are sent (any thread: it reads only the call).
    using NameBuilder = void (*)(const EventCall& call, std::vector<std::string>& names);

    static constexpr size_t kInlineName = 40;

    EventCall() = default;
    // An event named by the caller, routed by type.
    EventCall(std::string_view name, ANALYTIC_MODULE type);
    // An event whose names the builder makes from text, a, b and flags, routed by type.
    EventCall(NameBuilder builder, ANALYTIC_MODULE type, const char* text, int a = 0, int b = 0, uint8_t flags = 0)
        : type_(type), flags_(flags), built_{builder, text, a, b} {}
    // An event already made for one back-end; it is delivered as it is.
    static EventCall Made(const char* target, std::string name, EventData params);

    // The parameters travel with every event of the call ("with a table").
    void SetParameters(EventData params);
    const EventData* parameters() const { return extra_ && extra_->hasParameters ? &extra_->parameters : nullptr; }

    ANALYTIC_MODULE type() const { return type_; }
    // What a builder makes the names from (a fixed text of the program, never freed, and numbers).
    const char* text() const { return named_ ? "" : built_.text; }
    int a() const { return named_ ? 0 : built_.a; }
    int b() const { return named_ ? 0 : built_.b; }
    uint8_t flags() const { return flags_; }

    void Names(std::vector<std::string>& names) const;
    // Delivery thread: appends the events of this call, in order (names is scratch space).
    void Expand(std::vector<AnalyticsEvent>& out, std::vector<std::string>& names) const;

    int64_t timeMs = 0;  // stamped when handed over

  private:
    // What a call rarely carries: a long name, parameters, an event made beforehand.
    struct Extra {
        std::string name;
        EventData parameters;
        bool hasParameters = false;
        const char* madeFor = nullptr;  // the back-end of an event made beforehand
    };
    struct Built {
        NameBuilder builder = nullptr;
        const char* text = "";
        int a = 0, b = 0;
    };
    Extra& extra();

    std::unique_ptr<Extra> extra_;
    ANALYTIC_MODULE type_ = ANALYTIC_MODULE::FIREBASE;
    uint8_t flags_ = 0;
    bool named_ = false;  // the union holds the name, not a builder
    uint8_t inlineLength_ = 0;
    union {
        Built built_{};
        char inlineName_[kInlineName];
    };
};
static_assert(sizeof(EventCall) == 64);

}  // namespace wf
