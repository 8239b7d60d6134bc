/*
 * Drives one booster button, from the tap to the count in the player's record. A tap refreshes
 * Count and then either plays the booster or opens the offer, whose useSkill callback leads back
 * to PlaySkill. PlaySkill hands the work to the current referee and takes nothing from the count
 * itself; OnCompletePlayskill does that once success is reported.
 */
#include "puzzle/boosters/SkillController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "framework/effects/EffectButtonCtrl2.h"
#include "framework/screen/GUIName.h"
#include "player/UserDataService.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/boosters/BoosterPopupData.h"
#include "puzzle/objects/PuzzleServices.h"
#include "puzzle/referee/LevelManager.h"

namespace wf {

std::string SkillController::Name() const { return EnumToString(MySkill); }

bool SkillController::EnoughCoin() const {
    UserDataService* rec = PuzzleServices::Record();
    return rec && rec->CurrentCoin() >= MyPrice;
}

bool SkillController::IsLocked() const {
    UserDataService* rec = PuzzleServices::Record();
    // Without a record the booster counts as locked, which makes RefreshData hide the button.
    if (!rec) return true;
    switch (MySkill) {
        case Skill::BOB: return !rec->IsSkill_BOB_Unlocked();
        case Skill::HINT: return !rec->IsSkill_HINT_Unlocked();
        case Skill::CAGE: return !rec->IsSkill_CAGE_Unlocked();
        default: return true;
    }
}

void SkillController::Awake() {
    if (Button* b = GetComponent<Button>()) {
        Handle<SkillController> self(this);
        clickListener_ = b->onClick.AddListener([self] {
            if (SkillController* me = self.Get()) me->OnSkillClick();
        });
    }
}

void SkillController::OnDestroy() {
    if (Button* b = GetComponent<Button>(); b && clickListener_ >= 0) b->onClick.RemoveListener(clickListener_);
}

void SkillController::Init() {
    RefreshData();
    SetBlockBtn(false);
}

void SkillController::RefreshData() {
    UserDataService* rec = PuzzleServices::Record();
    const bool locked = IsLocked();
    // Count is a copy of the record's number, so anything that decides on it calls RefreshData
    // first.
    Count = rec ? rec->CountSkillValid(MySkill) : 0;
    if (GameObject* price = ObjPrice.Get()) price->SetActive(Count == 0);
    if (locked) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    // State 1 is the look with none left, state 0 the look with at least one.
    if (VisualStateSwitcher* look = MyVisualState.Get()) look->SetState(Count <= 0 ? 1 : 0);
    if (Text* t = TxtPrice.Get()) t->text = std::to_string(MyPrice);
    if (Text* t = TxtCount.Get()) t->text = std::to_string(Count);
}

void SkillController::SetBlockBtn(bool isBlock) {
    // Kept apart from the button's interactable flag because OnSkillClick tests it itself.
    blocked_ = isBlock;
    if (EffectButtonCtrl2* effect = SkillButton.Get()) effect->SetBlockBtn(isBlock);
    if (Button* b = GetComponent<Button>()) b->SetInteractable(!isBlock);
}

bool SkillController::IsCanUseSkill() const {
    LevelManager* referee = GameplayLink::Current().CurrentLevelControl();
    // The answer goes into the offer's data and does not stop PlaySkill. CAGE and BOB need a
    // referee that allows them now, while HINT can be used at any time.
    switch (MySkill) {
        case Skill::CAGE: return referee && referee->IsCanUseCage();
        case Skill::BOB: return referee && referee->isCanUseBuffBOB;
        case Skill::HINT: return true;
        default: return false;
    }
}

void SkillController::OpenOffer(bool withData) {
    if (!withData) {
        GameplayLink::Current().ShowGUI(GUIName::GUI_BoosterPopupHandler, {});
        return;
    }
    BoosterPopupData data;
    data.skill = MySkill;
    data.price = MyPrice;
    // The offer may outlive this button, so the callback holds a handle and does nothing once the
    // button is gone.
    Handle<SkillController> self(this);
    data.useSkill = [self] {
        if (SkillController* me = self.Get()) me->PlaySkill();
    };
    data.isCanUseCurSkill = IsCanUseSkill();
    GameplayLink::Current().ShowGUI(GUIName::GUI_BoosterPopupHandler, {data});
}

void SkillController::OnSkillClick() {
    // Boosters act only while the level is being played; a blocked button takes no tap.
    if (blocked_ || GameplayLink::Current().CurState() != GameState::Playing) return;
    RefreshData();
    if (Count > 0) {
        PlaySkill();
        GameplayLink::Current().UseSkill(MySkill, false, false);
        return;
    }
    OpenOffer(true);
}

void SkillController::PlaySkill() {
    // The offer opens when Count is 0 and calls this later, so the count is read again to see a
    // booster granted in between.
    RefreshData();
    if (Count <= 0) {
        // The offer grants one before it plays; without one there is nothing to play.
        Log::Warning(Str("---> no ", Name(), " left to play; nothing played"));
        return;
    }
    LevelManager* referee = GameplayLink::Current().CurrentLevelControl();
    if (!referee) {
        Log::Warning(Str("---> no sub-level is being played; ", Name(), " not played"));
        return;
    }
    Handle<SkillController> self(this);
    // The cage can wait many frames for the player's choice, so the button may be gone by the time
    // this runs.
    auto done = [self](bool isSuccess) {
        if (SkillController* me = self.Get()) me->OnCompletePlayskill(isSuccess);
    };
    switch (MySkill) {
        case Skill::CAGE:
            referee->CheckTutorialStep();
            referee->Skill_CAGE(done);
            break;
        case Skill::HINT:
            referee->CheckTutorialStep();
            // No callback is passed here: the hint is paid for when HintCutRope::Start in the
            // rebuilt sub-level calls OnCompletePlayskill(true) on this button.
            referee->Skill_HINT();
            break;
        case Skill::BOB: referee->Skill_BOB(done); break;
        default: Log::Warning(Str("---> unknown booster kind ", static_cast<int>(MySkill), "; nothing played")); break;
    }
}

void SkillController::OnCompletePlayskill(bool isSuccess) {
    UserDataService* rec = PuzzleServices::Record();
    // A failed play returns before ReMoveSkill, so the booster is not used up; a cage with no
    // targets ends this way.
    if (!isSuccess) {
        Log::Info("---> failed to used skill ::" + Name());
        OpenOffer(false);
        return;
    }
    if (rec) {
        rec->ReMoveSkill(MySkill);
        rec->Save(true);
    }
    // Runs after the removal so that the button shows the new number: going from 1 to 0 switches
    // on the price and the empty look.
    RefreshData();
}

}  // namespace wf
