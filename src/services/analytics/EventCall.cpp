/*
 * Turns one packed-down call into the events its back-ends receive. An event made beforehand
 * passes straight through; otherwise the names are worked out first, and each name yields up to
 * three events, one for each back-end the route allows.
 */
#include "services/analytics/EventCall.h"

#include "services/analytics/AnalyticService.h"
#include "services/analytics/AppsFlyerService.h"
#include "services/config/FirebaseManager.h"

namespace wf {

EventCall EventCall::Made(const char* target, std::string name, EventData params) {
    EventCall call;
    Extra& extra = call.extra();
    extra.madeFor = target;
    extra.name = std::move(name);
    extra.parameters = std::move(params);
    extra.hasParameters = true;
    return call;
}

EventCall::Extra& EventCall::extra() {
    if (!extra_) extra_ = std::make_unique<Extra>();
    return *extra_;
}

// Even an empty table sets hasParameters, so parameters() then answers a table, not nullptr.
void EventCall::SetParameters(EventData params) {
    Extra& e = extra();
    e.parameters = std::move(params);
    e.hasParameters = true;
}

// The builder is asked first, then an event made beforehand, whose name lives in the extra part
// because name_ stays empty for it.
void EventCall::Names(std::vector<std::string>& names) const {
    if (builder_)
        builder_(*this, names);
    else if (extra_ && extra_->madeFor)
        names.push_back(extra_->name);
    else
        names.emplace_back(name_);
}

void EventCall::Expand(std::vector<AnalyticsEvent>& out, std::vector<std::string>& names) const {
    if (extra_ && extra_->madeFor) {
        out.push_back(AnalyticsEvent{timeMs, extra_->madeFor, extra_->name, extra_->parameters});
        return;
    }
    names.clear();
    Names(names);
    const AnalyticRoute route = RouteOf(type_);
    const EventData* params = parameters();
    for (std::string& name : names) {
        if (route.engine) out.push_back(AnalyticsEvent{timeMs, "Engine", name, params ? *params : EventData{}});
        if (route.app)
            out.push_back(AnalyticsEvent{timeMs, "Firebase", AnalyticService::AppAnalyticsName(name),
                                         params ? FirebaseManager::TypedParameters(*params) : EventData{}});
        // This must stay the last use of name: moving it leaves nothing dependable for the other
        // back-ends to copy.
        if (route.attribution)
            out.push_back(AnalyticsEvent{timeMs, "AppsFlyer", std::move(name), AppsFlyerService::TextParameters(params)});
    }
}

}  // namespace wf
