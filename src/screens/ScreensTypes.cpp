/*
 * Enters the screens' classes and their handlers in the global type registry under text names. One
 * function does it all: shared effect types first, then the screens and their parts, then the
 * handlers, which go through a small template that ties them to a common base. What is recorded
 * for most screens is decided in the class's own RegisterType, while handlers and two warning
 * screens are registered right here.
 */
#include "screens/ScreensTypes.h"

#include "framework/effects/EffectTypes.h"
#include "engine/core/TypeRegistry.h"
#include "screens/loading/Loading.h"
#include "screens/loading/LoadingAdsScreenHandler.h"
#include "screens/loading/LoadingHandler.h"
#include "screens/loading/TipsLoading.h"
#include "screens/map/ControllerBGMenu.h"
#include "screens/map/GUILevelItem.h"
#include "screens/map/MainMenu.h"
#include "screens/map/MainMenuHandler.h"
#include "screens/map/NodeLevel.h"
#include "screens/offers/booster/BoosterPopup.h"
#include "screens/offers/booster/BoosterPopupHandler.h"
#include "screens/offers/chest/PopupChest.h"
#include "screens/offers/chest/PopupChestHandler.h"
#include "screens/offers/lastchance/LastChancePopup.h"
#include "screens/offers/lastchance/LastChancePopupHandler.h"
#include "screens/offers/outoftime/OutOfTimePopup.h"
#include "screens/offers/outoftime/OutOfTimePopupHandler.h"
#include "screens/offers/parrot/PopupParrotHelp.h"
#include "screens/offers/parrot/PopupParrotHelpHandler.h"
#include "screens/pause/PausePopup.h"
#include "screens/result/BonusBar.h"
#include "screens/result/CoinUpdate.h"
#include "screens/result/ResultScreen.h"
#include "screens/result/ResultScreenHandler.h"
#include "screens/pause/PausePopupHandler.h"
#include "screens/race/EventCatRace.h"
#include "screens/race/EventCatRaceHandler.h"
#include "screens/race/EventCatRaceTutorial.h"
#include "screens/race/EventCatRaceTutorialHandler.h"
#include "screens/rate/RateManager.h"
#include "screens/rate/RatePopup.h"
#include "screens/rate/RatePopupHandler.h"
#include "screens/settings/SettingPopup.h"
#include "screens/settings/SettingPopupHandler.h"
#include "screens/splash/SplashScreen.h"
#include "screens/splash/SplashScreenHandler.h"
#include "screens/story/StoryScreen.h"
#include "screens/story/StoryScreenHandler.h"
#include "screens/tool/ToolScreen.h"
#include "screens/tool/ToolScreenHandler.h"
#include "screens/tutorial/CheckStepTutorial.h"
#include "screens/tutorial/TutorialMap.h"
#include "screens/tutorial/TutorialMapHandler.h"
#include "screens/warning/WarningHardScreenHandler.h"
#include "screens/warning/WarningScreen.h"
#include "screens/warning/WarningSpecialScreenHandler.h"
#include "screens/winlose/LosePopupHandler.h"
#include "screens/winlose/WinLosePopups.h"
#include "screens/winlose/WinPopupHandler.h"
#include "screens/wronghint/WrongHintMassage.h"
#include "screens/wronghint/WrongHintMassageHandler.h"

namespace wf {
namespace {
// A handler takes every field of the manager's handler.
template <class H>
void Handler(const char* name) {
    // The compiler checks the class but not the text, so renaming a handler class leaves its
    // registered name as it was. The base is also given by name, and a handler that needs fields
    // beyond those of GUIHandlerBase cannot use this helper as it stands, because it adds none.
    TypeRegistry::Global().Register<H>(name).Inherit("GUIHandlerBase");
}
}  // namespace

// A new screen usually needs two lines, one for its type and one for its handler; the compiler
// reports neither if it is left out. Run this before anything looks these types up by name.
void RegisterScreensTypes() {
    RegisterEffectTypes();
    // A change to what this class registers belongs in its RegisterType, not in this list.
    MainMenu::RegisterType();
    // This type and the two map types ControllerBGMenu and NodeLevel have no handler line below.
    GUILevelItem::RegisterType();
    ControllerBGMenu::RegisterType();
    NodeLevel::RegisterType();
    SettingPopup::RegisterType();
    PausePopup::RegisterType();
    StoryScreen::RegisterType();
    TutorialMap::RegisterType();
    CheckStepTutorial::RegisterType();
    // Registered directly with nothing chained on, so no field or base is added at this point,
    // unlike the handlers, which name a base.
    TypeRegistry::Global().Register<WarningHardScreen>("WarningHardScreen");
    // The registered name matches the class's own spelling, "Spacial", while its handler below is
    // spelled "Special". Searching for one spelling misses the other, and changing the text
    // changes the key the type is found under.
    TypeRegistry::Global().Register<WarningSpacialScreen>("WarningSpacialScreen");
    WrongHintMassage::RegisterType();
    Loading::RegisterType();
    TipsLoading::RegisterType();
    LoadingAdsScreen::RegisterType();
    SplashScreen::RegisterType();
    WinPopup::RegisterType();
    LosePopup::RegisterType();
    ResultScreen::RegisterType();
    // BonusBar and CoinUpdate are registered beside the result screen but get no handler;
    // TipsLoading and CheckStepTutorial are the same in their groups.
    BonusBar::RegisterType();
    CoinUpdate::RegisterType();
    OutOfTimePopup::RegisterType();
    PopupParrotHelp::RegisterType();
    BoosterPopup::RegisterType();
    PopupChest::RegisterType();
    LastChancePopup::RegisterType();
    EventCatRace::RegisterType();
    EventCatRaceTutorial::RegisterType();
    // RateManager has no handler line either; the one for rating belongs to RatePopup.
    RateManager::RegisterType();
    RatePopup::RegisterType();
    ToolScreen::RegisterType();

    // From here on come the handlers, one for each screen or popup above that has one: 23 handlers
    // against 31 types. The class is written twice on each line, as template argument and as text,
    // and both must be changed together when a line is copied; otherwise a class ends up under
    // another's name.
    Handler<MainMenuHandler>("MainMenuHandler");
    Handler<SettingPopupHandler>("SettingPopupHandler");
    Handler<PausePopupHandler>("PausePopupHandler");
    Handler<StoryScreenHandler>("StoryScreenHandler");
    Handler<TutorialMapHandler>("TutorialMapHandler");
    Handler<WarningHardScreenHandler>("WarningHardScreenHandler");
    Handler<WarningSpecialScreenHandler>("WarningSpecialScreenHandler");
    Handler<WrongHintMassageHandler>("WrongHintMassageHandler");
    Handler<LoadingHandler>("LoadingHandler");
    Handler<LoadingAdsScreenHandler>("LoadingAdsScreenHandler");
    Handler<SplashScreenHandler>("SplashScreenHandler");
    Handler<WinPopupHandler>("WinPopupHandler");
    Handler<LosePopupHandler>("LosePopupHandler");
    Handler<ResultScreenHandler>("ResultScreenHandler");
    Handler<OutOfTimePopupHandler>("OutOfTimePopupHandler");
    Handler<PopupParrotHelpHandler>("PopupParrotHelpHandler");
    Handler<BoosterPopupHandler>("BoosterPopupHandler");
    // The text need only be unique and match what lookups use; the order within this group follows
    // that of the types above, which makes a missing pair easy to spot.
    Handler<PopupChestHandler>("PopupChestHandler");
    Handler<LastChancePopupHandler>("LastChancePopupHandler");
    Handler<EventCatRaceHandler>("EventCatRaceHandler");
    Handler<EventCatRaceTutorialHandler>("EventCatRaceTutorialHandler");
    Handler<RatePopupHandler>("RatePopupHandler");
    Handler<ToolScreenHandler>("ToolScreenHandler");
}

}  // namespace wf
