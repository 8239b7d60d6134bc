// The rating popup's steps, stars and stored keys, and the developer tool's code, switches and
// clear-cache; no browser is opened and no code is built in.

#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "framework/storage/PlayerPrefsHelper.h"
#include "framework/storage/StorageDataBase.h"
#include "screens/ScreensSettings.h"
#include "screens/rate/RateManager.h"
#include "screens/rate/RatePopup.h"
#include "screens/rate/UrlOpener.h"
#include "screens/tool/ToolScreen.h"
#include "services/config/FirebaseManager.h"

namespace wf {
namespace {

// Drives the rating popup and the developer tool through their own buttons and checks what ends up
// in the preference store. A recording opener replaces the browser, so a page that would open
// becomes an entry in a list. The rating code keeps a static cache over its stored keys, so the
// tests drop that cache whenever a value has to come from the store. The tool is opened with an
// access code taken from the settings, and its switches and clear-cache are then checked in the
// store and after a simulated restart.
class RateAndTool : public test::ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The cache is static and outlives a test, so values from an earlier one would otherwise
        // answer here.
        RatePopup::ForgetCache();
        UrlOpener::Set(&opener);
    }
    void TearDown() override {
        // The opener is a member of this fixture, so the global pointer to it is taken back before
        // the fixture is destroyed.
        UrlOpener::Set(nullptr);
        // Undoes the review page and the access code that tests put into the settings.
        ScreensSettings::Reload();
        RatePopup::ForgetCache();
        ScreensTest::TearDown();
    }
    RecordingUrlOpener opener;
};

TEST_F(RateAndTool, TheOfferComesAtItsStepsAndStopsOnceRated) {
    struct Step {
        int level;
        bool shown;
        // Asking is not a plain query: a true answer also moves the stored step on by one. At
        // level 4 the step goes from 1 to 2, so level 5 gets no offer until level 6 reaches the
        // next threshold.
        int step;  // stored after the ask
    };
    // Level by level as a player gets on: step 1 at once, then past 3, from 6, from 8.
    for (const Step& s : std::vector<Step>{{1, true, 1},
                                           {3, false, 1},
                                           {4, true, 2},
                                           {5, false, 2},
                                           {6, true, 3},
                                           {7, false, 3},
                                           {8, true, 4},
                                           {20, false, 4}}) {
        users->SetCurrentLevel(s.level);
        // Asked once per level, because a second call would already see the moved step.
        EXPECT_EQ(RatePopup::IsShowRate(), s.shown) << "level " << s.level;
        RatePopup::ForgetCache();  // read back from the store, as the next run would
        // The fallback 0 matches no expected step, so a step that was never written fails the
        // check.
        EXPECT_EQ(PlayerPrefsHelper::GetInt(RatePopup::CurRateStepKey, 0), s.step) << "level " << s.level;
    }
    EXPECT_EQ(PlayerPrefsHelper::GetInt(RatePopup::IsRatedKey, 0), 1) << "the last offer marks it rated";

    RatePopup::ForgetCache();
    // This wipes the step as well, which alone would bring the first offer at once. The rated key
    // set next is then the one thing holding the offer back.
    PlayerPrefsHelper::DeleteAll();
    PlayerPrefsHelper::SetInt(RatePopup::IsRatedKey, 1);
    EXPECT_FALSE(RatePopup::IsShowRate()) << "a rated player is never asked";
}

TEST_F(RateAndTool, SubmittingRatesWithTheStarsAndFiveStarsOpenTheGamesPage) {
    AddScreen(GUIName::GUI_RatePopupHandler, "RatePopupHandler", "RatePopup");
    ScreensSettings::SetReviewUrl("https://whiskerfall.example/review");
    struct Case {
        // The rated and page fields differ for three stars: that counts as rated but opens
        // nothing.
        int stars;  // 0: none tapped
        bool rated;
        bool page;
    };
    for (const Case& c : std::vector<Case>{{0, false, false}, {3, true, false}, {5, true, true}}) {
        SCOPED_TRACE(c.stars);
        // Both the key and its cached copy go, or the three-star case would leave the next one
        // already rated.
        PlayerPrefsHelper::DeleteKey(RatePopup::IsRatedKey);
        RatePopup::ForgetCache();
        opener.opened.clear();
        ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_RatePopupHandler));
        // Gives the popup time to finish opening before its panel is used.
        engine->RunFrames(60);
        auto* popup = manager->GetGUI<RatePopup>(GUIName::GUI_RatePopupHandler);
        RateManager* panel = popup->rateManager.Get();
        ASSERT_NE(panel, nullptr);
        // Grey is the look of the submit button while no star is chosen; picking one swaps it for
        // green.
        EXPECT_TRUE(panel->objSubmitGray->activeSelf());
        EXPECT_FALSE(panel->objSubmitGreen->activeSelf());
        if (c.stars > 0) {
            // Stars count from 1 and the list from 0, so three stars press index 2 and must light
            // indexes 0, 1 and 2.
            panel->starButtons[static_cast<size_t>(c.stars - 1)]->Press();
            EXPECT_TRUE(panel->objSubmitGreen->activeSelf());
            for (size_t i = 0; i < panel->starsOn.size(); ++i)
                EXPECT_EQ(panel->starsOn[i]->activeSelf(), static_cast<int>(i) < c.stars) << i;
        }
        // Pressed without stars too: the popup still goes away, but the key stays unset and no
        // page opens.
        panel->btnSubmit->Press();
        engine->RunFrames(90);  // the panel slides away, then the popup goes
        EXPECT_FALSE(manager->IsShowed(GUIName::GUI_RatePopupHandler));
        EXPECT_EQ(PlayerPrefsHelper::GetInt(RatePopup::IsRatedKey, 0) == 1, c.rated);
        // Comparing the whole list also catches a page opened twice.
        EXPECT_EQ(opener.opened, c.page ? std::vector<std::string>{"https://whiskerfall.example/review"}
                                        : std::vector<std::string>{});
    }
}

TEST_F(RateAndTool, TheToolOpensOnlyForTheCodeInTheSettingAndLocksOnClose) {
    AddScreen(GUIName::GUI_ToolScreenHandler, "ToolScreenHandler", "ToolScreen");
    std::vector<std::string> lines;
    // Lines of every level are kept, because the check at the end is that the code never reaches
    // the log.
    const int sink = Log::AddSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    // Puts the text in without raising the field's change event, presses unlock and returns
    // whether the tool area is showing, so unlocking is tied to the button alone.
    auto typed = [&](ToolScreen& tool, const std::string& code) {
        tool.PasswordInputField->SetTextWithoutNotify(code);
        tool.btnUnlock->Press();
        return tool.ToolArea->activeSelf();
    };
    ScreensSettings::SetDeveloperAccessCode("");
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_ToolScreenHandler));
    auto* tool = manager->GetGUI<ToolScreen>(GUIName::GUI_ToolScreenHandler);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->Password->activeSelf());
    EXPECT_FALSE(typed(*tool, "")) << "no code set: nothing unlocks";
    EXPECT_FALSE(typed(*tool, "413526")) << "no code is built in";

    ScreensSettings::SetDeveloperAccessCode("271828");
    // These cover a code one digit short, codes one digit too long, and a wrong digit at either
    // end. A comparison of just the shared beginning would let some of them through.
    for (const char* wrong : {"27182", "2718280", "271829", "171828", "2718281"})
        EXPECT_FALSE(typed(*tool, wrong)) << wrong;
    // The right code still works after the wrong ones, so failed tries do not lock the player out.
    EXPECT_TRUE(typed(*tool, "271828"));
    EXPECT_FALSE(tool->Password->activeSelf());

    tool->btnClose->Press();
    engine->RunFrames(30);
    // Closing resets the setup flag and empties the field, so the next showing starts again at the
    // code entry. The same screen object is reused, which keeps this pointer usable.
    EXPECT_FALSE(tool->isInited);
    EXPECT_TRUE(tool->PasswordInputField->text().empty());
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_ToolScreenHandler));
    EXPECT_FALSE(tool->ToolArea->activeSelf()) << "closing locks it again";
    for (const std::string& line : lines) EXPECT_EQ(line.find("271828"), std::string::npos) << line;
    // The sink refers to the local list of lines and must not outlive it.
    Log::RemoveSink(sink);
}

TEST_F(RateAndTool, TheSwitchesAreStoredAndClearCacheWipesThePlayersDataAndQuits) {
    AddScreen(GUIName::GUI_ToolScreenHandler, "ToolScreenHandler", "ToolScreen");
    ScreensSettings::SetDeveloperAccessCode("271828");
    ASSERT_TRUE(manager->ShowGUI(GUIName::GUI_ToolScreenHandler));
    auto* tool = manager->GetGUI<ToolScreen>(GUIName::GUI_ToolScreenHandler);
    tool->PasswordInputField->SetTextWithoutNotify("271828");
    tool->btnUnlock->Press();
    // Read before any switch is touched, so these are the defaults for keys that were never
    // stored.
    EXPECT_TRUE(tool->Toggle_EnableAds->isOn()) << "adverts are on unless switched off";
    EXPECT_FALSE(tool->Toggle_EnableDebugUI->isOn());
    tool->Toggle_EnableAds->SetIsOn(false);
    tool->Toggle_EnableCreativeUI->SetIsOn(true);
    // The fallbacks are the opposite of the expected values, so a key that was not written cannot
    // pass.
    EXPECT_EQ(PlayerPrefsHelper::GetInt(ToolScreen::EnableAdsKey, 1), 0);
    EXPECT_EQ(PlayerPrefsHelper::GetInt(ToolScreen::EnableCreativeUIKey, 0), 1);

    // A player with progress, its last good copy and a stored remote configuration.
    users->SetCurrentLevel(9);
    // Forces the record out to storage, which also leaves the last good copy checked below. That
    // copy has to exist first, or its absence after the wipe would prove nothing.
    ASSERT_TRUE(users->Save(true));
    PlayerPrefsHelper::SetString(FirebaseManager::CONFIG_FIREBASE_LOCAL, "{\"AB_inter_capping\": 30}");
    PlayerPrefsHelper::Save();
    ASSERT_TRUE(StorageDataBase::ReadLastGood(UserDataService::USER_DATA_PREF));

    tool->btnClearCache->Press();
    // The button just raises a request to quit, so the test sends the quit broadcast itself. The
    // keys are checked after it, since a save on quitting could write the record back.
    EXPECT_TRUE(engine->quitRequested());
    engine->BroadcastApplicationQuit();  // quitting saves the record: it must not come back
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(UserDataService::USER_DATA_PREF));
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(FirebaseManager::CONFIG_FIREBASE_LOCAL));
    EXPECT_FALSE(PlayerPrefsHelper::HasKey(ToolScreen::EnableAdsKey));
    EXPECT_FALSE(StorageDataBase::ReadLastGood(UserDataService::USER_DATA_PREF));

    // The next launch starts a new player.
    PreferenceStore::Global().Close();
    // The store is closed and opened again, so the next launch reads what was really stored and
    // not what was still in memory.
    OpenStore();
    engine.reset();
    engine = std::make_unique<Engine>(Options());
    users = UserDataService::Instance();
    users->StartCoroutine(users->Init());
    engine->RunFrames(1);
    // The level had been 9; a new player at level 1 shows that neither the record nor its last
    // good copy was restored.
    EXPECT_TRUE(users->IsNewUser());
    EXPECT_EQ(users->CurrentLevel(), 1);
}

}  // namespace
}  // namespace wf
