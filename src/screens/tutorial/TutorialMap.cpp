#include "screens/tutorial/TutorialMap.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "framework/effects/TutorialContinue.h"
#include "framework/screen/GUIHandlerBase.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "puzzle/cutting/CutterTutorial.h"
#include "screens/ScreenCommon.h"
#include "screens/tutorial/CheckStepTutorial.h"

namespace wf {

// What the rope cutter and the boosters see of the overlay: the tutorial table, and the open
// overlay's steps.
class TutorialMap::CutterLink : public CutterTutorial {
  public:
    explicit CutterLink(TutorialMap* overlay) : overlay_(overlay) {}

    std::vector<Entry> Entries() const override {
        std::vector<Entry> entries;
        if (const GameConfigManager* configs = GameConfigManager::Instance())
            for (const TutorialMapLevel& t : configs->TutorialConfig.ListTutorialMapLevel)
                entries.push_back({t.Level, t.SubLevel, t.Id});
        return entries;
    }
    void Advance() override {
        if (TutorialMap* overlay = overlay_.Get()) overlay->AdvanceStep();
    }
    void Hide() override {
        TutorialMap* overlay = overlay_.Get();
        if (overlay && overlay->IsOpen()) overlay->Hide();
    }

  private:
    Handle<TutorialMap> overlay_;
};

void TutorialMap::RegisterType() {
    TypeRegistry::Global()
        .Register<TutorialMap>("TutorialMap")
        .Field("parentTrans", &TutorialMap::parentTrans)
        .Field("btnContinue", &TutorialMap::btnContinue);
}

void TutorialMap::Awake() {
    // Tutorial texts that fade away move the overlay on through this.
    Handle<TutorialMap> self(this);
    TutorialContinue::Set(this, [self] {
        if (self) self->OnClickContinue();
    });
    if (!cutterLink_) cutterLink_ = std::make_unique<CutterLink>(this);
    CutterTutorial::Set(cutterLink_.get());
    if (wired_) return;
    wired_ = true;
    OnClick(btnContinue, this, &TutorialMap::OnClickContinue);
}

void TutorialMap::OnDestroy() {
    // Only its own hooks: an overlay made since (a reloaded scene's) keeps its.
    TutorialContinue::Clear(this);
    if (cutterLink_ && CutterTutorial::Current() == cutterLink_.get()) CutterTutorial::Set(nullptr);
}

bool TutorialMap::Show(const GUIParameter& parameter) {
    const bool shown = GUIBase::Show(parameter);
    Transform* parent = parentTrans.Get();
    if (!parent) return shown;
    for (GameObject* child : parent->gameObject().ChildObjects()) Destroy(child);
    content_.Reset();
    placedId_.clear();
    const TutorialConfig& tutorials = GameConfigManager::Instance()->TutorialConfig;
    if (tutorials.ListTutorialMapLevel.empty()) {
        Log::Error("tutorialDatas is null");
        return shown;
    }
    UserDataService& users = *UserDataService::Instance();
    const TutorialMapLevel* tutorial = tutorials.Find(users.LevelPlayed(), users.SubLevel());
    if (!tutorial || tutorial->TutorialPrefab.empty()) return shown;
    GameObject* content = tutorial->TutorialPrefab.Instantiate(parent);
    content_ = content;
    placedId_ = tutorial->Id;
    hintStepShown_ = false;
    // Opened in hint mode: the hint is already on, so its tutorial goes on to cutting the
    // blinking rope instead of pointing at the button again.
    if (content && users.isShowHint && IsHintTutorial())
        if (auto* steps = content->GetComponentInChildren<CheckStepTutorial>(true)) {
            hintStepShown_ = true;
            steps->NextStep(HintModeStep);
        }
    return shown;
}

CheckStepTutorial* TutorialMap::Steps() const {
    // The placed content itself: content taken away by this frame's Show is still a child.
    GameObject* content = content_.Get();
    return content ? content->GetComponentInChildren<CheckStepTutorial>(true) : nullptr;
}

bool TutorialMap::IsOpen() const {
    // By its handler: rebuilding a sub-level switches the open overlay off for a moment, and the
    // hint booster moves it on just then.
    const GUIHandlerBase* h = handler.Get();
    return h && (h->status == GUIStatus::Showing || h->status == GUIStatus::Showed);
}

void TutorialMap::AdvanceStep() {
    if (!IsOpen()) return;
    CheckStepTutorial* steps = Steps();
    if (!steps) return;
    // The hint has just been pressed (the hint booster moves the tutorial on once it has set hint
    // mode): whatever page was up, the player now wants to know what to cut.
    UserDataService* users = UserDataService::Instance();
    if (IsHintTutorial() && users && users->isShowHint && !hintStepShown_) {
        hintStepShown_ = true;
        steps->NextStep(HintModeStep);
        return;
    }
    // Until the hint is on, presses in the level turn a hint tutorial's pages only up to the one
    // before the hint's page ("Hint on!" would not be true yet); that one is empty.
    const bool waitsForHint = IsHintTutorial() && !hintStepShown_;
    if (waitsForHint && steps->count >= HintModeStep) return;
    steps->OnClickStep();
    // Content that has turned to its empty last page is over (the cage tutorial once the cage
    // is played): the overlay goes at once rather than at the next press.
    if (steps->IsDone() && !waitsForHint) Hide();
}

bool TutorialMap::IsHintTutorial() const { return placedId_.find("hint") != std::string::npos; }

void TutorialMap::OnClickContinue() { Hide(); }

}  // namespace wf
