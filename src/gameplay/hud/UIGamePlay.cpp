/*
 * Draws the in-level interface from the player record and the driver's current map. Init resets
 * the clock, fills the level field, draws label and dots through InitUISubLevel and hooks the
 * driver's sub-level event, so later sub-levels are redrawn by the same path. The clock text comes
 * in through UpdateTimer, while its red warning is a tween guarded by isAnimTimer. The pause
 * button and the back key both end in OnClickPauseGame. The level field, once checked, changes the
 * record and then asks the driver for a reload.
 */
#include "gameplay/hud/UIGamePlay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "framework/audio/AudioController.h"
#include "engine/input/Input.h"
#include "framework/effects/AnimController.h"
#include "framework/screen/GUIManagerBase.h"
#include "framework/screen/GUIName.h"
#include "gameplay/driver/GamePlayManager.h"
#include "gameplay/driver/GameplayHost.h"
#include "gameplay/hud/UISubLevel.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"

namespace wf {

namespace {

int LevelPlayed(const UserDataService& users) { return users.LevelPlayed(); }

// A whole number with nothing else around it, or false.
bool ParseWhole(const std::string& text, int& out) {
    // Refused first, since strtol would leave end on the terminator and report 0. Trailing blanks
    // fail the later test of end, so callers trim before they parse; out is written only on
    // success.
    if (text.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

void UIGamePlay::RegisterType() {
    TypeRegistry::Global()
        .Register<UIGamePlay>("UIGamePlay")
        .Field("textLevel", &UIGamePlay::textLevel)
        .Field("textTimer", &UIGamePlay::textTimer)
        .Field("boardProgressState", &UIGamePlay::boardProgressState)
        .Field("cheatGroup", &UIGamePlay::cheatGroup)
        .Field("debug", &UIGamePlay::debug)
        .Field("InputLevel", &UIGamePlay::InputLevel)
        .Field("boardSpecialLevel", &UIGamePlay::boardSpecialLevel)
        .Field("animController", &UIGamePlay::animController)
        .Field("listUISubLevel", &UIGamePlay::listUISubLevel)
        .Field("btnPause", &UIGamePlay::btnPause)
        .Field("btnPassLevel", &UIGamePlay::btnPassLevel)
        .Field("btnSetLevel", &UIGamePlay::btnSetLevel);
}

void UIGamePlay::Start() {
    // A second set of listeners would run each button's action twice for one press.
    if (wired_) return;
    wired_ = true;
    if (Button* b = btnPause.Get()) b->onClick.AddListener([this] { OnClickPauseGame(); });
    if (Button* b = btnPassLevel.Get()) b->onClick.AddListener([this] { OnClickCheatPassLevel(); });
    if (Button* b = btnSetLevel.Get()) b->onClick.AddListener([this] { OnClickSetLevel(); });
}

void UIGamePlay::Update() {
    Input* input = Input::Current();
    if (!input || !input->BackPressed()) return;
    GamePlayManager* driver = GamePlayManager::Instance();
    if (!driver || driver->CurState() != GameState::Playing) return;
    // A screen that is up (or on its way out) has the back key this frame: a popup closed by it
    // must not open the pause popup straight away.
    if (GUIManagerBase* manager = GUIManagerBase::Instance())
        for (auto& h : manager->listHandler)
            if (GUIHandlerBase* handler = h.Get(); handler && handler->processBackKey &&
                (handler->status == GUIStatus::Showing || handler->status == GUIStatus::Showed ||
                 handler->status == GUIStatus::Hiding))
                return;
    // Reached only when no handler that takes the back key is showing, shown or hiding; a handler
    // with processBackKey off does not hold the pause back.
    OnClickPauseGame();
}

// Rounds to milliseconds before cutting to seconds: 59.9996 becomes 60000 ms and shows 01:00,
// while 65.4 becomes 65400 ms and shows 01:05. Hours are dropped, so 3600 seconds shows 00:00.
std::string UIGamePlay::FormatTimer(float time) {
    // A time span keeps whole milliseconds; its seconds component then drops the fraction.
    long long ms = std::llround(static_cast<double>(time) * 1000.0);
    if (ms < 0) ms = 0;
    long long totalSeconds = ms / 1000;
    int minutes = static_cast<int>((totalSeconds / 60) % 60);
    int seconds = static_cast<int>(totalSeconds % 60);
    // Both numbers lie between 0 and 59 by now, so the text needs five characters and the
    // terminator.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}

void UIGamePlay::Init() {
    // Init may follow a level that ended with the clock red or still turning red.
    ResetAnimTimer();
    UserDataService& users = *UserDataService::Instance();
    if (InputField* field = InputLevel.Get()) field->SetTextWithoutNotify(Str(LevelPlayed(users), "-", users.SubLevel()));
    InitUISubLevel();
    const GameplayHost& host = GameplayHost::Current();
    if (GameObject* g = cheatGroup.Get()) g->SetActive(host.IsDebug());
    if (GameObject* g = debug.Get()) g->SetActive(host.IsDebug() || host.IsDebugMode());
    // Init can run again on the same component; without the flag each run would add another
    // listener, and one sub-level change would redraw the dots and ask for the warnings several
    // times.
    if (!isInited) {
        if (GamePlayManager* driver = GamePlayManager::Instance())
            eventListener_ = driver->NexSublevelEvent.AddListener([this](GamePlayManager*) { NextSubLevelEvent(); });
        isInited = true;
    }
    ShowUI();
}

void UIGamePlay::NextSubLevelEvent() { InitUISubLevel(); }

void UIGamePlay::InitUISubLevel() {
    UserDataService& users = *UserDataService::Instance();
    const int level = LevelPlayed(users);
    if (Text* t = textLevel.Get()) t->text = Str("LEVEL ", level);
    Log::Info(Str("Level: ", users.CurrentLevel()));

    GamePlayManager* driver = GamePlayManager::Instance();
    // Null without a driver or a map, and the sub-level then counts as neither hard nor special.
    const MapDataConfig* current = driver && driver->CurrentMapData() ? driver->CurrentMapData().get() : nullptr;
    const bool hard = current && current->IsHard;
    const bool special = current && current->IsSpecial;
    if (VisualStateSwitcher* board = boardProgressState.Get()) board->SetState(hard ? 1 : 0);
    if (special) {
        Log::Info("IsSpecial");
        if (GameObject* g = boardSpecialLevel.Get()) g->SetActive(true);
    }

    // The dots follow the level the driver plays (a designer's diagram file is a level of its own).
    const LevelDatasConfig* entry = nullptr;
    // The driver's own level wins when it has sub-levels; otherwise the catalogue is searched by
    // level number. With no match entry stays null and the dots are left as they are.
    if (driver && !driver->CurrentLevelDataConfig().LevelDataConfigs.empty())
        entry = &driver->CurrentLevelDataConfig();
    else
        for (auto& l : GameConfigManager::Instance()->LevelConfig.LevelDatasConfigs)
            if (l.Level == level) {
                entry = &l;
                break;
            }
    if (entry) {
        const int n = entry->TotalSublevel();
        const int active = users.SubLevel();
        for (size_t i = 0; i < listUISubLevel.size(); ++i) {
            UISubLevel* dot = listUISubLevel[i].Get();
            if (!dot) continue;
            dot->Init(n, static_cast<int>(i), active);
            // The row may hold more dots than the level has sub-levels: with n = 3 and five dots,
            // indexes 3 and 4 are switched off.
            if (static_cast<int>(i) >= n) dot->gameObject().SetActive(false);
        }
    }

    if (driver) {
        // A sub-level that is both special and hard asks for both warnings, the special one first.
        if (special) driver->ShowGUI(GUIName::GUI_WarningSpecialScreenHandler, {});
        if (hard) driver->ShowGUI(GUIName::GUI_WarningHardScreenHandler, {});
    }
}

void UIGamePlay::UpdateTimer(float time) {
    if (Text* t = textTimer.Get()) t->text = FormatTimer(time);
}

void UIGamePlay::SetAnimTimerEnd() {
    // A second tween would work on the same colour as the first, so repeated calls stop here.
    if (isAnimTimer) return;
    isAnimTimer = true;
    Text* t = textTimer.Get();
    if (!t) return;
    Handle<Text> label(t);
    // The tween reaches the label through a handle: if the label goes away meanwhile, the getter
    // gives white and the setter does nothing. The turn to red waits 0.25 s and lasts 0.75 s, so
    // it is complete about one second after the call.
    animTimer = Tweens::ColorTo([label] { return label ? label->color : Color::White(); },
                                [label](Color c) {
                                    if (Text* l = label.Get()) l->color = c;
                                },
                                Color{1, 0, 0, 1}, WarningSeconds)
                    ->SetDelay(WarningDelay)
                    ->SetTarget(t);
}

void UIGamePlay::ResetAnimTimer() {
    isAnimTimer = false;
    // Stopped before the colour is set, or a tween still running would write its red over the
    // white.
    if (animTimer) animTimer->Kill(false);
    animTimer.reset();
    if (Text* t = textTimer.Get()) t->color = Color{1, 1, 1, 1};
}

void UIGamePlay::ShowUI() {
    if (AnimController* a = animController.Get()) {
        a->gameObject().SetActive(true);
        a->Show();
    }
}

void UIGamePlay::HideUI() {
    if (AnimController* a = animController.Get()) a->Hide();
}

void UIGamePlay::OnClickPauseGame() {
    GamePlayManager* driver = GamePlayManager::Instance();
    if (driver) {
        driver->ShowGUI(GUIName::GUI_PausePopupHandler, {});
        driver->SetPauseGame();
    }
    if (auto* audio = AudioController::Instance()) audio->PlaySFX("BtnPress", 1, false, 0);
}

void UIGamePlay::OnClickCheatPassLevel() {
    if (GamePlayManager* driver = GamePlayManager::Instance()) driver->Process(true);
}

// Reads the "level-sub" form that Init writes, with the sub-level counted from 0. "12-3" asks for
// level 12 and sub-level index 3, its fourth. Bad input changes only the field's text; the record
// is touched after every check has passed.
void UIGamePlay::OnClickSetLevel() {
    InputField* field = InputLevel.Get();
    if (!field) return;
    const std::string text = Trim(field->text());
    const size_t dash = text.find('-');
    int level = 0, sub = 0;
    // A text without a hyphen has no sub-level: the same answer as other unreadable input.
    if (dash == std::string::npos || !ParseWhole(Trim(text.substr(0, dash)), level)) {
        field->SetTextWithoutNotify("Number only");
        return;
    }
    std::string rest = text.substr(dash + 1);
    // Text from a second hyphen on is ignored, so "5-2-7" reads as level 5, sub-level 2. "5--1"
    // leaves nothing before that hyphen, and ParseWhole refuses the empty text.
    if (size_t second = rest.find('-'); second != std::string::npos) rest = rest.substr(0, second);
    // Negative numbers name no level; they are refused before they reach the record.
    if (!ParseWhole(Trim(rest), sub) || level < 1 || sub < 0) {
        field->SetTextWithoutNotify("Number only");
        return;
    }
    const LevelConfig& catalogue = GameConfigManager::Instance()->LevelConfig;
    // A level the catalogue does not list keeps this 1, so only its sub-level 0 can pass the count
    // test below.
    int subCount = 1;
    for (auto& l : catalogue.LevelDatasConfigs)
        if (l.Level == level) {
            subCount = l.TotalSublevel();
            break;
        }
    // The + 1 turns the index into a count: with three sub-levels, 0 to 2 pass and 3 is too big.
    if (level <= catalogue.MaxLevel() && sub + 1 <= subCount) {
        UserDataService& users = *UserDataService::Instance();
        users.SetCurrentLevel(level);
        users.SetSubLevel(sub);
        users.SetCurrentLevelFake(0);
        if (GamePlayManager* driver = GamePlayManager::Instance()) driver->ReloadGameplay();
        return;
    }
    field->SetTextWithoutNotify("Input is too big");
}

}  // namespace wf
