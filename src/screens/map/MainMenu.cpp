/*
 * Prepares the map each time it is shown and passes button taps on to the game or to other
 * screens. Show clears the picked level, sets the play buttons, repairs the race before deciding
 * on its button, then fills the level list and moves it to the current level. The list calls back
 * into OnGetItemByIndex for its rows, which reads itemDataList and hands the level to
 * GUILevelItem::Init. The pick itself lives in UserDataService, where a tapped row writes it and
 * OnPlayClick reads it.
 */
#include "screens/map/MainMenu.h"

#include <chrono>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioController.h"
#include "framework/screen/GUIHandlerBase.h"
#include "framework/screen/GUIManagerBase.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/GameplayHost.h"
#include "level/config/GameConfigManager.h"
#include "player/DateTimeText.h"
#include "player/UserDataService.h"
#include "race/CatRace.h"
#include "screens/ScreenCommon.h"
#include "screens/map/GUILevelItem.h"
#include "screens/race/RaceCountdown.h"

namespace wf {
namespace {

void PressSound() { PlayPressSound(); }

}  // namespace

void MainMenu::RegisterType() {
    TypeRegistry::Global()
        .Register<MainMenu>("MainMenu")
        .Field("isCheckScale", &MainMenu::isCheckScale)
        .Field("listBtn", &MainMenu::listBtn)
        .Field("btnSetting", &MainMenu::btnSetting)
        .Field("btnShowEventCatRace", &MainMenu::btnShowEventCatRace)
        .Field("textCountDownCatRace", &MainMenu::textCountDownCatRace)
        .Field("myEventCatRace", &MainMenu::myEventCatRace)
        .Field("loopListView", &MainMenu::loopListView);
}

void MainMenu::Awake() {
    // Keeps a repeated Awake from adding second listeners, which would run each tap's action
    // twice.
    if (wired_) return;
    wired_ = true;
    Handle<MainMenu> self(this);
    // The normal and hard buttons share one action; CheckLevel decides which of them is visible,
    // so the difficulty is not passed on here.
    for (auto& h : listBtn)
        if (Button* b = h.Get())
            b->onClick.AddListener([self] {
                if (self) self->OnPlayClick();
            });
    if (Button* b = btnSetting.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnSettingClick();
        });
    if (Button* b = btnShowEventCatRace.Get())
        b->onClick.AddListener([self] {
            if (self) self->ClickShowEventCatRace();
        });
}

bool MainMenu::Show(const GUIParameter& parameter) {
    if (auto* audio = AudioController::Instance()) audio->PlayBgMusic("Main_Menu");
    UserDataService& users = *UserDataService::Instance();
    users.SetIsLevelID(false);
    // Zero means nothing is picked, so an earlier choice does not carry over and the rows put the
    // cat on the current level.
    users.SetCurrentLevelFake(0);
    CheckLevel();

    if (!users.SaveStartTimeEvent().empty()) {
        users.RefreshEventStartTime();
        Log::Info(Str("CheckTimerEventIsMainMenu", DateTimeText::Format(users.eventStartTime())));
    } else {
        Log::Info("Is Null");
    }
    {
        // A damaged stored race is put right (or reset) before its button is shown.
        GameConfigManager& configs = *GameConfigManager::Instance();
        // Only the construction matters; the object is dropped at the end of this block. It has to
        // come before isActiveEventCatRace is asked, or the answer would be about the unrepaired
        // race.
        const CatRace repaired(users, configs.RacingAvatarConfig, configs.RacingSkillConfig);
    }
    if (users.isActiveEventCatRace()) {
        Log::Info(Str("ButtonShowEvent: ", "True"));
        if (Button* b = btnShowEventCatRace.Get()) b->gameObject().SetActive(true);
        // Show can come again without a Hide between, and two countdowns would then write to the
        // same text.
        if (TimerCountDown) StopCoroutine(TimerCountDown);
        TimerCountDown = StartCoroutine(RaceCountdown(textCountDownCatRace));
    } else if (Button* b = btnShowEventCatRace.Get()) {
        b->gameObject().SetActive(false);
    }

    const int max = GameConfigManager::Instance()->LevelConfig.MaxLevel();
    itemDataList.clear();
    // Index i holds level i + 1, so a maximum of 3 gives 1, 2, 3. The vector is filled before the
    // list is touched because OnGetItemByIndex checks its index against it.
    for (int level = 1; level <= max; ++level) itemDataList.push_back(level);
    CacheLevel = users.CurrentLevel();
    if (LoopListView* list = loopListView.Get()) {
        const int count = static_cast<int>(itemDataList.size());
        // The list is initialised, and given its row callback, only once; later shows just pass
        // the new count.
        if (list->isInited()) {
            list->SetListItemCount(count, true);
        } else {
            Handle<MainMenu> self(this);
            list->InitListView(count, [self](LoopListView& view, int index) -> LoopListViewItem* {
                return self ? self->OnGetItemByIndex(view, index) : nullptr;
            });
        }
        // Rows that stayed in the list may still show the state from before the last game, so they
        // are refreshed against the current level.
        list->RefreshAllShownItem();
        // Rows count from 0 and levels from 1, so level 12 is row 11, opened with an offset of
        // 520.
        list->MovePanelToItemIndex(CacheLevel - 1, OpenOffset);
    }
    return GUIBase::Show(parameter);
}

void MainMenu::Hide(const GUIParameter& parameter) {
    // A zero id stands for no countdown. Clearing it afterwards keeps the next Show from stopping
    // one that has already ended.
    if (TimerCountDown) StopCoroutine(TimerCountDown);
    TimerCountDown = 0;
    GUIBase::Hide(parameter);
}

void MainMenu::OnEndShowing() {
    // The banner advert belongs to the advert layer; the map has nothing of its own to do here.
}

LoopListViewItem* MainMenu::OnGetItemByIndex(LoopListView& listView, int index) {
    // An index outside the levels gets no row, which also covers an empty catalogue.
    if (index < 0 || index >= static_cast<int>(itemDataList.size())) return nullptr;
    LoopListViewItem* item = listView.NewListViewItem("item");
    if (!item) return nullptr;
    auto* row = item->gameObject().GetComponent<GUILevelItem>();
    item->IsInitHandlerCalled = true;
    // Init runs for new and reused items alike, since a reused one still carries its former level.
    if (row) row->Init(GUILevelItem::Data{itemDataList[static_cast<size_t>(index)]}, nullptr, {});
    return item;
}

void MainMenu::CheckLevel() {
    UserDataService& users = *UserDataService::Instance();
    const LevelConfig& catalogue = GameConfigManager::Instance()->LevelConfig;
    // Stays false when the level is not in the catalogue or has no such sub-level, so the normal
    // button is the fallback.
    bool hard = false;
    for (const LevelDatasConfig& level : catalogue.LevelDatasConfigs)
        if (level.Level == users.CurrentLevel()) {
            if (const MapDataConfig* sub = level.GetSubLevel(users.SubLevel())) hard = sub->IsHard;
            break;
        }
    for (size_t i = 0; i < listBtn.size(); ++i) {
        Button* b = listBtn[i].Get();
        if (!b) continue;
        // A hard level shows index 1 and other levels index 0; further entries stay hidden. The
        // caption is set on the hidden buttons too.
        b->gameObject().SetActive(static_cast<int>(i) == (hard ? 1 : 0));
        if (Text* caption = b->gameObject().GetComponentInChildren<Text>(true))
            caption->text = Str("Level ", users.CurrentLevel());
    }
}

void MainMenu::CheckCurentLevel() {
    UserDataService& users = *UserDataService::Instance();
    // With a reached level of 12, picking 15 makes it 15, while picking 5, or nothing (0), leaves
    // it at 12.
    if (users.CurrentLevelFake() >= users.CurrentLevel()) users.SetCurrentLevel(users.CurrentLevelFake());
}

void MainMenu::OnPlayClick() {
    PressSound();
    GameplayHost& host = GameplayHost::Current();
    // Taps during loading are dropped before the marked level is changed, so a double tap neither
    // moves the mark nor starts the game again.
    if (host.IsLoadingGamePlay()) return;
    // The level the player picked is the one the map marks next time.
    UserDataService& users = *UserDataService::Instance();
    // Without a pick the earlier mark is kept. GUILevelItem::Init compares its level with this
    // value to place the marker.
    if (users.CurrentLevelFake() > 0) host.SetLastLevelSelecetd(users.CurrentLevelFake());
    host.PlayGame();
}

void MainMenu::OnSettingClick() {
    PressSound();
    if (GUIManagerBase* m = GUIManagerBase::Instance()) m->ShowGUI(GUIName::GUI_SettingPopupHandler);
}

void MainMenu::ClickShowEventCatRace() {
    PressSound();
    if (GUIManagerBase* m = GUIManagerBase::Instance()) m->ShowGUI(GUIName::GUI_EventCatRaceHandler);
}

void MainMenu::ScrollLines(float lines) {
    LoopListView* list = loopListView.Get();
    if (!list || lines == 0) return;
    // Two lines add 260 to the scroll position; a negative count moves it back.
    list->SetScrollPosition(list->scrollPosition() + lines * WheelStep);
}

void MainMenu::Update() {
    GUIBase::Update();
    // The wheel scrolls the path only while the map itself is on top, not under a popup.
    Input* input = Input::Current();
    GUIManagerBase* manager = GUIManagerBase::Instance();
    GUIHandlerBase* own = handler.Get();
    if (!input || input->WheelDelta() == 0 || !own) return;
    // If there is no manager to ask, the map counts as being on top and still scrolls.
    if (manager && !manager->IsGUIOnTop(own->guiName)) return;
    ScrollLines(input->WheelDelta());
}

}  // namespace wf
