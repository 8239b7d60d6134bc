#pragma once
// Advert and analytics answers a test decides: every rewarded video plays, fails, or never answers
// (kept to be answered by hand); every analytics moment is kept.

#include <string>
#include <vector>

#include "screens/ScreenServices.h"

namespace wf::test {

class ScriptedServices : public ScreenServices {
public:
    enum class Video { Plays, Fails, NeverAnswers };

    ScriptedServices() { Set(this); }
    ~ScriptedServices() override { Set(nullptr); }

    void ShowRewardVideoAds(RewardCallback callback, const std::string& placement) override {
        placements.push_back(placement);
        if (video == Video::Plays) callback(true, "");
        else if (video == Video::Fails) callback(false, "Closed");
        else waiting.push_back(std::move(callback));
    }
    void ShowInterstitialAds(std::function<void(bool)> callback, const std::string& placement) override {
        interstitials.push_back(placement);
        callback(true);
    }
    bool CheckAdsTime() override { return adsTime; }
    void ShowMREC() override { ++mrecShown; }
    void HideMREC(bool) override { ++mrecHidden; }
    int AB_inter_start_level() const override { return 5; }
    bool IsReviewing() const override { return false; }
    void Report(const std::string& name, const std::function<void()>&) override { events.push_back(name); }

    Video video = Video::Plays;
    bool adsTime = true;
    int mrecShown = 0, mrecHidden = 0;
    std::vector<std::string> placements, interstitials, events;
    std::vector<RewardCallback> waiting;
};

}  // namespace wf::test
