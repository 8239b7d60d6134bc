/*
 * Turns one reusable list row into the map entry of a given level. Init picks one of four
 * placements from the level number, clears what the previous level left on, then sets dot, path
 * and buttons by comparing the level with the player's current one. A tap stores the picked level
 * in UserDataService, and the FixedUpdate of each row reads that pick to show or hide the cat and
 * marker, so rows need no link to one another. Until Init has run, the row's level and placement
 * are only defaults.
 */
#include "screens/map/GUILevelItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "framework/audio/AudioController.h"
#include "gameplay/driver/GameplayHost.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"

namespace wf {
namespace {

void Show(const Handle<GameObject>& h, bool on) {
    if (GameObject* g = h.Get()) g->SetActive(on);
}

// A null object is accepted, and one without a switcher keeps its look.
void Look(GameObject* go, int state) {
    if (!go) return;
    if (auto* s = go->GetComponent<VisualStateSwitcher>()) s->SetState(state, true);
}

}  // namespace

void GUILevelItem::RegisterType() {
    TypeRegistry::Global()
        .Register<GUILevelItem>("GUILevelItem")
        .Field("txtLevel", &GUILevelItem::txtLevel)
        .Field("UIlevel", &GUILevelItem::UIlevel)
        .Field("btnClicked", &GUILevelItem::btnClicked)
        .Field("btnClicked1", &GUILevelItem::btnClicked1)
        .Field("btnClicked2", &GUILevelItem::btnClicked2)
        .Field("btnClicked3", &GUILevelItem::btnClicked3)
        .Field("left", &GUILevelItem::left)
        .Field("right", &GUILevelItem::right)
        .Field("mid_left", &GUILevelItem::mid_left)
        .Field("mid_right", &GUILevelItem::mid_right)
        .Field("prores_left", &GUILevelItem::prores_left)
        .Field("prores_right", &GUILevelItem::prores_right)
        .Field("prores_mid_left", &GUILevelItem::prores_mid_left)
        .Field("prores_mid_right", &GUILevelItem::prores_mid_right)
        .Field("tick", &GUILevelItem::tick)
        .Field("Bg_park", &GUILevelItem::Bg_park)
        .Field("Bg_house", &GUILevelItem::Bg_house)
        .Field("Bg_jungle", &GUILevelItem::Bg_jungle)
        .Field("Bg_winter", &GUILevelItem::Bg_winter)
        .Field("goSelected", &GUILevelItem::goSelected)
        .Field("cat_Vex", &GUILevelItem::cat_Vex);
}

AnimLevel GUILevelItem::PlacementOf(int levelId) {
    static constexpr AnimLevel table[] = {AnimLevel::Right, AnimLevel::Mid_Left, AnimLevel::Left,
                                          AnimLevel::Mid_Right};
    // The second modulo keeps the index within 0 to 3 even for a negative number, since % keeps
    // the sign: -1 gives -1, then 3. Level 5 gives 1, the middle-left place, and level 8 gives 0,
    // the right.
    return table[((levelId % 4) + 4) % 4];
}

void GUILevelItem::Awake() {
    // Without this a second Awake would add the listeners again, and one tap would run
    // OnBtnClicked twice.
    if (wired_) return;
    wired_ = true;
    // The listeners hold a handle and read the row's data only when tapped, so they follow the row
    // when Init gives it another level and do nothing once the row is gone.
    Handle<GUILevelItem> self(this);
    for (auto* h : {&btnClicked, &btnClicked1, &btnClicked2, &btnClicked3})
        if (Button* b = h->Get())
            b->onClick.AddListener([self] {
                if (self) self->OnBtnClicked();
            });
}

GameObject* GUILevelItem::Dot() const {
    switch (animLevel) {
        case AnimLevel::Left: return left.Get();
        case AnimLevel::Right: return right.Get();
        case AnimLevel::Mid_Right: return mid_right.Get();
        // PlacementOf never yields First, so after Init this case stands for Mid_Left.
        default: return mid_left.Get();
    }
}

GameObject* GUILevelItem::PathPiece() const {
    switch (animLevel) {
        case AnimLevel::Left: return prores_left.Get();
        case AnimLevel::Right: return prores_right.Get();
        case AnimLevel::Mid_Right: return prores_mid_right.Get();
        default: return prores_mid_left.Get();
    }
}

// Both middle placements put the number, tick, cat and marker on the middle-left dot.
void GUILevelItem::PlaceOnDot(GameObject* what) const {
    GameObject* dot = animLevel == AnimLevel::Left ? left.Get() : animLevel == AnimLevel::Right ? right.Get() : mid_left.Get();
    if (!what || !dot) return;
    auto* to = what->GetComponent<RectTransform>();
    auto* from = dot->GetComponent<RectTransform>();
    // Only x is taken from the dot. Keeping y lets the number, tick, cat and marker each stay at
    // their own height.
    if (to && from) to->SetAnchoredPosition({from->anchoredPosition().x, to->anchoredPosition().y});
}

void GUILevelItem::Init(const Data& newData, GUILevelItem* /*itemBefore*/, std::function<void(int)> onClicked) {
    data = newData;
    OnClicked = std::move(onClicked);
    // The cat starts hidden on each reuse; FixedUpdate shows it again if this row's level should
    // have it.
    Show(cat_Vex, false);
    // This has to come before Dot, PathPiece and PlaceOnDot, which all choose by animLevel.
    animLevel = PlacementOf(data.LevelID);

    Show(tick, false);
    static constexpr const char* dotNames[] = {"left", "right", "mid_left", "mid_right"};
    // An earlier Init named one dot after its level, so the plain names are put back first.
    // Otherwise a reused row could keep an old level's name on a hidden dot. The handles must stay
    // in the same order as dotNames.
    for (int i = 0; auto* h : {&left, &right, &mid_left, &mid_right})
        if (GameObject* g = h->Get()) g->SetName(dotNames[i++]);
    for (auto* h : {&left, &right, &mid_left, &mid_right, &prores_left, &prores_right, &prores_mid_left,
                    &prores_mid_right})
        Show(*h, false);
    // All four are turned off so that only the button of the new placement can be turned on below.
    for (auto* h : {&btnClicked, &btnClicked1, &btnClicked2, &btnClicked3})
        if (Button* b = h->Get()) b->interactable = false;
    Show(goSelected, false);

    Button* button = animLevel == AnimLevel::Left    ? btnClicked1.Get()
                     : animLevel == AnimLevel::Right ? btnClicked3.Get()
                     : animLevel == AnimLevel::Mid_Right ? btnClicked2.Get()
                                                         : btnClicked.Get();
    GameObject* dot = Dot();
    GameObject* path = PathPiece();
    if (dot) {
        dot->SetActive(true);
        // The dot the player can tap is named after its level (tests and the trace find it so).
        dot->SetName(Str("level", data.LevelID));
    }
    if (path) path->SetActive(true);
    if (button) button->interactable = true;
    if (Text* t = txtLevel.Get()) PlaceOnDot(&t->gameObject());
    PlaceOnDot(tick.Get());

    // With a current level of 12, level 11 is done and ticked, 12 is active, and 13 is inactive.
    const int current = UserDataService::Instance()->CurrentLevel();
    if (data.LevelID < current) {
        LevelState = LevelSelectState::DotDone;
        Show(tick, true);
        Look(dot, static_cast<int>(LevelSelectState::DotDone));
        Look(path, PathDone);
    } else if (data.LevelID == current) {
        LevelState = LevelSelectState::DotActive;
        Look(dot, static_cast<int>(LevelSelectState::DotActive));
        Look(path, PathToDo);
    } else {
        // Unreached levels lose the button that was just turned on, so their dots cannot be
        // tapped.
        LevelState = LevelSelectState::DotInactive;
        for (auto* h : {&btnClicked, &btnClicked1, &btnClicked2, &btnClicked3})
            if (Button* b = h->Get()) b->interactable = false;
        Look(dot, static_cast<int>(LevelSelectState::DotInactive));
        Look(path, PathToDo);
    }
    // No path beyond the last level.
    if (data.LevelID == GameConfigManager::Instance()->LevelConfig.MaxLevel())
        for (auto* h : {&prores_left, &prores_right, &prores_mid_left, &prores_mid_right}) Show(*h, false);

    if (Text* t = txtLevel.Get()) t->text = std::to_string(data.LevelID);
    // FixedUpdate may also turn this marker on for the current level, but it hides the marker only
    // once some level is picked.
    Show(goSelected, data.LevelID == GameplayHost::Current().LastLevelSelecetd());
    SetBgMainMenu();
}

void GUILevelItem::SetBgMainMenu() {
    const int id = data.LevelID;
    Show(Bg_park, id < 50);
    Show(Bg_house, id >= 50 && id < 100);
    Show(Bg_jungle, id >= 100);
    // No band uses this backdrop; levels from 100 up take Bg_jungle.
    Show(Bg_winter, false);
}

void GUILevelItem::FixedUpdate() {
    PlaceOnDot(cat_Vex.Get());
    PlaceOnDot(goSelected.Get());
    UserDataService* users = UserDataService::Instance();
    if (!users) return;
    // Zero or less means no level is picked, so the cat belongs on the current level. This branch
    // only shows things; hiding them is left to Init.
    if (users->CurrentLevelFake() <= 0) {
        if (data.LevelID == users->CurrentLevel() && gameObject().activeInHierarchy()) {
            Show(cat_Vex, true);
            Show(goSelected, true);
        }
    } else {
        // If level 5 is picked while the current level is 12, row 5 shows the cat and marker and
        // row 12 hides both.
        const bool picked = data.LevelID == users->CurrentLevelFake();
        Show(cat_Vex, picked);
        Show(goSelected, picked);
    }
}

void GUILevelItem::OnBtnClicked() {
    UserDataService* users = UserDataService::Instance();
    // Each row's FixedUpdate compares its level with this value, so storing it is what takes the
    // cat off the row it stood on.
    users->SetCurrentLevelFake(data.LevelID);
    Log::Info(Str("fakeLevel:", data.LevelID));
    if (Text* t = UIlevel.Get()) t->text = Str("Level ", data.LevelID);
    // The pick and the caption are set for whatever level the row holds; only the marker and the
    // cat's animation depend on the level being reached.
    if (users->CurrentLevel() >= data.LevelID) {
        PlaceOnDot(cat_Vex.Get());
        PlaceOnDot(goSelected.Get());
        Show(goSelected, true);
        StartCoroutine(CatIdleLater());
    }
}

Routine GUILevelItem::CatIdleLater() {
    // The cat may still be hidden at the moment of the tap, since FixedUpdate is what shows it;
    // the wait leaves time for that before Idle is played. The handle is read after the wait, so a
    // cat that has gone by then is skipped.
    co_await Seconds{0.2f};
    if (GameObject* cat = cat_Vex.Get())
        if (auto* animator = cat->GetComponentInChildren<Animator>()) animator->Play("Idle");
    if (auto* audio = AudioController::Instance())
        audio->PlaySFX(Str("Cat", Random::Range(0, 1)), 1, false, 0);
}

}  // namespace wf
