/*
 * Gives the screens compile-time numbers and names, with no state of its own. A caller passes a
 * constant to the manager, which uses it as an index into listHandler, and NameOf turns a number
 * back into the constant's spelling. The constants, Count and the table in NameOf all describe the
 * same order, so adding, moving or removing a screen means changing them together with the scene's
 * list.
 */
#pragma once
// Screen numbers: each is the position of the screen's handler in the screen manager's handler
// list, so the list in the scene must keep this order. Number 4 is not used.

namespace wf {

struct GUIName {
    static constexpr int GUI_LoadingHandler = 0;
    static constexpr int GUI_MainMenuHandler = 1;
    static constexpr int GUI_SettingPopupHandler = 2;
    static constexpr int GUI_ResultScreenHandler = 3;
    // The gap before this number keeps the later ones on their places; closing it would shift each
    // of them against the scene's list.
    static constexpr int GUI_StoryScreenHandler = 5;
    static constexpr int GUI_LoadingAdsScreenHandler = 6;
    static constexpr int GUI_ToolScreenHandler = 7;
    static constexpr int GUI_RatePopupHandler = 8;
    static constexpr int GUI_WarningHardScreenHandler = 9;
    static constexpr int GUI_TutorialMapHandler = 10;
    static constexpr int GUI_OutOfTimePopupHandler = 11;
    static constexpr int GUI_PausePopupHandler = 12;
    static constexpr int GUI_SplashScreenHandler = 13;
    static constexpr int GUI_WrongHintMassageHandler = 14;
    static constexpr int GUI_BoosterPopupHandler = 15;
    static constexpr int GUI_EventCatRaceHandler = 16;
    static constexpr int GUI_EventCatRaceTutorialHandler = 17;
    static constexpr int GUI_PopupParrotHelpHandler = 18;
    static constexpr int GUI_PopupChestHandler = 19;
    static constexpr int GUI_LastChancePopupHandler = 20;
    static constexpr int GUI_WarningSpecialScreenHandler = 21;
    // One more than the highest number, 21, so the empty place 4 is counted too: 22 places for 21
    // screens.
    static constexpr int Count = 22;  // length of the handler list

    // "GUI_MainMenuHandler" for 1 …; "" for 4 and numbers outside the list.
    static constexpr const char* NameOf(int index) {
        // Entries are matched by position alone, and the blank holds place 4 so that names[5] is
        // "GUI_StoryScreenHandler". Too many entries fail to compile, but too few compile and
        // leave null pointers at the end.
        constexpr const char* names[Count] = {"GUI_LoadingHandler",
                                              "GUI_MainMenuHandler",
                                              "GUI_SettingPopupHandler",
                                              "GUI_ResultScreenHandler",
                                              "",
                                              "GUI_StoryScreenHandler",
                                              "GUI_LoadingAdsScreenHandler",
                                              "GUI_ToolScreenHandler",
                                              "GUI_RatePopupHandler",
                                              "GUI_WarningHardScreenHandler",
                                              "GUI_TutorialMapHandler",
                                              "GUI_OutOfTimePopupHandler",
                                              "GUI_PausePopupHandler",
                                              "GUI_SplashScreenHandler",
                                              "GUI_WrongHintMassageHandler",
                                              "GUI_BoosterPopupHandler",
                                              "GUI_EventCatRaceHandler",
                                              "GUI_EventCatRaceTutorialHandler",
                                              "GUI_PopupParrotHelpHandler",
                                              "GUI_PopupChestHandler",
                                              "GUI_LastChancePopupHandler",
                                              "GUI_WarningSpecialScreenHandler"};
        // The range is tested before the table is read, so -1 and 22 both give "".
        return index >= 0 && index < Count ? names[index] : "";
    }
};

}  // namespace wf
