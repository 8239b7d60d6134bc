#include "puzzle/cutting/RopeCutter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/SoundName.h"
#include "framework/screen/GUIName.h"
#include "player/UserDataService.h"
#include "puzzle/GameplayLink.h"
#include "puzzle/boosters/HintCutRope.h"
#include "puzzle/cutting/CutterTutorial.h"
#include "puzzle/cutting/RopeBreak.h"
#include "puzzle/cutting/SwipeTrail.h"
#include "puzzle/objects/MyObjectBehaviour.h"
#include "puzzle/objects/TagDefine.h"
#include "puzzle/referee/LevelManager.h"
#include "puzzle/rope/Rope.h"
#include "puzzle/rope/RopeParent.h"

namespace wf {
namespace {
Vec2 Flat(Vec3 p) { return {p.x, p.y}; }
}  // namespace

bool RopeCutter::CanCut() {
    if (GameplayLink::Current().CurState() != GameState::Playing) return false;
    // Only the current map is active (bar the one left behind while the camera glides away, whose
    // referee plays no booster), so any active referee playing the cage or Bob is the current one.
    for (const Handle<LevelManager>& h : LevelManager::Enabled())
        if (LevelManager* referee = h.Get(); referee && !referee->gameObject().IsDestroying() &&
            (referee->currentSkillPlaying == Skill::CAGE || referee->currentSkillPlaying == Skill::BOB))
            return false;
    return true;
}

void RopeCutter::Update() {
    Input* input = Input::Current();
    if (!input) return;
    // Nothing to follow: skip the state checks, which look through the scene.
    if (!input->PointerPressed() && !input->PointerReleased() && !isDrawing) return;
    if (!CanCut()) return;

    if (input->PointerPressed()) {
        if (IsPointerOverEventSystemObject()) return;
        BeginDraw();
    }
    if (input->PointerReleased()) {
        // A release over a button leaves the swipe open; the next release ends it.
        if (IsPointerOverEventSystemObject()) return;
        EndDraw();
    }
    if (isDrawing) Draw();
}

void RopeCutter::BeginDraw() {
    FirstMousePos = GetPressPosition();
    isDrawing = true;
    TutorialTapStep();
}

void RopeCutter::Draw() {
    LastMousePos = GetPointerPosition();
    DrawLine();
}

void RopeCutter::DrawLine() {
    if (SwipeTrail* t = trail()) t->DrawDottedLine(Flat(FirstMousePos), Flat(LastMousePos));
}

void RopeCutter::EndDraw() {
    if (!isDrawing) return;
    LastMousePos = GetPointerPosition();
    DrawLine();
    isDrawing = false;
    CheckHit();
    ClearLine();
}

void RopeCutter::ClearLine() {
    if (SwipeTrail* t = trail()) t->DestroyAllDots();
}

RopeParent* RopeCutter::RopeOf(const GameObject& link) {
    GameObject* parent = link.ParentObject();
    return parent ? parent->GetComponent<RopeParent>() : nullptr;
}

bool RopeCutter::IsHintMode() {
    UserDataService* record = UserDataService::GetInstance(false);
    return record && record->isShowHint;
}

bool RopeCutter::IsHintedRope(RopeParent& rope, HintCutRope* holder) {
    if (!holder || !rope.isShowingHint) return false;
    return std::any_of(holder->listRope.begin(), holder->listRope.end(), [&](auto& r) { return r == &rope; });
}

void RopeCutter::CheckHit() {
    Vec2 from = Flat(FirstMousePos);
    Vec2 d = Flat(LastMousePos) - from;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    Vec2 dir = len > 1e-5f ? Vec2{d.x / len, d.y / len} : Vec2{0, 0};
    if (len <= 0.1f) return;

    int hits = Physics2D::Raycast(from, dir, len, results_1.data(), HitSlots);
    if (hits == 0) {
        Log::Info("---> Touch Nothing");
        return;
    }
    const bool hint = IsHintMode();
    const int bound = std::min({hits, HitSlots - 1, MultipleCut});
    cutRopes_.clear();
    cutRopes_.reserve(HitSlots);
    bool crossedWrongRope = false;

    // Cut pass: every link crossed is heard; outside hint mode its rope is cut, in hint mode only
    // the blinking hint rope, and that ends the pass.
    for (int i = 0; i < bound; ++i) {
        GameObject* link = results_1[i].gameObject();
        if (!link || !link->CompareTag(TagDefine::Link)) continue;
        if (AudioController* audio = AudioController::Instance()) {
            audio->PlaySFX(SoundName::Cut, 1);
            audio->MediumHaptic();
        }
        RopeParent* rope = RopeOf(*link);
        if (!rope) continue;
        if (!hint) {
            // A rope crossed at two of its links is one cut for the drain.
            bool wasCut = rope->IsCuted;
            rope->IsCuted = true;
            if (!wasCut)
                if (LevelManager* referee = rope->GetComponentInParent<LevelManager>())
                    referee->CheckRopeCuttedToDrain(rope);
            rope->OnCuted();
            if (std::find(cutRopes_.begin(), cutRopes_.end(), rope) == cutRopes_.end()) cutRopes_.emplace_back(rope);
        } else if (IsHintedRope(*rope, rope->GetComponentInParent<HintCutRope>())) {
            rope->IsCuted = true;
            rope->OnCuted();
            cutRopes_.emplace_back(rope);
            break;
        } else if (!rope->IsCuted) {
            crossedWrongRope = true;
        }
    }
    // A hint-mode swipe that crossed only ropes other than the blinking one cuts nothing; the
    // player is told rather than left wondering why the rope held.
    if (hint && cutRopes_.empty() && crossedWrongRope) {
        ShowWrongHintMessage();
        return;
    }

    // Fall check: every piece at the far end of a cut rope learns whether a hook still holds
    // it, so that everything cut loose by this swipe is reported as falling.
    LevelManager* checked = nullptr;
    for (auto& handle : cutRopes_) {
        RopeParent* rope = handle.Get();
        Rope* settings = rope ? rope->MyRope.Get() : nullptr;
        if (!settings) settings = rope ? rope->GetComponent<Rope>() : nullptr;
        Rigidbody2D* lastEnd = settings ? settings->LastHang.Get() : nullptr;
        MyObjectBehaviour* piece = lastEnd ? lastEnd->GetComponent<MyObjectBehaviour>() : nullptr;
        LevelManager* referee = rope->GetComponentInParent<LevelManager>();
        if (!piece || !referee) continue;
        referee->ResetPath();
        (void)piece->IsRopeConected();
        checked = referee;
    }
    if (checked) checked->CheckDroping();

    // Break pass: the ropes cut above come apart at the links crossed.
    for (int i = 0; i < bound; ++i) {
        GameObject* link = results_1[i].gameObject();
        if (!link || !link->CompareTag(TagDefine::Link)) continue;
        RopeParent* rope = RopeOf(*link);
        if (!rope) continue;
        HintCutRope* holder = hint ? rope->GetComponentInParent<HintCutRope>() : nullptr;
        if (hint && !IsHintedRope(*rope, holder)) continue;
        RopeBreak::BreakAt(*rope, *link);
        if (hint) {
            rope->isShowingHint = false;
            holder->CheckShowHint();
            break;
        }
    }
}

const Camera* RopeCutter::camera() const {
    if (const Camera* cam = GPCam.Get()) return cam;
    return Camera::main();
}

Vec3 RopeCutter::GetPointerPosition() const {
    Input* input = Input::Current();
    if (!input) return {};
    return input->PointerWorldPosition(camera());
}

Vec3 RopeCutter::GetPressPosition() const {
    Input* input = Input::Current();
    if (!input) return {};
    if (!input->PointerPressed() || input->touchCount() == 0) return GetPointerPosition();
    Touch touch = input->GetTouch(0);
    Vec2 screen = touch.position - touch.deltaPosition;
    const Camera* cam = camera();
    if (!cam) return {screen.x, screen.y, 0};
    Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    world.z = 0;
    return world;
}

bool RopeCutter::IsPointerOverEventSystemObject() const {
    Input* input = Input::Current();
    return input && input->IsPointerOverUi();
}

bool RopeCutter::CheckDistance(Vec3 start, Vec3 end, float dis) {
    float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) < dis;
}

void RopeCutter::ShowWrongHintMessage() {
    Log::Info("you cut wrong rope");
    GameplayLink::Current().ShowGUI(GUIName::GUI_WrongHintMassageHandler, {});
    GameplayLink::Current().SetPauseGame();
}

void RopeCutter::TutorialTapStep() {
    CutterTutorial* tutorial = CutterTutorial::Current();
    UserDataService* record = UserDataService::GetInstance(false);
    if (!tutorial || !record) return;
    const int subLevel = record->SubLevel();
    const int level = record->LevelPlayed();
    for (const CutterTutorial::Entry& entry : tutorial->Entries()) {
        if (entry.Level != level || entry.SubLevel != subLevel) continue;
        if (entry.Id == "hint_buff") {
            tutorial->Advance();
        } else if (level == 3 && subLevel == 0) {
            tutorial->Advance();
        } else if (!(level == 3 && subLevel == 1)) {
            tutorial->Hide();
        } else if (count_tutorial == 0) {
            // The second map of the tutorial: the first press shows the next step, the second
            // closes it.
            tutorial->Advance();
            ++count_tutorial;
        } else {
            tutorial->Hide();
            count_tutorial = 0;
        }
    }
}

SwipeTrail* RopeCutter::trail() {
    if (Component* c = DottedLine.Get()) return ComponentCast<SwipeTrail>(c);
    if (trailLookedUp_) return nullptr;
    trailLookedUp_ = true;
    for (Component* c : GameObject::FindObjectsOfType<Component>())
        if (auto* t = ComponentCast<SwipeTrail>(c)) {
            DottedLine.Reset(c);
            return t;
        }
    return nullptr;
}

}  // namespace wf
