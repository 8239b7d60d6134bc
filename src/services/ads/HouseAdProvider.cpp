/*
 * Plays the part of an advert network with timers and flags that Tick moves forward. Initialize
 * and the two load calls just note the request, and a later Tick raises the event, so the caller
 * is done before the answer comes. One rewarded load pays for one showing: ShowRewarded uses it up
 * and creates the view, whose callbacks are passed on as the reward and hidden events.
 */
#include "services/ads/HouseAdProvider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/ads/HouseAdView.h"
#include "services/ads/HouseMRecView.h"

namespace wf {

HouseAdProvider::HouseAdProvider()
    : HouseAdProvider(ServicesSettings::HOUSE_AD_FILL(), ServicesSettings::HOUSE_AD_LOAD_SECONDS(),
                      ServicesSettings::HOUSE_AD_SECONDS()) {}

HouseAdProvider::HouseAdProvider(HouseAdFill fill, float loadSeconds, float adSeconds)
    : fill_(fill), loadSeconds_(loadSeconds), adSeconds_(adSeconds) {}

HouseAdProvider::~HouseAdProvider() {
    // The callbacks hold this provider, and the view's OnDestroy would still call onClosed, so
    // they are cleared before the view goes.
    if (auto* v = view_.Get()) {
        v->onClosed = nullptr;
        v->onCompleted = nullptr;
        Destroy(&v->gameObject());
    }
    if (auto* m = mrecView_.Get()) Destroy(&m->gameObject());
}

HouseAdView* HouseAdProvider::view() const { return view_.Get(); }
HouseMRecView* HouseAdProvider::mrec() const { return mrecView_.Get(); }

void HouseAdProvider::Initialize(const MaxKeyInfo&) { initPending_ = true; }

void HouseAdProvider::LoadRewarded(const std::string& unitId) {
    rewardedUnit_ = unitId;
    // A video already loaded is kept and raises no new event. A request during a pending load
    // restarts the wait, and the two end in one event.
    if (rewardedLoaded_) return;
    rewardedLoad_ = {true, loadSeconds_};
}

bool HouseAdProvider::IsRewardedReady(const std::string&) const { return rewardedLoaded_ && !view_; }

void HouseAdProvider::ShowRewarded(const std::string&, const std::string& placement) {
    if (!rewardedLoaded_ || view_) {
        if (events.onRewardedDisplayFailed) events.onRewardedDisplayFailed();
        return;
    }
    rewardedLoaded_ = false;
    HouseAdView* v = HouseAdView::Create(adSeconds_);
    view_ = v;
    v->onCompleted = [this] {
        if (events.onRewardedReceivedReward) events.onRewardedReceivedReward();
    };
    v->onClosed = [this] {
        if (events.onRewardedHidden) events.onRewardedHidden();
    };
    // Counts Ticks: the first takes 1 to 0, the second finds 0, reports the display and leaves -1,
    // which is idle. If the view is gone by then, neither the display nor the revenue is reported.
    displayFrames_ = 1;
    pendingPlacement_ = placement;
}

void HouseAdProvider::CreateMRec(const std::string& unitId) { mrecUnit_ = unitId; }

void HouseAdProvider::LoadMRec(const std::string& unitId) {
    mrecUnit_ = unitId;
    mrecLoaded_ = false;
    mrecLoad_ = {true, loadSeconds_};
}

void HouseAdProvider::ShowMRec(const std::string&) {
    mrecWanted_ = true;
    // Before the load is done only the wish is kept; Tick then creates the card.
    if (mrecLoaded_ && !mrecView_) mrecView_ = HouseMRecView::Create();
}

void HouseAdProvider::HideMRec(const std::string&) {
    mrecWanted_ = false;
    if (auto* m = mrecView_.Get()) Destroy(&m->gameObject());
    mrecView_.Reset();
}

void HouseAdProvider::Finish(Pending& load, bool& loaded, const std::function<void()>& onLoaded,
                             const std::function<void(const std::string&)>& onFailed) {
    // Cleared before the events run: a handler may start the next load on this same record, and
    // clearing it afterwards would cancel that load.
    load.active = false;
    if (fill_ == HouseAdFill::Offline || fill_ == HouseAdFill::NoFill) {
        if (onFailed) onFailed(fill_ == HouseAdFill::Offline ? "No connection" : "No fill");
        return;
    }
    loaded = true;
    if (onLoaded) onLoaded();
}

void HouseAdProvider::Tick(float realSeconds) {
    if (initPending_) {
        initPending_ = false;
        if (events.onInitialized) events.onInitialized();
    }
    if (rewardedLoad_.active && (rewardedLoad_.left -= realSeconds) <= 0)
        Finish(rewardedLoad_, rewardedLoaded_, events.onRewardedLoaded, events.onRewardedLoadFailed);
    if (mrecLoad_.active && (mrecLoad_.left -= realSeconds) <= 0) {
        Finish(mrecLoad_, mrecLoaded_, events.onMRecLoaded, events.onMRecLoadFailed);
        // The loaded handler may already have called ShowMRec, so the view is checked again to
        // avoid a second card.
        if (mrecLoaded_ && mrecWanted_ && !mrecView_) mrecView_ = HouseMRecView::Create();
    }
    if (displayFrames_ >= 0 && displayFrames_-- == 0 && view_) {
        if (events.onRewardedDisplayed) events.onRewardedDisplayed();
        // Reported like a paid impression, so the revenue reports can be seen end to end.
        AdRevenueInfo paid;
        paid.NetworkName = "House";
        paid.AdUnitIdentifier = rewardedUnit_;
        paid.Placement = pendingPlacement_;
        paid.Revenue = 0;
        if (events.onRewardedRevenuePaid) events.onRewardedRevenuePaid(paid);
    }
}

}  // namespace wf
