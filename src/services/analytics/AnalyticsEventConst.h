#pragma once
// Names of the advert funnel events.

namespace wf {

struct AnalyticsEventConst {
    static constexpr const char* af_rewarded_logicgame = "af_rewarded_logicgame";
    static constexpr const char* af_rewarded_successfullyloaded = "af_rewarded_successfullyloaded";
    static constexpr const char* af_rewarded_displayed = "af_rewarded_displayed";
};

}  // namespace wf
