/*
 * Offers one more try for coins or a video while play is paused. Show stores the caller's two
 * callbacks and marks the popup in the user record. Both purchases meet in ThrowBone, which runs
 * the accepting callback and spawns the bone without calling Resume itself; declining resumes play
 * and runs the other callback.
 */
#include "screens/offers/lastchance/LastChancePopup.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/UserDataService.h"
#include "puzzle/referee/LevelManager.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenServices.h"

namespace wf {

void LastChancePopup::RegisterType() {
    TypeRegistry::Global()
        .Register<LastChancePopup>("LastChancePopup")
        .Field("curPrice", &LastChancePopup::curPrice)
        .Field("textPrice", &LastChancePopup::textPrice)
        .Field("btnAds", &LastChancePopup::btnAds)
        .Field("btnCoin", &LastChancePopup::btnCoin)
        .Field("btnClose", &LastChancePopup::btnClose);
}

void LastChancePopup::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(btnAds, this, &LastChancePopup::OnClickLastChanceVideoAds);
    OnClick(btnCoin, this, &LastChancePopup::OnClickLastChanceUseCoin);
    OnClick(btnClose, this, &LastChancePopup::OnClickClose);
}

bool LastChancePopup::Show(const GUIParameter& parameter) {
    const bool shown = OfferPopup::Show(parameter);
    // Cleared first, so that an opening without data can't run callbacks left over from an earlier
    // one.
    datas = {};
    if (auto* data = FirstParameter<Data>(parameter)) datas = *data;
    Pause();
    UserDataService::Instance()->SetIsLastChanePopup(true);
    // The label is written from the same field that the coin purchase spends, so the price shown
    // is the price paid.
    if (Text* t = textPrice.Get()) t->text = std::to_string(curPrice);
    return shown;
}

void LastChancePopup::ThrowBone() {
    // Recorded before the callback and the bone, so that code they run already sees the last
    // chance as used.
    UserDataService::Instance()->SetIsUseLastChance(true);
    Hide();
    if (datas.OnclickUseLastChance) datas.OnclickUseLastChance();
    if (LevelManager* referee = Referee()) referee->SpawnBone();
}

void LastChancePopup::OnClickLastChanceUseCoin() {
    PlayPressSound();
    if (!SpendAsAnswer(curPrice, "Last chance")) return;
    ThrowBone();
}

void LastChancePopup::OnClickLastChanceVideoAds() {
    PlayPressSound();
    AskVideo("ClaimX2Coin", [](OfferPopup& popup) {
        ScreenServices::X2CoinEndgame();
        static_cast<LastChancePopup&>(popup).ThrowBone();
    });
}

void LastChancePopup::OnClickClose() {
    if (!TakeAnswer()) return;
    Hide();
    Resume();
    PlayPressSound();
    UserDataService::Instance()->SetIsUseLastChance(false);
    if (datas.OnclickNotUseLastChance) datas.OnclickNotUseLastChance();
}

}  // namespace wf
