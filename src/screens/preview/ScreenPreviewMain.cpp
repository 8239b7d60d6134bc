// whiskerfall-screenshot: shows one screen (over the level map or a level's backdrop) in a window
// and saves it as PNG, for looking at a screen's layout without playing up to it.
//
//   xvfb-run -a -s "-screen 0 1200x2000x24" whiskerfall-screenshot MainMenu --height 1920 --out map.png

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/screen/GUIManager.h"
#include "framework/screen/GUIName.h"
#include "framework/screen/ScreenTypes.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/driver/DriverTypes.h"
#include "level/LevelTypes.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"
#include "puzzle/PuzzleTypes.h"
#include "screens/ScreensTypes.h"
#include "screens/SplashScreenData.h"
#include "screens/map/MainMenu.h"
#include "gameplay/driver/ResultScreenData.h"
#include "puzzle/boosters/BoosterPopupData.h"
#include "engine/ui/InputField.h"
#include "race/CatRace.h"
#include "screens/ScreensSettings.h"
#include "engine/ui/Button.h"
#include "screens/race/EventCatRace.h"
#include "screens/race/EventCatRaceTutorial.h"
#include "screens/rate/RateManager.h"
#include "screens/rate/RatePopup.h"
#include "screens/tool/ToolScreen.h"

namespace {

// What is needed to build one screen's handler: index is its slot in the manager's list, and
// handler is the type name looked up in the registry.
struct ScreenEntry {
    int index;
    const char* handler;
    bool overMap;  // a popup of the map; the others stand over a level's backdrop or alone
};

// Keyed by the name typed on the command line, which is also the prefab's name under
// Prefabs/Screens, so a spelling such as WrongHintMassage has to be typed as it stands. The map is
// built on the first call and then shared, so iterators and references into it stay valid for the
// whole run. Its ordering also sorts the names in the usage text.
const std::map<std::string, ScreenEntry>& Screens() {
    static const std::map<std::string, ScreenEntry> screens = {
        {"Loading", {wf::GUIName::GUI_LoadingHandler, "LoadingHandler", false}},
        {"MainMenu", {wf::GUIName::GUI_MainMenuHandler, "MainMenuHandler", false}},
        {"SettingPopup", {wf::GUIName::GUI_SettingPopupHandler, "SettingPopupHandler", true}},
        {"StoryScreen", {wf::GUIName::GUI_StoryScreenHandler, "StoryScreenHandler", false}},
        {"LoadingAdsScreen", {wf::GUIName::GUI_LoadingAdsScreenHandler, "LoadingAdsScreenHandler", true}},
        {"WarningHardScreen", {wf::GUIName::GUI_WarningHardScreenHandler, "WarningHardScreenHandler", false}},
        {"TutorialMap", {wf::GUIName::GUI_TutorialMapHandler, "TutorialMapHandler", false}},
        {"PausePopup", {wf::GUIName::GUI_PausePopupHandler, "PausePopupHandler", false}},
        {"ResultScreen", {wf::GUIName::GUI_ResultScreenHandler, "ResultScreenHandler", false}},
        {"OutOfTimePopup", {wf::GUIName::GUI_OutOfTimePopupHandler, "OutOfTimePopupHandler", false}},
        {"PopupParrotHelp", {wf::GUIName::GUI_PopupParrotHelpHandler, "PopupParrotHelpHandler", false}},
        {"BoosterPopup", {wf::GUIName::GUI_BoosterPopupHandler, "BoosterPopupHandler", false}},
        {"PopupChest", {wf::GUIName::GUI_PopupChestHandler, "PopupChestHandler", false}},
        {"LastChancePopup", {wf::GUIName::GUI_LastChancePopupHandler, "LastChancePopupHandler", false}},
        {"SplashScreen", {wf::GUIName::GUI_SplashScreenHandler, "SplashScreenHandler", false}},
        {"WrongHintMassage", {wf::GUIName::GUI_WrongHintMassageHandler, "WrongHintMassageHandler", false}},
        {"EventCatRace", {wf::GUIName::GUI_EventCatRaceHandler, "EventCatRaceHandler", true}},
        {"EventCatRaceTutorial",
         {wf::GUIName::GUI_EventCatRaceTutorialHandler, "EventCatRaceTutorialHandler", true}},
        {"RatePopup", {wf::GUIName::GUI_RatePopupHandler, "RatePopupHandler", true}},
        {"ToolScreen", {wf::GUIName::GUI_ToolScreenHandler, "ToolScreenHandler", true}},
        {"WarningSpacialScreen",
         {wf::GUIName::GUI_WarningSpecialScreenHandler, "WarningSpecialScreenHandler", false}},
    };
    return screens;
}

// A level's backdrop with a hanging cat, for the screens that open inside a level.
void LevelBackdrop() {
    // The backdrop has a canvas of its own, outside the GUI manager, so it needs no handler or
    // prefab.
    wf::GameObject* canvas = wf::GameObject::Create("LevelBackdrop");
    canvas->AddComponent<wf::RectTransform>();
    canvas->AddComponent<wf::Canvas>()->sortingOrder = 0;
    canvas->AddComponent<wf::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    // Adds one image under the canvas. The size counts relative to the anchors: with anchors at
    // opposite corners {0, 0} fills the canvas, while with both anchors at one point it is the
    // picture's own size.
    auto picture = [&](const char* name, const char* sprite, wf::Vec2 anchorMin, wf::Vec2 anchorMax, wf::Vec2 size) {
        wf::GameObject* go = wf::GameObject::Create(name, &canvas->transform());
        auto* rt = go->AddComponent<wf::RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetSizeDelta(size);
        go->AddComponent<wf::Image>()->sprite = sprite;
    };
    picture("Background", "Sprites/Backgrounds/Park.svg", {0, 0}, {1, 1}, {0, 0});
    // Both anchors are the same point, so the cat is 220 by 220, centred across and 55% of the way
    // up.
    picture("Cat", "Sprites/Pieces/cat_vex.svg", {0.5f, 0.55f}, {0.5f, 0.55f}, {220, 220});
}

}  // namespace

int main(int argc, char** argv) {
    // --variant: ResultScreen won|lost|lost1 (lost on the second sub-level), PopupParrotHelp
    // bat|thorn, BoosterPopup and PopupChest cage|hint|bob.
    // --race running|won|lost: a race in that state; --step 2: the tutorial's second step, a won
    // race's reward;
    // --stars N: N stars tapped on the rating panel; --unlock: the developer tool unlocked.
    std::string screen, out = "screen.png", variant, race;
    int step = 1, stars = 0;
    bool unlock = false;
    // A height of 0 means none was given and is passed to the window as it is.
    int height = 0, frames = 90, level = 1, subLevel = 0;
    float scroll = 0, progress = 0.62f;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument and moves i past it, so the loop doesn't read the value as
        // an option. For "--level 5" at positions 2 and 3, i becomes 3 and the loop goes on at 4.
        // A value may therefore begin with a dash, as in "--scroll -200".
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        // Numbers are bounded as they are read: atoi turns text that is no number into 0, so
        // "--level abc" becomes level 1. The first word without a dash is the screen; a second one
        // falls through to the error.
        if (a == "--out") out = next();
        else if (a == "--height") height = std::atoi(next().c_str());
        else if (a == "--frames") frames = std::max(1, std::atoi(next().c_str()));
        else if (a == "--level") level = std::max(1, std::atoi(next().c_str()));
        else if (a == "--sublevel") subLevel = std::max(0, std::atoi(next().c_str()));
        else if (a == "--scroll") scroll = static_cast<float>(std::atof(next().c_str()));
        else if (a == "--progress") progress = static_cast<float>(std::atof(next().c_str()));
        else if (a == "--variant") variant = next();
        else if (a == "--race") race = next();
        else if (a == "--step") step = std::atoi(next().c_str());
        else if (a == "--stars") stars = std::atoi(next().c_str());
        else if (a == "--unlock") unlock = true;
        else if (screen.empty() && a[0] != '-') screen = a;
        else {
            std::fprintf(stderr, "whiskerfall-screenshot: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    // A missing screen name fails this lookup just as a misspelt one does, so both print the usage
    // and return 2.
    auto it = Screens().find(screen);
    if (it == Screens().end()) {
        std::fputs("usage: whiskerfall-screenshot SCREEN [--out FILE] [--height PX] [--frames N] [--level N] [--sublevel S]\n"
                   "                              [--scroll PX] [--progress P]\n  SCREEN: ",
                   stderr);
        for (auto& [name, e] : Screens()) std::fprintf(stderr, "%s ", name.c_str());
        std::fputs("\n", stderr);
        return 2;
    }
    // Keeps the records written by this tool apart from the game's usual data. It is set before
    // the engine and the user service start, so that they work in this directory from the
    // beginning.
    wf::Paths::SetDataDir(std::filesystem::temp_directory_path() / "whiskerfall-screenshot");

    wf::EngineOptions options;
    options.headless = false;
    wf::Engine engine(options);
    // Registration comes before any screen is built, since handlers are created below from their
    // type names.
    wf::RegisterEngineTypes();
    wf::RegisterFrameworkAudioTypes();
    wf::RegisterPuzzleTypes();
    wf::RegisterLevelTypes();
    wf::RegisterGameplayTypes();
    wf::RegisterDriverTypes();
    wf::RegisterScreenTypes();
    wf::RegisterScreensTypes();
    wf::Renderer& renderer = wf::Renderer::Install(engine);
    wf::WindowOptions window;
    window.height = height;
    // Losing focus must not stop the frames, or the one to be saved might not be reached.
    window.pauseOnFocusLoss = false;
    if (!wf::Window::Open(engine, window)) return 1;
    int exitCode = 0;
    // The default of 90 frames asks for 89, so the picture falls due before Run(frames) ends. The
    // callback writes to exitCode by reference, which is how a failed save becomes the program's
    // return value.
    renderer.RequestScreenshot(out, frames - 1, [&exitCode](bool ok) {
        if (!ok) exitCode = 1;
    });

    // Loaded before the level is chosen, because the highest level comes from these tables.
    wf::GameConfigManager::Instance()->LoadPackagedTables();
    wf::UserDataService* users = wf::UserDataService::Instance();
    users->StartCoroutine(users->Init());
    // Init is a coroutine; this frame lets it run before the level and race values are written to
    // the record.
    engine.RunFrames(1);
    // Limits the level to the last one in the table: with 50 levels, 80 becomes 50. The inner max
    // keeps the limit at 1 or more even if the table reports 0.
    users->SetCurrentLevel(std::min(level, std::max(1, wf::GameConfigManager::Instance()->LevelConfig.MaxLevel())));
    users->SetSubLevel(subLevel);

    if (!race.empty()) {
        wf::GameConfigManager& configs = *wf::GameConfigManager::Instance();
        // Needed only to start the event. The object ends with this block, while the race's state
        // stays in the user record.
        wf::CatRace catRace(*users, configs.RacingAvatarConfig, configs.RacingSkillConfig);
        catRace.StartEvent();
        wf::UserData& r = *users->UserData();
        // Written after StartEvent, so that these counts are the ones that stand. The player's 95
        // lies between 120 and 85, which makes a running race with the player second.
        r.countEventBot1 = 85, r.countEventBot2 = 120, r.countEventBot3 = 40, r.countEventToUser = 95;
        // 200 puts the player ahead of the best bot's 120, and 205 puts the second bot ahead of
        // the player's 95. Other text leaves the race running.
        if (race == "won") r.countEventToUser = 200;
        if (race == "lost") r.countEventBot2 = 205;
    }

    // A manager with only the screens needed: the map under its popups, and the one asked for.
    wf::GameObject* managerObject = wf::GameObject::Create("GUIManager");
    auto* manager = managerObject->AddComponent<wf::GUIManager>();
    // Handlers are stored by screen index, so the list gets all its slots before the first one is
    // filled; the rest stay empty.
    manager->listHandler.resize(wf::GUIName::Count);
    // Builds a handler in code: a child object, the handler type created by name, and the prefab
    // it opens. Each handler name in Screens() must be a registered type derived from
    // GUIHandlerBase, because neither the lookup nor the cast is checked.
    auto add = [&](const std::string& name, const ScreenEntry& e) {
        wf::GameObject* h = wf::GameObject::Create(std::string("GUI_") + e.handler, &managerObject->transform());
        auto* handler = static_cast<wf::GUIHandlerBase*>(
            h->Attach(wf::TypeRegistry::Global().Find(e.handler)->create(), true));
        handler->guiPrefabObj = wf::TemplateRef("Prefabs/Screens/" + name);
        handler->guiName = name;
        manager->listHandler[static_cast<size_t>(e.index)].Reset(handler);
    };
    const ScreenEntry& entry = it->second;
    // A popup of the map needs the map's handler as well, since the map is opened beneath it.
    if (entry.overMap) add("MainMenu", Screens().at("MainMenu"));
    add(screen, entry);
    // The three screens named here stand alone, and popups of the map already have the map behind
    // them.
    if (!entry.overMap && screen != "MainMenu" && screen != "SplashScreen" && screen != "Loading") LevelBackdrop();

    // Opened before the requested screen, so that the popup comes up over it.
    if (entry.overMap) manager->ShowGUI(wf::GUIName::GUI_MainMenuHandler);
    wf::GUIParameter parameter;
    // The splash screen takes a function rather than a number. This one returns the same value on
    // each call, so its progress stands still at 0.62 or whatever was given.
    if (screen == "SplashScreen") parameter.push_back(wf::SplashScreenData{[progress] { return progress; }});
    if (screen == "ResultScreen") {
        // rfind with position 0 matches only at the start, so "lost" and "lost1" pass false, while
        // "won" or no variant passes true.
        if (variant == "lost1") users->SetSubLevel(1);
        parameter.push_back(wf::ResultScreenData{{}, {}, variant.rfind("lost", 0) != 0});
    }
    // The conditional picks which of the two flags to set: the thorn's for "thorn", the bat's for
    // anything else. The popup copies the flags in Show, so this has to happen before ShowGUI.
    if (screen == "PopupParrotHelp") (variant == "thorn" ? users->isShowParrot_Thorn : users->isShowParrot_Bat) = true;
    // PopupChest::Show reads the booster's name from the user record, not from its parameter.
    if (screen == "PopupChest") users->buffInChestOpened = variant.empty() ? "cage" : variant;
    if (screen == "BoosterPopup") {
        wf::BoosterPopupData data;
        // Any variant other than "hint" or "bob" gives the cage, including none at all. No
        // callback is set, so a purchase would play nothing.
        data.skill = variant == "hint" ? wf::Skill::HINT : variant == "bob" ? wf::Skill::BOB : wf::Skill::CAGE;
        data.price = 30;
        parameter.push_back(data);
    }
    // The steps below act on the opened screen, so they have to follow this call.
    manager->ShowGUI(entry.index, parameter);
    // The offset is added to the position the map opened at, so it moves the list from there
    // rather than to a fixed place.
    if (screen == "MainMenu" && scroll != 0)
        if (auto* map = manager->GetGUI<wf::MainMenu>(wf::GUIName::GUI_MainMenuHandler))
            if (auto* list = map->loopListView.Get()) list->SetScrollPosition(list->scrollPosition() + scroll);
    // Pressing the button runs the screen's own handler, so the reward is reached as it would be
    // by a tap.
    if (screen == "EventCatRace" && step == 2)  // a won race's reward, after its ranking
        if (auto* r = manager->GetGUI<wf::EventCatRace>(entry.index); r && r->btnNext_Win) r->btnNext_Win->Press();
    if (screen == "EventCatRaceTutorial" && step == 2)
        if (auto* t = manager->GetGUI<wf::EventCatRaceTutorial>(entry.index)) t->OnClickNextStep(0);
    // Goes through the panel's own star handler, so it reacts as to a tap; 0, the default, leaves
    // the panel as it opened.
    if (screen == "RatePopup" && stars > 0)
        if (auto* rate = manager->GetGUI<wf::RatePopup>(entry.index))
            if (auto* panel = rate->rateManager.Get()) panel->OnStarClick(stars);
    if (screen == "ToolScreen" && unlock)
        if (auto* tool = manager->GetGUI<wf::ToolScreen>(entry.index))
            if (auto* field = tool->PasswordInputField.Get()) {
                // The expected code and the field's text are both set before TryUnlock runs, so
                // the unlocked panel can be pictured without typing.
                wf::ScreensSettings::SetDeveloperAccessCode("000000");
                field->SetTextWithoutNotify("000000");
                tool->TryUnlock();
            }
    // Everything is set up by now. These frames let entry animations play before the picture is
    // taken, and a larger --frames gives slower ones more time.
    engine.Run(frames);
    return exitCode;
}
