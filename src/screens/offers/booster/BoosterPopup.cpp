/*
 * Sells one booster for a video or coins and plays it shortly after the popup closes. Show copies
 * the request into the popup's fields, which both purchase handlers read later. Each purchase
 * passes Grantable, takes the base class's single answer, adds one booster to the record and ends
 * in Use, which saves, hides and schedules the caller's callback.
 */
#include "screens/offers/booster/BoosterPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "player/UserDataService.h"
#include "screens/CoinWallet.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenServices.h"

namespace wf {

void BoosterPopup::RegisterType() {
    TypeRegistry::Global()
        .Register<BoosterPopup>("BoosterPopup")
        .Field("textPrice", &BoosterPopup::textPrice)
        .Field("state", &BoosterPopup::state)
        .Field("btnAds", &BoosterPopup::btnAds)
        .Field("btnCoin", &BoosterPopup::btnCoin)
        .Field("btnClose", &BoosterPopup::btnClose);
}

void BoosterPopup::Awake() {
    // Keeps a repeated Awake from hooking the same handlers up a second time.
    if (wired_) return;
    wired_ = true;
    OnClick(btnAds, this, &BoosterPopup::OnClickRewardAds);
    OnClick(btnCoin, this, &BoosterPopup::OnClickUseCoin);
    OnClick(btnClose, this, &BoosterPopup::OnClickClose);
}

bool BoosterPopup::Show(const GUIParameter& parameter) {
    const bool shown = OfferPopup::Show(parameter);
    // 4 is the look when no request was passed. A usable HINT gives 0, CAGE 1 and another kind 2;
    // an unusable CAGE gives 4 and another kind 3.
    int look = 4;
    if (auto* data = FirstParameter<Data>(parameter)) {
        curSkill = data->skill;
        curPrice = data->price;
        useCurSkill = data->useSkill;
        if (Text* t = textPrice.Get()) t->text = std::to_string(curPrice);
        if (data->isCanUseCurSkill) {
            look = curSkill == Skill::CAGE ? 1 : curSkill == Skill::HINT ? 0 : 2;
        } else {
            Log::Error(Str("Use_Skill: ", EnumToString(curSkill)));
            look = curSkill == Skill::CAGE ? 4 : 3;
        }
    }
    if (VisualStateSwitcher* s = state.Get()) s->SetState(look, true);
    ScreenServices::Current().ShowMREC();
    return shown;
}

bool BoosterPopup::Grantable() const {
    if (curSkill == Skill::CAGE || curSkill == Skill::HINT || curSkill == Skill::BOB) return true;
    Log::Error(Str("Booster offer: no booster of kind ", static_cast<int>(curSkill), " to grant; nothing is sold"));
    return false;
}

void BoosterPopup::OnClickRewardAds() {
    PlayPressSound();
    ScreenServices::Current().HideMREC(true);
    // Checked before the video is requested, so the player never watches one for a kind that can't
    // be added.
    if (!Grantable()) return;
    AskVideo("use_skill", [](OfferPopup& popup) {
        auto& self = static_cast<BoosterPopup&>(popup);
        UserDataService::Instance()->AddSkill(self.curSkill, 1);
        ScreenServices::UseSkill(self.curSkill, true, false);
        self.Use();
    });
}

void BoosterPopup::OnClickUseCoin() {
    PlayPressSound();
    ScreenServices::Current().HideMREC(true);
    if (!Grantable()) return;
    // Too few coins closes the popup without answering the offer. A balance equal to the price is
    // enough: at a price of 30, 29 coins hide the popup and 30 go on to the spend.
    if (CoinWallet::Balance() < curPrice) {
        Hide();
        return;
    }
    if (!SpendAsAnswer(curPrice, "Booster")) return;
    UserDataService::Instance()->AddSkill(curSkill, 1);
    ScreenServices::UseSkill(curSkill, false, true);
    Use();
}

void BoosterPopup::Use() {
    UserDataService::Instance()->Save(true);
    Hide();
    // Not through this popup: it is hidden by then.
    if (auto play = useCurSkill) Tweens::DelayedCall(UseDelay, play);
}

void BoosterPopup::OnClickClose() {
    PlayPressSound();
    Hide();
    ScreenServices::Current().HideMREC(true);
}

}  // namespace wf
