/*
 * Starts level 1 through the launcher with the player's stored record in place, then checks what
 * reaches the services around the level. Sound is judged by the requests that arrive at the silent
 * audio backend, so a muted sound shows up as a missing event. Messages are judged by a
 * subscriber's count after a few frames. Both tests must reach the playing state first, as the
 * services are readied on the way there.
 */
#include "gameplay/driver/GamePlayLauncher.h"

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/audio/SoundName.h"
#include "framework/core/MessageBus.h"
#include "framework/storage/StorageTestFixture.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/driver/DriverTypes.h"
#include "gameplay/driver/GamePlayManager.h"
#include "level/LevelTypes.h"
#include "player/UserDataService.h"
#include "puzzle/PuzzleTypes.h"

namespace wf {
namespace {

// The game's start as `whiskerfall --level N` runs it: the launcher readies the services, loads
// the gameplay scene and starts the level.
class GamePlayLauncherTest : public test::StorageTest {
protected:
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    // Registration has to be complete before PlayGame loads the scene, whose objects are made from
    // these types.
    void SetUp() override {
        StorageTest::SetUp();
        RegisterEngineTypes();
        RegisterFrameworkAudioTypes();
        RegisterPuzzleTypes();
        RegisterLevelTypes();
        RegisterGameplayTypes();
        RegisterDriverTypes();
    }
    // The settings are set on the class, not on an instance, so they are put back to defaults here
    // to keep one test's switches from reaching the next.
    void TearDown() override {
        AudioController::SetSettings({});
        StorageTest::TearDown();
    }
    // Starts level 1 and runs until it is played; false when it never starts.
    bool StartLevelOne() {
        // The state is looked at after each frame, so this returns on the first frame of play. The
        // limit of 600 frames turns a level that never starts into a failed assertion instead of
        // an endless loop.
        GamePlayLauncher* launcher = GamePlayLauncher::Ensure();
        launcher->StartLevel = 1;
        launcher->PlayGame();
        for (int i = 0; i < 600; ++i) {
            engine->RunFrames(1);
            if (auto* driver = GamePlayManager::Instance(); driver && driver->CurState() == GameState::Playing)
                return true;
        }
        return false;
    }
    // The cast to a reference throws std::bad_cast if the engine runs on another backend, so a
    // wrong set-up cannot pass as silence.
    SilentAudioBackend& Backend() { return dynamic_cast<SilentAudioBackend&>(Audio::Current()->backend()); }
    size_t Count(AudioRequest r) { return Backend().EventsOf(r).size(); }
};

TEST_F(GamePlayLauncherTest, StoredSoundSwitchesGateSoundFromStartAndWhenFlipped) {
    UserData stored;
    stored.EnableMusic = stored.EnableSound = stored.EnableHaptic = false;
    // Saved under the service's own key before the launcher runs, so the switches are already off
    // when the level asks for its first sounds.
    ASSERT_TRUE(stored.SaveData(UserDataService::USER_DATA_PREF));

    ASSERT_TRUE(StartLevelOne());
    AudioController* audio = AudioController::Instance();
    audio->PlaySFX(SoundName::Cut);
    audio->InitHaptic();
    RunSeconds(1);
    // The level's music and rain, the cut and the start-up pulse all stay silent.
    EXPECT_EQ(Count(AudioRequest::PlayMusic), 0u);
    EXPECT_EQ(Count(AudioRequest::Loop), 0u);
    EXPECT_EQ(Count(AudioRequest::Effect), 0u);
    EXPECT_EQ(Count(AudioRequest::Vibrate), 0u);

    // The settings popup flips the record; the next sounds follow it.
    UserData& record = *UserDataService::Instance()->UserData();
    // The live record is changed in place and not saved, so the sounds below can only follow it if
    // the switches are read when a sound is requested. The event counts add up over the whole
    // test; as all were 0 so far, 1 means exactly one new request.
    record.EnableMusic = record.EnableSound = record.EnableHaptic = true;
    audio->PlayBgMusic(SoundName::bgHouse);
    audio->PlaySFX(SoundName::Cut);
    audio->InitHaptic();
    RunSeconds(1);
    EXPECT_EQ(Count(AudioRequest::PlayMusic), 1u);
    EXPECT_EQ(Count(AudioRequest::Effect), 1u);
    EXPECT_EQ(Count(AudioRequest::Vibrate), 1u);

    // The effect count must stay at the 1 reached above.
    record.EnableSound = false;
    audio->PlaySFX(SoundName::Cut);
    EXPECT_EQ(Count(AudioRequest::Effect), 1u);
}

TEST_F(GamePlayLauncherTest, QueuedMessagesAreDeliveredAfterStart) {
    ASSERT_TRUE(StartLevelOne());
    MessageBus* bus = MessageBus::Instance();
    EXPECT_TRUE(bus->IsInitialized());
    int delivered = 0;
    // Subscribed before the message is announced, and the frames are run afterwards because
    // delivery comes from the queue. A count of 1 also rules out a second delivery on the second
    // frame.
    bus->Subscribe(MessageBusType::UpdateCoinBalance, [&](const Message&) { ++delivered; });
    MessageBus::Annouce(Message{MessageBusType::UpdateCoinBalance});
    engine->RunFrames(2);
    EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace wf
