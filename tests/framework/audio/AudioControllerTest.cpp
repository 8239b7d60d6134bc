/*
 * Checks sound, music and vibration by reading what the silent backend recorded: events, volumes,
 * the current clip and vibration pulses. The fixture hands the controller three on/off switches as
 * callbacks that read its own fields, so a test flips a bool and then makes the next request.
 * Fades and repeat guards need time to pass, so tests step the engine with RunSeconds between a
 * request and its check. The last test bypasses the controller and opens the asset files directly.
 */
#include <gtest/gtest.h>

#include "../../support/EngineTest.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Resources.h"
#include "framework/audio/AudioController.h"
#include "framework/audio/SoundName.h"

namespace wf {
namespace {

// The three switches start on, so a test only mentions the ones it turns off. They are read
// through callbacks that hold this fixture's address, which ties their lifetime to one test and
// makes the order of SetUp and TearDown matter.
class AudioControllerTest : public test::EngineTest {
  protected:
    // Points the engine at the real asset folder. Clips are looked up by name, and one that isn't
    // found plays nothing, so tests that count effects need actual files behind the names.
    EngineOptions Options() override {
        EngineOptions o;
        o.assetsDir = WF_ASSETS_DIR;
        return o;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // Each lambda captures this and reads the field when it is called, not now. That is why a
        // test can write sound = false in the middle without passing the settings again.
        AudioController::SetSettings(
            {[this] { return music; }, [this] { return sound; }, [this] { return haptic; }});
        audio = AudioController::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null controller.
        ASSERT_NE(audio, nullptr);
    }
    void TearDown() override {
        // The settings are set through a static call, while the callbacks point into this fixture.
        // They are replaced with empty ones before the base tears down, so nothing is left holding
        // the address of a destroyed fixture.
        AudioController::SetSettings({});
        EngineTest::TearDown();
    }
    // Needs a running engine, since Audio::Current() is dereferenced. The cast is to a reference,
    // so any other kind of backend throws std::bad_cast instead of giving a null pointer.
    SilentAudioBackend& Backend() { return dynamic_cast<SilentAudioBackend&>(Audio::Current()->backend()); }
    size_t Count(AudioRequest r) { return Backend().EventsOf(r).size(); }

    bool music = true, sound = true, haptic = true;
    AudioController* audio = nullptr;
};

TEST_F(AudioControllerTest, SwitchesOffSilenceTheirKind) {
    music = sound = haptic = false;
    audio->PlayBgMusic(SoundName::MainMenu);
    // The forced start skips the fade, not the switch: with music off it has to stay as quiet as
    // the ordinary one.
    audio->ForcePlayBgMusic(SoundName::bgHouse);
    audio->PlaySFX(SoundName::Cut);
    audio->PlaySFX(SoundName::Rain, 1, true);
    audio->InitHaptic();
    audio->HeavyHaptic();
    audio->PlayHaptic(HapticTypes::Success);
    // Lets a second pass so that a start put off to a later frame would show up in the events too.
    RunSeconds(1);
    EXPECT_TRUE(Backend().Events().empty());
    // Two outcomes are accepted: no logged errors at all, or exactly this one message.
    EXPECT_TRUE(errors.empty() || errors == std::vector<std::string>{"Play music BG"});
}

// The switch blocks new sounds but must not block stopping. If StopSFX returned early with sound
// off, a loop begun earlier would go on with no way to end it.
TEST_F(AudioControllerTest, StopSfxStillStopsARunningLoopWithSoundOff) {
    audio->PlaySFX(SoundName::Rain, 1, true);
    ASSERT_TRUE(Backend().LoopPlaying());
    audio->PlaySFX(SoundName::Rain, 1, true);  // already looping: no restart
    EXPECT_EQ(Count(AudioRequest::Loop), 1u);
    sound = false;
    audio->StopSFX();
    EXPECT_FALSE(Backend().LoopPlaying());
}

// Traced with the 0.5 s guard: 0.0 is heard and guards until 0.5; 0.3 is blocked but moves the end
// to 0.8; 0.6 is blocked and moves it to 1.1; 1.2 is past that and heard; 1.3 is blocked again. If
// only heard requests restarted the guard, the one at 0.6 would be heard.
TEST_F(AudioControllerTest, RepeatGuardLetsOneThroughAndRestartsOnEveryRequest) {
    // Requests at these times with a 0.5 s guard; each one restarts the guard.
    struct Case {
        float at;
        bool heard;
    };
    const std::vector<Case> cases = {{0.0f, true}, {0.3f, false}, {0.6f, false}, {1.2f, true}, {1.3f, false}};
    float now = 0;
    for (auto [at, heard] : cases) {
        // RunSeconds takes a duration while the table holds absolute times, so the step is the
        // difference from the previous case: 0, 0.3, 0.3, 0.6 and 0.1 seconds.
        RunSeconds(at - now);
        now = at;
        // Events pile up over the whole loop, so each case is judged by the growth from this
        // count: one for heard, none for blocked.
        const size_t before = Count(AudioRequest::Effect);
        audio->PlaySFX(SoundName::Cut, 1, false, 0.5f);
        EXPECT_EQ(Count(AudioRequest::Effect) - before, heard ? 1u : 0u) << "at " << at;
    }
    // Without a delay there is no guard: every request is heard, overlapping.
    for (int i = 0; i < 3; ++i) audio->PlaySFX(SoundName::Bonk);
    // Five is the two guarded requests that got through, at 0.0 and 1.2, plus the three unguarded
    // ones.
    EXPECT_EQ(Backend().EventsOf(AudioRequest::Effect).size(), 5u);
}

TEST_F(AudioControllerTest, SameTrackKeepsPlayingAndAnotherSwapsWithFades) {
    audio->PlayBgMusic(SoundName::MainMenu);
    EXPECT_FLOAT_EQ(Backend().MusicVolume(), 0.0f);  // starts silent, fades in over 0.5 s
    // Slightly more than the 0.5 s fade, so the check doesn't hang on the exact frame where the
    // fade ends.
    RunSeconds(0.55f);
    EXPECT_FLOAT_EQ(Backend().MusicVolume(), 1.0f);

    // Asking for the track that is already on must neither send a second PlayMusic request nor dip
    // the volume, hence both checks after 0.3 s, when a restarted fade would still be below 1.
    audio->PlayBgMusic(SoundName::MainMenu);
    RunSeconds(0.3f);
    EXPECT_EQ(Count(AudioRequest::PlayMusic), 1u);
    EXPECT_FLOAT_EQ(Backend().MusicVolume(), 1.0f);

    audio->PlayBgMusic(SoundName::bgHouse, 0.8f);
    RunSeconds(0.5f);  // half way through the 1 s fade-out: the old track is still on, quieter
    EXPECT_EQ(Backend().MusicClip(), SoundName::MainMenu);
    // The bounds are wide on purpose: they show that a fade is under way without fixing its curve
    // or the frame step.
    EXPECT_GT(Backend().MusicVolume(), 0.05f);
    EXPECT_LT(Backend().MusicVolume(), 0.95f);
    // 1.05 s after the swap request the 1 s fade-out is over and the new track is only about 0.05
    // s into its 0.2 s fade-in, so its volume is still under the requested 0.8.
    RunSeconds(0.55f);  // the old one has stopped and the new one fades in over 0.2 s
    EXPECT_EQ(Backend().MusicClip(), SoundName::bgHouse);
    EXPECT_TRUE(Backend().MusicPlaying());
    EXPECT_LT(Backend().MusicVolume(), 0.8f);
    // About 0.27 s of fade-in has now passed, more than the 0.2 s needed, so the volume sits
    // exactly at its target.
    RunSeconds(0.22f);
    EXPECT_FLOAT_EQ(Backend().MusicVolume(), 0.8f);
    // One request for MainMenu and one for bgHouse; the repeated MainMenu added none.
    EXPECT_EQ(Count(AudioRequest::PlayMusic), 2u);

    // No frame runs between the call and the check: this change applies at once, without a fade.
    audio->ChangeVolumeBg(0.2f);
    EXPECT_FLOAT_EQ(Backend().MusicVolume(), 0.2f);
}

TEST_F(AudioControllerTest, StopCallsBackAfterTheFadeOrAtOnce) {
    int calls = 0;
    audio->StopBgMusic([&] { ++calls; });
    EXPECT_EQ(calls, 1) << "nothing playing: called back at once";
    audio->ForcePlayBgMusic(SoundName::bgRainPark);
    // A forced start is at full volume straight away, unlike the ordinary start, which begins at
    // 0.
    EXPECT_FLOAT_EQ(Backend().MusicVolume(), 1.0f);
    audio->StopBgMusic([&] { ++calls; });
    // The fade-out lasts 1 s. At 0.9 s the count is still 1, from the first stop; at 1.05 s the
    // second callback has run and the music is off.
    RunSeconds(0.9f);
    EXPECT_EQ(calls, 1);
    RunSeconds(0.15f);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Backend().MusicPlaying());
}

TEST_F(AudioControllerTest, AdvertPauseAndResume) {
    audio->ForcePlayBgMusic(SoundName::MainMenu);
    audio->ForcePauseBgMusic();
    EXPECT_TRUE(Backend().MusicPaused());
    audio->ResumeBgMusic();
    EXPECT_TRUE(Backend().MusicPlaying());
    // After a full stop there is nothing paused to continue, so the resumes below have to start
    // the remembered track again.
    audio->ForceStopBgMusic();
    EXPECT_FALSE(Backend().MusicPlaying());
    // With music off, resume does nothing, but the track is not forgotten: switching music back on
    // and resuming brings MainMenu back.
    music = false;
    audio->ResumeBgMusic();
    EXPECT_FALSE(Backend().MusicPlaying());
    music = true;
    audio->ResumeBgMusic();
    EXPECT_TRUE(Backend().MusicPlaying());
    EXPECT_EQ(Backend().MusicClip(), SoundName::MainMenu);
}

TEST_F(AudioControllerTest, MissingClipLogsAndPlaysNothing) {
    audio->PlaySFX("No_such_clip");
    audio->PlayBgMusic("bgm_None");
    EXPECT_TRUE(Backend().EventsOf(AudioRequest::Effect).empty());
    EXPECT_TRUE(Backend().EventsOf(AudioRequest::PlayMusic).empty());
    EXPECT_FALSE(Backend().MusicPlaying());
    // Fatal, because the two entries are indexed next. They come in call order, one per missing
    // clip.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "GetAudioClip not found:: No_such_clip");
    EXPECT_EQ(errors[1], "GetAudioClip not found:: bgm_None");
}

TEST_F(AudioControllerTest, VibrationKindsMapToTheirPulses) {
    struct Case {
        HapticTypes type;
        const char* name;
        size_t pulses;
    };
    for (auto [type, name, pulses] : std::vector<Case>{{HapticTypes::Selection, "selection", 1},
                                                       {HapticTypes::Success, "success", 3},
                                                       {HapticTypes::Warning, "warning", 3},
                                                       {HapticTypes::Failure, "failure", 5},
                                                       {HapticTypes::LightImpact, "light impact", 1},
                                                       {HapticTypes::MediumImpact, "medium impact", 1},
                                                       {HapticTypes::HeavyImpact, "heavy impact", 1}}) {
        // Drops the previous kind's record, so the single vibration checked below belongs to this
        // case.
        Backend().ClearEvents();
        audio->PlayHaptic(type);
        // Fatal, because element 0 is read on the following lines.
        ASSERT_EQ(Backend().Vibrations().size(), 1u) << name;
        EXPECT_EQ(Backend().Vibrations()[0].name, name);
        EXPECT_EQ(Backend().Vibrations()[0].pulses.size(), pulses) << name;
    }
    Backend().ClearEvents();
    audio->PlayHaptic(HapticTypes::None);
    EXPECT_TRUE(Backend().Vibrations().empty());

    // The shortcuts are the impact kinds, each heavier than the last; start-up gives a medium one.
    audio->LightHaptic();
    audio->MediumHaptic();
    audio->HeavyHaptic();
    audio->InitHaptic();
    // Indexes follow the call order: 0 light, 1 medium, 2 heavy, 3 the start-up one. The strength
    // is compared only between neighbours, so the values can be retuned as long as they keep
    // rising.
    auto& v = Backend().Vibrations();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[1].name, "medium impact");
    EXPECT_EQ(v[3].name, "medium impact");
    EXPECT_LT(v[0].pulses[0].lowFrequency, v[1].pulses[0].lowFrequency);
    EXPECT_LT(v[1].pulses[0].lowFrequency, v[2].pulses[0].lowFrequency);
}

// Every name the game plays, as it builds them: the named clips, the map music for each map
// state, and the numbered bark and miaow (the number drawn is always 0).
TEST(GameSounds, EveryClipTheGameNamesIsAnAudibleFile) {
    std::vector<std::string> names = {SoundName::Rain,
                                      SoundName::bgRainPark,
                                      SoundName::bgHouse,
                                      SoundName::bgRainJungle,
                                      SoundName::bgRainDarkAlley,
                                      SoundName::IsWin,
                                      SoundName::Lose,
                                      SoundName::Alkali,
                                      SoundName::Dog_hurt,
                                      SoundName::Cat_hurt,
                                      SoundName::Boss_dog,
                                      SoundName::Bonk,
                                      SoundName::Cut,
                                      SoundName::Cut_metal,
                                      SoundName::Combat_DogvsCat,
                                      SoundName::Combat_BobvsDog,
                                      SoundName::Combat_BossvsCat,
                                      SoundName::Stuned,
                                      SoundName::Nhom_nhom,
                                      SoundName::Target,
                                      SoundName::Chain,
                                      SoundName::BtnPress,
                                      SoundName::Broken_glass,
                                      SoundName::MainMenu,
                                      SoundName::Out_of_time,
                                      SoundName::tick_clock,
                                      SoundName::Bat_catch_Cat,
                                      SoundName::Bat_catch_Dog,
                                      SoundName::Parrot_coming,
                                      SoundName::Water_become_ice,
                                      SoundName::Fall_into_water_1,
                                      SoundName::Fall_into_water_2,
                                      SoundName::Fall_into_water_3,
                                      SoundName::Wing_cat,
                                      SoundName::Bullet_cat,
                                      SoundName::Solid_sneak_cat,
                                      SoundName::Rocket_cat,
                                      SoundName::Bat_cat,
                                      SoundName::Guitar_cat,
                                      SoundName::Dance_cat,
                                      SoundName::Shark_cat,
                                      SoundName::Alien_cat,
                                      SoundName::Crying_cat,
                                      SoundName::Lock_cage};
    for (const char* state : {"Park", "House", "DarkAlley", "Jungle", "Winter", "Drain"})
        names.push_back(Str(SoundName::MenuBg, state));
    names.push_back(Str(SoundName::Bark, 0));
    names.push_back(Str(SoundName::Miaow, 0));

    // This test has no engine fixture, so it sets the asset root itself before the first lookup.
    Resources::SetRoot(WF_ASSETS_DIR);
    for (const std::string& name : names) {
        auto clip = Audio::FindClip(name);
        // Fatal, as the clip is dereferenced next: a missing or unreadable file ends the test at
        // that name, while clips that are too short or too quiet are reported and the loop goes
        // on.
        ASSERT_TRUE(clip) << name << " has no file under Audio/";
        std::string error;
        auto wav = WavFile::Read(clip->file, &error);
        ASSERT_TRUE(wav) << error;
        // Samples of all channels are counted together, so the length divides by rate times
        // channels: 88,200 samples at 44,100 Hz in stereo last 1 second. The cast comes first, to
        // keep the fraction.
        const double seconds = static_cast<double>(wav->samples.size()) / (wav->sampleRate * wav->channels);
        EXPECT_GT(seconds, 0.05) << name;
        // Length alone would pass a file full of zeros; the root mean square level catches that.
        EXPECT_GT(WavFile::Rms(wav->samples), 0.03) << name << " is (nearly) silent";
        // Music and rain are picked out by name prefix, MainMenu by its full name. A new looping
        // clip with another prefix gets only the 0.05 s check unless it is added here.
        if (name.starts_with("bgm_") || name.starts_with("Rain_") || name == SoundName::MainMenu) {
            EXPECT_GE(seconds, 12.0) << name << " is too short to loop as music";
        }
    }
}

}  // namespace
}  // namespace wf
