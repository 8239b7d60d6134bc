/*
 * Checks the settings popup, the splash percentage, the story screen and the hard-level warning.
 * Screens are opened through the GUI manager and driven by pressing their buttons or by letting
 * game time pass with RunSeconds. Results are read from the popup's switches, the player record,
 * the stored preferences or a callback's counter.
 */
#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/VisualStateSwitcher.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "gameplay/driver/StoryScreenData.h"
#include "screens/settings/SettingPopup.h"
#include "screens/splash/SplashScreen.h"
#include "screens/story/StoryScreen.h"

namespace wf {
namespace {

// Stands in for a screen a test only needs to see asked for.
class CountingHandler : public GUIHandlerBase {
  public:
    // Reporting success makes the request look like a normal opening, though no screen is built.
    bool Show(const GUIParameter&) override {
        ++shows;
        return true;
    }
    int shows = 0;
};

using OtherScreens = test::ScreensTest;

TEST_F(OtherScreens, SevenTapsOnTheHiddenControlOpenTheDeveloperTool) {
    AddScreen(GUIName::GUI_SettingPopupHandler, "SettingPopupHandler", "SettingPopup");
    auto* tool = GameObject::Create("Tool")->AddComponent<CountingHandler>();
    // The counter goes straight into the manager's handler list, so the popup's request for the
    // tool screen lands there.
    manager->listHandler[GUIName::GUI_ToolScreenHandler].Reset(tool);
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_SettingPopupHandler));
    auto* settings = manager->GetGUI<SettingPopup>(GUIName::GUI_SettingPopupHandler);
    // Six taps must not be enough. The seventh opens the tool and sets the count back to 0, so
    // opening it again takes another full seven.
    for (int tap = 1; tap <= 6; ++tap) settings->btnDeveloper->Press();
    EXPECT_EQ(tool->shows, 0);
    settings->btnDeveloper->Press();
    EXPECT_EQ(tool->shows, 1);
    EXPECT_EQ(settings->count, 0) << "counting starts again";
}

TEST_F(OtherScreens, TheSwitchesWriteTheRecordAndTheAnalyticsPreference) {
    AddScreen(GUIName::GUI_SettingPopupHandler, "SettingPopupHandler", "SettingPopup");
    // Sound is switched off before the popup opens. Sound then reads 0 while music reads 1, so the
    // switches must follow the record and not one fixed start state.
    users->UserData()->EnableSound = false;
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_SettingPopupHandler));
    auto* settings = manager->GetGUI<SettingPopup>(GUIName::GUI_SettingPopupHandler);
    EXPECT_EQ(settings->SoundState->state(), 0) << "opening shows the record's switches";
    EXPECT_EQ(settings->MusicState->state(), 1);
    EXPECT_EQ(settings->AnalyticsState->state(), 1) << "analytics is on for a new player";

    settings->btnMusic->Press();
    settings->btnHaptic->Press();
    settings->btnAnalytics->Press();
    EXPECT_FALSE(users->UserData()->EnableMusic);
    EXPECT_FALSE(users->UserData()->EnableHaptic);
    EXPECT_EQ(settings->MusicState->state(), 0);
    EXPECT_FALSE(SettingPopup::IsAnalyticsEnabled());
    // The fallback passed is 1, so reading 0 proves that the preference was really written.
    EXPECT_EQ(PlayerPrefsHelper::GetInt(SettingPopup::AnalyticsKey, 1), 0);
    EXPECT_TRUE(users->Save(false)) << "the record is marked for the next save";
}

TEST(SplashPercent, ShowsTheWholePercentAndNeverMoreThanAHundred) {
    struct Case {
        float progress;
        const char* shown;
    };
    // The percentage is cut, not rounded, so 0.999 shows 99% and 100% appears only when loading is
    // complete. Values outside 0 to 1 are held at the ends.
    for (auto [progress, shown] : std::vector<Case>{
             {0, "0%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1, "100%"}, {1.7f, "100%"}, {-0.3f, "0%"}})
        EXPECT_EQ(SplashScreen::PercentText(progress), shown) << progress;
}

TEST_F(OtherScreens, AStoryWithoutAChapterStillOffersContinueAfterTwoAndAHalfSeconds) {
    configs->StoryConfig = {};
    AddScreen(GUIName::GUI_StoryScreenHandler, "StoryScreenHandler", "StoryScreen");
    int continued = 0;
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_StoryScreenHandler, {StoryScreenData{[&] { ++continued; }}}));
    auto* story = manager->GetGUI<StoryScreen>(GUIName::GUI_StoryScreenHandler);
    EXPECT_FALSE(story->btnContinue->gameObject().activeSelf());
    EXPECT_FALSE(story->photoStory->gameObject().activeSelf()) << "no chapter, no picture";
    // The two waits stop at 2.4 and 2.6 seconds, one on each side of the 2.5 at which the button
    // appears.
    RunSeconds(2.4f);
    EXPECT_FALSE(story->btnContinue->gameObject().activeSelf());
    RunSeconds(0.2f);
    ASSERT_TRUE(story->btnContinue->gameObject().activeSelf());
    story->btnContinue->Press();
    EXPECT_EQ(continued, 1);
}

TEST_F(OtherScreens, AWarningGoesAwayAfterTwoSeconds) {
    GUIHandlerBase* warning = AddScreen(GUIName::GUI_WarningHardScreenHandler, "WarningHardScreenHandler", "WarningHardScreen");
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_WarningHardScreenHandler));
    // Checked at 1.9 and 2.1 seconds, so the warning may neither vanish early nor linger.
    RunSeconds(1.9f);
    EXPECT_TRUE(warning->IsShowed());
    RunSeconds(0.2f);
    EXPECT_FALSE(warning->IsShowed());
}

}  // namespace
}  // namespace wf
