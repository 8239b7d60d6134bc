/*
 * Drives the game's start-up, level loading, tutorial grants, sound switches and message delivery
 * through a real engine stepped frame by frame. The fixture swaps the outside services for
 * closures that log a name and a time, and a scene listener logs each loaded scene, so a test
 * checks order and timing by comparing those logs. Start must come before anything that uses the
 * service, and UntilPlaying after it when a test needs a level. Static fields of GameService carry
 * the inputs, so they are reset around each test.
 */
#include "app/GameService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/AppTypes.h"
#include "app/SceneName.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/SoundName.h"
#include "framework/core/MessageBus.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "../support/GameTest.h"
#include "gameplay/driver/GamePlayManager.h"
#include "level/config/GameConfigManager.h"
#include "player/UserDataService.h"

namespace wf {
namespace {

// No clock value reaches infinity, so a service given this delay answers false on every poll.
constexpr float kNever = std::numeric_limits<float>::infinity();

// The game's start in the "Initial" scene, with outside services that answer when told to.
class GameServiceTest : public test::GameTest {
  protected:
    // Also called by hand between the cases of the start-up test, so it has to clear the logs as
    // well as the static state.
    void SetUp() override {
        GameTest::SetUp();
        RegisterFrameworkAudioTypes();
        RegisterAppTypes();
        GameService::Services = {};
        GameService::StartLevel.reset();
        GameService::DiagramFile.reset();
        GameService::LastLevelSelecetd = 0;
        calls.clear();
        callTimes.clear();
        scenes.clear();
        listener = SceneManager::Current().AddSceneLoadedListener([this](Scene& s) { scenes.push_back(s.name()); });
    }
    // The service closures capture this fixture, so they are dropped before the base class takes
    // the engine down and before the fixture itself dies.
    void TearDown() override {
        GameService::Services = {};
        AudioController::SetSettings({});
        GameTest::TearDown();
    }
    // Remote configuration that reports itself started after initAfter seconds and its fetch
    // done after fetchAfter; every call is written down with its time.
    void FakeServices(float initAfter, float fetchAfter, bool online) {
        // The name is captured by value because the closure outlives this call. Both pushes happen
        // in one closure, which keeps calls and callTimes the same length.
        auto note = [this](std::string what) {
            return [this, what] { calls.push_back(what), callTimes.push_back(Time::unscaledTime()); };
        };
        StartupServices& s = GameService::Services;
        s.InitRemoteConfig = note("remote config");
        // The polls compare with the clock each time they are asked, so an answer changes from
        // false to true by itself as frames run.
        s.IsRemoteConfigInitialised = [initAfter] { return Time::unscaledTime() >= initAfter; };
        s.IsRemoteFetchComplete = [fetchAfter] { return Time::unscaledTime() >= fetchAfter; };
        s.IsInternetReachable = [online] { return online; };
        s.ParseRemoteConfig = note("parse");
        s.InitAttribution = note("attribution");
        s.InitAdverts = note("adverts");
        s.InitTrackingConsent = note("consent");
        s.LoadingCompleted = note("loading completed");
        s.PlayGame = note("play game");
        s.LevelStart = note("level start");
    }
    // Loads the first scene and steps until start-up reports done. The bound of 1200 frames turns
    // a start-up that hangs into a nullptr, which the callers assert on.
    GameService* Start() {
        engine->scenes().LoadSceneAsync(SceneName::Initial);
        for (int i = 0; i < 1200; ++i) {
            engine->RunFrames(1);
            if (GameService* g = GameService::Instance(); g && g->IsStartupDone()) return g;
        }
        return nullptr;
    }
    // Runs until the level is played; false when it never starts.
    bool UntilPlaying() {
        for (int i = 0; i < 600; ++i) {
            engine->RunFrames(1);
            // The state alone is not enough on a retry: the old level's driver may still say
            // Playing when PlayGame has just been called. Waiting for the load flag to clear as
            // well avoids taking the old level for the new one.
            if (auto* d = GamePlayManager::Instance(); d && d->CurState() == GameState::Playing &&
                                                         !GameService::Instance()->IsStartLoadGamePlay)
                return true;
        }
        return false;
    }
    // The cast is to a reference, so another kind of backend throws std::bad_cast instead of
    // giving a null.
    SilentAudioBackend& Backend() { return dynamic_cast<SilentAudioBackend&>(Audio::Current()->backend()); }
    size_t Count(AudioRequest r) { return Backend().EventsOf(r).size(); }
    // Gives the time of the first call with that name, or -1 when it was never made.
    float TimeOf(const std::string& what) const {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == what) return callTimes[i];
        return -1;
    }

    // Shares its indexes with callTimes: entry i of one belongs to entry i of the other.
    std::vector<std::string> calls;
    std::vector<float> callTimes;
    std::vector<std::string> scenes;
    int listener = 0;
};

TEST_F(GameServiceTest, StartupRunsInOrderAndWaitsForTheRemoteConfigurationOnlyAsLongAsItMust) {
    struct Case {
        const char* name;
        float initAfter, fetchAfter;
        bool online;
        float parsedAt;  // when start-up goes on past the remote configuration
    };
    for (const Case& c : std::vector<Case>{
             {"no network", 0, kNever, false, 0},
             {"answers late", 0, 2.0f, true, 2.0f},
             {"never answers", 0, kNever, true, 5.0f},
             {"never starts", kNever, kNever, true, 5.0f},  // bounded, and no fetch wait after it
         }) {
        SCOPED_TRACE(c.name);
        // The expected times count from zero, so each case needs a new engine. The fixture is
        // already up when the loop begins, hence the teardown first; the last case is taken down
        // by the test framework.
        TearDown();
        SetUp();
        FakeServices(c.initAfter, c.fetchAfter, c.online);
        GameService* service = Start();
        ASSERT_NE(service, nullptr);
        // The whole list is compared, so this also proves that start-up calls neither "play game"
        // nor "level start" by itself.
        EXPECT_EQ(calls, (std::vector<std::string>{"remote config", "parse", "attribution", "adverts", "consent",
                                                   "loading completed"}));
        // With a fetch done at 2.0 the parse must fall between 1.9 and 2.1. When the configuration
        // never starts it comes at 5, not at 10, so the two waits do not add up.
        EXPECT_NEAR(TimeOf("parse"), c.parsedAt, 0.1f);
        // After the configuration: the record, then the two half-second waits, then the map.
        EXPECT_NEAR(TimeOf("loading completed") - TimeOf("parse"), 1.0f, 0.25f);
        EXPECT_EQ(service->progressMax, 1.0f);
        EXPECT_EQ(UserDataService::Instance()->SubLevel(), 0);
        EXPECT_EQ(GameService::LastLevelSelecetd, UserDataService::Instance()->CurrentLevel());
        EXPECT_EQ(scenes, std::vector<std::string>{SceneName::Initial});  // the map shows in the start scene
    }
}

TEST_F(GameServiceTest, SplashProgressRunsAtOneWidthASecondButNeverPastTheMilestone) {
    FakeServices(0, kNever, true);  // held at the remote configuration for 5 s
    engine->scenes().LoadSceneAsync(SceneName::Initial);
    RunSeconds(2.0f);
    GameService* service = GameService::Instance();
    ASSERT_NE(service, nullptr);
    // After two seconds at one width a second an unheld bar would be full, so 0.12 can only come
    // from the milestone.
    EXPECT_FLOAT_EQ(service->progressMax, 0.12f);
    EXPECT_FLOAT_EQ(service->progress, 0.12f);
    ASSERT_NE(Start(), nullptr);
    // At most 0.88 of the bar is left from 0.12, so one second is enough to fill it.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(service->progress, 1.0f);
}

TEST_F(GameServiceTest, PlayPressedTwiceStartsOneLoadAndAReplayFromALevelPassesThroughTheMap) {
    FakeServices(0, kNever, false);
    GameService* service = Start();
    ASSERT_NE(service, nullptr);
    GameService::LastLevelSelecetd = -1;  // a negative pick means the current level
    service->PlayGame();
    service->PlayGame();
    GameplayHost::Current().PlayGame();  // the map's button goes through the host as well
    // Three requests arrive with no frame between them, two direct and one through the host, and
    // count as one load.
    EXPECT_EQ(service->LoadsStarted(), 1);
    EXPECT_TRUE(GameplayHost::Current().IsLoadingGamePlay());
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(GameService::LastLevelSelecetd, UserDataService::Instance()->CurrentLevel());
    EXPECT_EQ(scenes, (std::vector<std::string>{SceneName::Initial, SceneName::GamePlay}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "play game"), 1);

    service->PlayGame();  // retry from inside the level
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(scenes, (std::vector<std::string>{SceneName::Initial, SceneName::GamePlay, SceneName::Main,
                                                SceneName::GamePlay}));
    // The pass through the map scene loads an extra scene but does not count as another load.
    EXPECT_EQ(service->LoadsStarted(), 2);

    service->Home();
    RunSeconds(1.0f);
    EXPECT_EQ(scenes.back(), SceneName::Main);
    EXPECT_EQ(GamePlayManager::Instance(), nullptr);
}

TEST_F(GameServiceTest, CommandLineLevelStartsAfterStartupThroughTheSameFlow) {
    // No services are faked here, so start-up also has to finish with the default ones that SetUp
    // left.
    GameService::StartLevel = 2;
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(UntilPlaying());
    EXPECT_EQ(UserDataService::Instance()->CurrentLevel(), 2);
    EXPECT_EQ(scenes, (std::vector<std::string>{SceneName::Initial, SceneName::GamePlay}));
}

TEST_F(GameServiceTest, BoosterTutorialIsDueOnlyForItsSubLevelAndGrantsAFreeBoosterOnlyWhenNoneIsHeld) {
    GameService::StartLevel = 1;  // in a level: the booster bar's buttons get the free booster
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(UntilPlaying());
    UserDataService& users = *UserDataService::Instance();
    // A reference to the live configuration: assigning to it below changes what the service looks
    // up.
    auto& table = GameConfigManager::Instance()->TutorialConfig.ListTutorialMapLevel;
    struct Case {
        const char* name;
        std::string id;
        int held;  // of that booster before
        bool isShowHint;
        bool due;
        int heldAfter;
        bool bobFlag, cageFlag;
    };
    for (const Case& c : std::vector<Case>{
             {"hint, none held", "tut_hint", 0, false, true, 1, false, false},
             {"hint, one held", "tut_hint", 1, false, true, 1, false, false},
             {"bob and cage: bob only", "tut_bob_cage", 0, false, true, 1, true, false},
             {"cage", "tut_cage", 0, false, true, 1, false, true},
             {"hint already shown", "tut_hint", 0, true, false, 1, false, false},
         }) {
        SCOPED_TRACE(c.name);
        users.isShowTutorialBuffBOB = users.isShowTutorialBuffCAGE = false;
        users.isShowHint = c.isShowHint;
        // "bob" is tested before "cage", so "tut_bob_cage" resolves to BOB.
        const Skill skill = c.id.find("bob") != std::string::npos    ? Skill::BOB
                            : c.id.find("cage") != std::string::npos ? Skill::CAGE
                                                                     : Skill::HINT;
        while (users.CountSkillValid(skill) > 0) users.ReMoveSkill(skill);
        users.AddSkill(skill, c.held);
        users.SetCurrentLevel(4);
        users.SetSubLevel(1);
        // The first entry has the right level but sub-level 0, so a lookup by level alone would
        // pick the wrong tutorial.
        table = {{4, 0, "tut_other", {}}, {4, 1, c.id, {}}};
        EXPECT_EQ(GameService::Instance()->IsShowTutorialMap(), c.due);
        // The grant does not hang on the answer above: in the last case the tutorial is not due,
        // yet the count goes from 0 to 1.
        EXPECT_EQ(users.CountSkillValid(skill), c.heldAfter);
        EXPECT_EQ(users.isShowTutorialBuffBOB, c.bobFlag);
        EXPECT_EQ(users.isShowTutorialBuffCAGE, c.cageFlag);
        // Each case empties just its own booster, so this row must stay ahead of the "cage" row,
        // which leaves one CAGE behind.
        if (c.id == "tut_bob_cage") {
            EXPECT_EQ(users.CountSkillValid(Skill::CAGE), 0);
        }
    }
    users.SetSubLevel(2);  // no entry for this sub-level: nothing granted, nothing flagged
    // Cleared so that the false answer below comes from the missing entry and not from a hint
    // already shown.
    users.isShowHint = false;
    while (users.CountSkillValid(Skill::HINT) > 0) users.ReMoveSkill(Skill::HINT);
    table = {{4, 1, "tut_hint", {}}};
    EXPECT_FALSE(GameService::Instance()->IsShowTutorialMap());
    EXPECT_EQ(users.CountSkillValid(Skill::HINT), 0);
    // A replay picked on the map plays its own level's tutorial, not the reached level's.
    users.SetSubLevel(1);
    // A level above 0 here takes the place of the current level, so 2 is looked up although the
    // current level is 4.
    users.SetCurrentLevelFake(2);
    EXPECT_FALSE(GameService::Instance()->IsShowTutorialMap()) << "level 2 has none";
    EXPECT_EQ(users.CountSkillValid(Skill::HINT), 0);
    users.SetCurrentLevel(6);
    // The reverse case: level 6 has no entry, but the replayed level 4 does, and sub-level 1 still
    // matches.
    users.SetCurrentLevelFake(4);
    EXPECT_TRUE(GameService::Instance()->IsShowTutorialMap()) << "level 4 replayed";
    users.SetCurrentLevelFake(0);
}

TEST_F(GameServiceTest, StoredSoundSwitchesGateSoundFromStartAndWhenFlipped) {
    UserData stored;
    stored.EnableMusic = stored.EnableSound = stored.EnableHaptic = false;
    // Must be stored before Start, since the test is about switches that already hold when the
    // first music would play.
    ASSERT_TRUE(stored.SaveData(UserDataService::USER_DATA_PREF));

    GameService::StartLevel = 1;
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(UntilPlaying());
    AudioController* audio = AudioController::Instance();
    audio->PlaySFX(SoundName::Cut);
    audio->InitHaptic();
    RunSeconds(1);
    // The map's and the level's music, the cut and the start-up pulse all stay silent.
    EXPECT_EQ(Count(AudioRequest::PlayMusic), 0u);
    EXPECT_EQ(Count(AudioRequest::Loop), 0u);
    EXPECT_EQ(Count(AudioRequest::Effect), 0u);
    EXPECT_EQ(Count(AudioRequest::Vibrate), 0u);

    // The settings popup flips the record; the next sounds follow it.
    UserData& record = *UserDataService::Instance()->UserData();
    // The fields are written straight into the live record with no call to the audio controller,
    // so it has to consult the record for later sounds.
    record.EnableMusic = record.EnableSound = record.EnableHaptic = true;
    audio->PlayBgMusic(SoundName::bgHouse);
    audio->PlaySFX(SoundName::Cut);
    audio->InitHaptic();
    RunSeconds(1);
    EXPECT_EQ(Count(AudioRequest::PlayMusic), 1u);
    EXPECT_EQ(Count(AudioRequest::Effect), 1u);
    EXPECT_EQ(Count(AudioRequest::Vibrate), 1u);

    record.EnableSound = false;
    audio->PlaySFX(SoundName::Cut);
    // The count runs on from the checks above, so staying at 1 means the second cut was held back.
    EXPECT_EQ(Count(AudioRequest::Effect), 1u);
}

TEST_F(GameServiceTest, QueuedMessagesAreDeliveredAfterStart) {
    ASSERT_NE(Start(), nullptr);
    MessageBus* bus = MessageBus::Instance();
    EXPECT_TRUE(bus->IsInitialized());
    int delivered = 0;
    bus->Subscribe(MessageBusType::UpdateCoinBalance, [&](const Message&) { ++delivered; });
    MessageBus::Annouce(Message{MessageBusType::UpdateCoinBalance});
    // Delivery is queued, so frames have to run before the subscriber is called; the count of 1
    // also rules out a second delivery on the next frame.
    engine->RunFrames(2);
    EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace wf
