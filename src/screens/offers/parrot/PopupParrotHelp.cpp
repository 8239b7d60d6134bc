/*
 * Sells the rescue of a caught cat, or lets the player give it up. Show pauses play and copies the
 * bat and thorn flags from the user record, which decide the picture and the usage calls. Both
 * purchases end in Rescue, while closing takes the answer itself, runs the refusing callback and
 * resumes play. Rescue leaves resuming to others.
 */
#include "screens/offers/parrot/PopupParrotHelp.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/UserDataService.h"
#include "puzzle/referee/LevelManager.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenMotion.h"
#include "screens/ScreenServices.h"

namespace wf {
namespace {
UserDataService& Users() { return *UserDataService::Instance(); }

void ClearParrotFlags() {
    Users().isShowParrot_Bat = false;
    Users().isShowParrot_Thorn = false;
}
}  // namespace

void PopupParrotHelp::RegisterType() {
    TypeRegistry::Global()
        .Register<PopupParrotHelp>("PopupParrotHelp")
        .Field("curPrice", &PopupParrotHelp::curPrice)
        .Field("textPrice", &PopupParrotHelp::textPrice)
        .Field("btnAds", &PopupParrotHelp::btnAds)
        .Field("btnCoin", &PopupParrotHelp::btnCoin)
        .Field("btnClose", &PopupParrotHelp::btnClose)
        .Field("ParrotList", &PopupParrotHelp::ParrotList);
}

void PopupParrotHelp::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(btnAds, this, &PopupParrotHelp::OnclickUseToAds);
    OnClick(btnCoin, this, &PopupParrotHelp::OnClickUseToCoin);
    OnClick(btnClose, this, &PopupParrotHelp::OnClickClose);
}

bool PopupParrotHelp::Show(const GUIParameter& parameter) {
    const bool shown = OfferPopup::Show(parameter);
    // Drops the callbacks of an earlier opening in case this one brings none.
    datas = {};
    if (auto* data = FirstParameter<Data>(parameter)) datas = *data;
    Pause();
    isShowByBat = Users().isShowParrot_Bat;
    isShowByThorn = Users().isShowParrot_Thorn;
    // All pictures go off first, since an earlier opening may have left the other one on.
    for (auto& p : ParrotList)
        if (GameObject* o = p.Get()) o->SetActive(false);
    // The bat wins when both flags are set. With neither set the index is 1, but the test below
    // then shows no picture.
    const size_t picture = isShowByBat ? 0 : 1;
    if ((isShowByBat || isShowByThorn) && picture < ParrotList.size())
        ScreenMotion::PopIn(ParrotList[picture].Get(), 0.5f);
    if (Text* t = textPrice.Get()) t->text = std::to_string(curPrice);
    const int level = Users().CurrentLevel(), sub = Users().SubLevel();
    if (isShowByBat) ScreenServices::UseParrotHelpCatByBatLevel(level, sub);
    if (isShowByThorn) ScreenServices::UseParrotHelpCatByThornLevel(level, sub);
    ScreenServices::Current().ShowMREC();
    return shown;
}

void PopupParrotHelp::Rescue() {
    // Set before the callback, because the cat's routine reads it to tell a rescue from a refusal.
    if (LevelManager* referee = Referee()) referee->isUseParrotHelp = true;
    if (datas.OnclickUseParrot) datas.OnclickUseParrot();
    // Cleared only after the callback, which can therefore still read which danger caught the cat.
    ClearParrotFlags();
    ScreenServices::Current().HideMREC(true);
}

void PopupParrotHelp::OnclickUseToAds() {
    PlayPressSound();
    AskVideo("ClaimX2Coin", [](OfferPopup& popup) {
        auto& self = static_cast<PopupParrotHelp&>(popup);
        self.Hide();
        ScreenServices::UseParrotHelpAds(Users().CurrentLevel(), Users().SubLevel());
        self.Rescue();
    });
}

void PopupParrotHelp::OnClickUseToCoin() {
    PlayPressSound();
    // Also fails for an offer already answered. With 19 coins at the default price of 20 the popup
    // stays open and only the advert goes, so the video can still be chosen.
    if (!SpendAsAnswer(curPrice, "Parrot help")) {
        ScreenServices::Current().HideMREC(true);
        return;
    }
    ScreenServices::UseParrotHelpCoin(Users().CurrentLevel(), Users().SubLevel());
    Hide();
    Rescue();
}

void PopupParrotHelp::OnClickClose() {
    if (!TakeAnswer()) return;
    PlayPressSound();
    Hide();
    if (LevelManager* referee = Referee()) referee->isUseParrotHelp = false;
    if (datas.OnclickNotUseParrot) datas.OnclickNotUseParrot();
    Resume();
    ScreenServices::Current().HideMREC(true);
}

}  // namespace wf
