/*
 * Pays out the chest's booster whichever way the popup is left, only in different amounts. Show
 * pauses play and reads the booster's name from the user record; both answers then hide the popup,
 * pass that name to setAddBuff and resume play. The base class's single answer keeps a close and a
 * late video from both paying.
 */
#include "screens/offers/chest/PopupChest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "player/UserDataService.h"
#include "puzzle/boosters/SkillController.h"
#include "puzzle/boosters/SkillManager.h"
#include "screens/ScreenCommon.h"

namespace wf {

void PopupChest::RegisterType() {
    TypeRegistry::Global()
        .Register<PopupChest>("PopupChest")
        .Field("PopupsList", &PopupChest::PopupsList)
        .Field("btnAds", &PopupChest::btnAds)
        .Field("btnClose", &PopupChest::btnClose);
}

void PopupChest::Awake() {
    if (wired_) return;
    wired_ = true;
    OnClick(btnAds, this, &PopupChest::OnclickUseToAds);
    OnClick(btnClose, this, &PopupChest::OnClickClose);
}

bool PopupChest::Show(const GUIParameter& parameter) {
    const bool shown = OfferPopup::Show(parameter);
    Pause();
    buffTyepe = UserDataService::Instance()->buffInChestOpened;
    // A picture is shown when its object's name contains the booster's name, so "cage" would show
    // one called "icon_cage". The empty test is needed because an empty search text is found in
    // every name.
    for (auto& p : PopupsList)
        if (GameObject* o = p.Get())
            o->SetActive(!buffTyepe.empty() && o->name().find(buffTyepe) != std::string::npos);
    return shown;
}

void PopupChest::OnclickUseToAds() {
    PlayPressSound();
    AskVideo("ClaimX2Coin", [](OfferPopup& popup) {
        auto& self = static_cast<PopupChest&>(popup);
        self.Hide();
        setAddBuff(self.buffTyepe, VideoQuantity);
        Resume();
    });
}

void PopupChest::OnClickClose() {
    // Taking the answer first makes a second tap or back press do nothing, so one booster is added
    // and play resumes once.
    if (!TakeAnswer()) return;
    PlayPressSound();
    Hide();
    setAddBuff(buffTyepe, CloseQuantity);
    Resume();
}

void PopupChest::setAddBuff(const std::string& buffType, int quantity) {
    UserDataService* users = UserDataService::Instance();
    if (!users) return;
    Skill kind = Skill::NONE;
    if (buffType.find("cage") != std::string::npos)
        kind = Skill::CAGE;
    else if (buffType.find("hint") != std::string::npos)
        kind = Skill::HINT;
    else if (buffType.find("bob") != std::string::npos)
        kind = Skill::BOB;
    if (kind != Skill::NONE) {
        users->AddSkill(kind, quantity);
        if (SkillManager* bar = SkillManager::Current())
            for (auto& button : bar->ListSKill)
                if (SkillController* b = button.Get(); b && b->MySkill == kind) b->RefreshData();
    } else {
        Log::Warning(Str("Chest: \"", buffType, "\" names no booster; nothing is added"));
    }
    users->Save(true);
}

}  // namespace wf
