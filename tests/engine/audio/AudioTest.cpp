/*
 * Checks sound playback, WAV storage and recipe synthesis. The engine-based tests work on a
 * temporary assets folder written while the engine options are built, then request clips through
 * the current Audio and inspect what its silent backend recorded. The device tests drive an SDL
 * backend directly or through separately created Audio objects, and skip when no driver opens. The
 * WAV, synth and event-history tests need no engine and build their own input.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <SDL.h>

#include "../../support/EngineTest.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Resources.h"

namespace wf {
namespace {
namespace fs = std::filesystem;

// An assets folder of our own: one good clip and one that is not a sound at all.
class AudioModuleTest : public test::EngineTest {
  protected:
    // The clips are written before the options are returned, so they are already on disk for
    // whoever reads assetsDir. The process id in the folder name keeps test processes running side
    // by side out of each other's files.
    EngineOptions Options() override {
        root_ = fs::temp_directory_path() / Str("wf_audio_test_", ::getpid());
        fs::create_directories(root_ / "Audio");
        // 2205 samples at 22050 per second make a clip of 0.1 seconds.
        std::vector<float> tone(2205);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(static_cast<float>(i) * 0.1f);
        EXPECT_TRUE(WavFile::WriteMono16(root_ / "Audio" / "Good.wav", tone, 22050));
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the text is on disk before anything looks for it.
        std::ofstream(root_ / "Audio" / "Broken.wav") << "not a sound";
        previousRoot_ = Resources::Root();
        EngineOptions o;
        o.assetsDir = root_;
        return o;
    }
    // The base teardown comes first, so the folder is deleted only after it has finished. The
    // resource root is static state that outlives the fixture, so it gets back the value saved in
    // Options.
    void TearDown() override {
        EngineTest::TearDown();
        Resources::SetRoot(previousRoot_);
        fs::remove_all(root_);
    }
    // Casting to a reference throws std::bad_cast if another kind of backend is installed, so a
    // wrong backend fails the test at once. An Audio must be current when this is called.
    SilentAudioBackend& Backend() { return dynamic_cast<SilentAudioBackend&>(Audio::Current()->backend()); }

    fs::path root_;
    fs::path previousRoot_;
};

TEST_F(AudioModuleTest, HeadlessEngineHasTheSilentBackend) {
    ASSERT_NE(Audio::Current(), nullptr);
    EXPECT_EQ(Audio::Current()->backend().Name(), "silent");
    const auto& clips = *Audio::Catalogue();
    // The size is asserted because the next lines index the list. Broken.wav is listed too: being
    // in the catalogue says nothing about whether a clip can be read. Names come without their
    // extension.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "Broken");
    EXPECT_EQ(clips[1].name, "Good");
}

TEST_F(AudioModuleTest, MissingOrUnreadableClipLogsOneErrorAndPlaysNothing) {
    struct Case {
        const char* name;
        const char* logged;
    };
    // The third name would lead to Good.wav if it were followed as a path from the Audio folder,
    // yet it must count as not found.
    for (auto [name, logged] : std::vector<Case>{{"Nowhere", "not found: 'Nowhere'"},
                                                 {"Broken", "'Broken' cannot be read"},
                                                 {"../Audio/Good", "not found"}}) {
        SCOPED_TRACE(name);
        // Both records are emptied for each case, so errors[0] and the event list below belong to
        // this name alone.
        errors.clear();
        Backend().ClearEvents();
        EXPECT_FALSE(Audio::Current()->PlayEffect(name));
        EXPECT_FALSE(Audio::Current()->PlayMusic(name));
        EXPECT_FALSE(Audio::Current()->PlayLoop(name));
        EXPECT_TRUE(Backend().Events().empty());
        EXPECT_FALSE(Backend().MusicPlaying());
        EXPECT_FALSE(Backend().LoopPlaying());
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find(logged), std::string::npos) << errors[0];
    }
    // A broken file is reported once, not on every request.
    errors.clear();
    // The loop above has already asked for this clip, so the error was logged there and this
    // request must stay quiet.
    Audio::Current()->PlayEffect("Broken");
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioModuleTest, SilentBackendKeepsTheStateADeviceWouldHave) {
    Audio& audio = *Audio::Current();
    ASSERT_TRUE(audio.PlayMusic("Good", 0.5f));
    EXPECT_TRUE(Backend().MusicPlaying());
    EXPECT_EQ(Backend().MusicClip(), "Good");
    Backend().PauseMusic();
    EXPECT_TRUE(Backend().MusicPaused());
    EXPECT_FALSE(Backend().MusicPlaying());
    Backend().ResumeMusic();
    EXPECT_TRUE(Backend().MusicPlaying());
    Backend().StopMusic();
    Backend().ResumeMusic();  // a stopped track starts again
    EXPECT_TRUE(Backend().MusicPlaying());

    ASSERT_TRUE(audio.PlayLoop("Good", 0.7f));
    EXPECT_TRUE(Backend().LoopPlaying());
    Backend().StopLoop();
    EXPECT_FALSE(Backend().LoopPlaying());

    ASSERT_TRUE(audio.PlayEffect("Good", 0.3f));
    ASSERT_TRUE(audio.PlayEffect("Good", 0.6f));
    // The music and loop requests above went to the same backend, so the effects are picked out by
    // kind. Playing one clip twice gives two events in request order, so shots[1] holds 0.6.
    auto shots = Backend().EventsOf(AudioRequest::Effect);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_FLOAT_EQ(shots[1].value, 0.6f);
}

TEST(WavFile, WritesAndReadsBackMono16) {
    const fs::path file = fs::temp_directory_path() / Str("wf_wav_", ::getpid(), ".wav");
    // The last value lies outside the range on purpose: 2.0 must come back as 1.0, which is why
    // the comparison below clamps what it expects.
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f};
    ASSERT_TRUE(WavFile::WriteMono16(file, samples, 22050));
    auto wav = WavFile::Read(file);
    // Removed before the assertions that follow, since a failing ASSERT returns at once and would
    // leave the file behind.
    fs::remove(file);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->channels, 1);
    ASSERT_EQ(wav->samples.size(), samples.size());
    // The tolerance of 1/16000 is about two steps of a 16-bit sample, which leaves room for
    // rounding.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_NEAR(wav->samples[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 16000) << i;
}

TEST(SoundSynth, RendersARecipeToItsLengthAndPeak) {
    const auto recipe = nlohmann::json::parse(R"({ "length": 0.5, "peak": 0.6, "layers": [
        { "wave": "saw", "freq": [800, 200], "env": [0.01, 0.3, 0, 0.1], "filter": { "type": "lowpass", "cutoff": 3000 } },
        { "wave": "noise", "at": 0.2, "gain": 0.2 } ] })");
    std::vector<std::string> errors;
    const SoundSynth synth(22050);
    const auto a = synth.Render(recipe, {}, errors);
    EXPECT_TRUE(errors.empty());
    // 0.5 seconds at 22050 samples per second gives 11025.
    ASSERT_EQ(a.size(), 11025u);
    float peak = 0;
    for (float s : a) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.6f, 1e-4);
    // A single spike could satisfy the peak check; the RMS shows that there is sound across the
    // clip.
    EXPECT_GT(WavFile::Rms(a), 0.05);
    // The recipe has a noise layer and the same synth object is used twice, so neither the noise
    // nor anything kept from the first render may alter the second.
    EXPECT_EQ(a, synth.Render(recipe, {}, errors)) << "a recipe renders the same every time";
}

TEST(SoundSynth, LoopsWrapTheirTailsSoTheSeamIsSmooth) {
    // A long note that rings past the end: in a loop, its tail reappears at the start.
    const auto recipe = nlohmann::json::parse(R"({ "length": 1.0, "loop": true, "layers": [
        { "wave": "sine", "freq": 220, "at": 0.8, "dur": 0.1, "env": [0.01, 0.1, 0.8, 0.5] } ] })");
    std::vector<std::string> errors;
    const auto s = SoundSynth(22050).Render(recipe, {}, errors);
    ASSERT_EQ(s.size(), 22050u);
    // The layer starts at 0.8 seconds, which is sample 17640, so sound at samples 200 to 400 can
    // only be the tail carried round. The size above stays at one second because the tail is
    // folded in, not appended.
    EXPECT_GT(std::abs(s[200]) + std::abs(s[300]) + std::abs(s[400]), 0.05f);
    // In a loop the last sample is followed by the first, so a large step between them would be
    // heard as a click.
    EXPECT_LT(std::abs(s.front() - s.back()), 0.1f);
}

TEST(SoundSynth, ReportsMistakesWithTheirPlace) {
    const auto recipe = nlohmann::json::parse(R"({ "length": 0.2, "layers": [
        { "wave": "sine" }, { "wave": "kazoo", "gian": 1 }, { "use": "nobody" }, { "notes": "H9 C4" } ] })");
    std::vector<std::string> errors;
    const auto s = SoundSynth(22050).Render(recipe, {}, errors);
    // Searches all collected messages for a fragment, so the checks depend neither on their order
    // nor on the text around it.
    auto has = [&](const std::string& part) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](auto& e) { return e.find(part) != std::string::npos; });
    };
    // Places count layers from zero, so /layers/1 is the second one. It yields two messages: an
    // unknown wave does not stop its fields from being checked.
    EXPECT_TRUE(has("/layers/1/wave: unknown wave 'kazoo'"));
    EXPECT_TRUE(has("/layers/1: unknown field 'gian'"));
    EXPECT_TRUE(has("/layers/2/use: no instrument named 'nobody'"));
    EXPECT_TRUE(has("/layers/3/notes: 'H9' is not a note"));
    EXPECT_EQ(s.size(), 4410u) << "the sound parts still render";
}

}  // namespace
}  // namespace wf

namespace wf {
namespace {

// The device backend on SDL's dummy driver (set for every test): it opens, plays real files and
// refuses broken ones the same way the silent one does.
TEST_F(AudioModuleTest, DeviceBackendPlaysClipsOnTheDummyDriver) {
    auto device = SdlAudioBackend::Open();
    if (!device) GTEST_SKIP() << "no audio driver here";
    // The clips come from the running engine's catalogue, while the device is called directly and
    // the engine keeps its silent backend.
    auto good = Audio::FindClip("Good");
    auto broken = Audio::FindClip("Broken");
    ASSERT_TRUE(good && broken);

    EXPECT_TRUE(device->PlayMusic(*good, 0.1f));
    EXPECT_TRUE(device->MusicPlaying());
    EXPECT_EQ(device->MusicClip(), "Good");
    device->PauseMusic();
    EXPECT_TRUE(device->MusicPaused());
    device->ResumeMusic();
    EXPECT_TRUE(device->MusicPlaying());
    EXPECT_TRUE(device->PlayLoop(*good, 0.5f));
    EXPECT_TRUE(device->LoopPlaying());
    EXPECT_TRUE(device->PlayEffect(*good));
    EXPECT_TRUE(device->PlayEffect(*good));
    device->StopLoop();
    EXPECT_FALSE(device->LoopPlaying());
    device->StopMusic();
    EXPECT_FALSE(device->MusicPlaying());

    errors.clear();
    EXPECT_FALSE(device->PlayEffect(*broken));
    EXPECT_FALSE(device->PlayEffect(*broken));
    // Counted before the music request, so it covers just the two effect requests: the second
    // refusal adds no message.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(device->PlayMusic(*broken));
    EXPECT_FALSE(device->MusicPlaying());
}

// With a window the device opens beside the first frames; whoever asks for the backend first
// waits for it, so what they set reaches the device. A device replaced while still opening is
// closed, and every way leaves SDL's sound subsystem as it found it.
TEST_F(AudioModuleTest, WindowedAudioOpensTheDeviceOffTheMainThread) {
    if (!SdlAudioBackend::Open()) GTEST_SKIP() << "no audio driver here";
    // The device opened as a probe above is a temporary that ends with the condition, so this
    // state is read after it. Each block below then destroys its Audio at the closing brace,
    // before the final comparison.
    const Uint32 before = SDL_WasInit(SDL_INIT_AUDIO);
    EngineOptions windowed;
    windowed.headless = false;
    {
        auto audio = Audio::CreateFor(windowed);  // asked before any frame: opens at once
        EXPECT_EQ(audio->backend().Name(), "SDL2_mixer");
    }
    {
        auto audio = Audio::CreateFor(windowed);
        audio->BeginFrame();
        audio->BeginFrame();  // the opening starts with the second frame
        // This call comes right after the opening began, so the volume must land on the real
        // device and not on something swapped out later.
        audio->backend().SetMusicVolume(0.25f);
        EXPECT_EQ(audio->backend().Name(), "SDL2_mixer");
        EXPECT_FLOAT_EQ(audio->backend().MusicVolume(), 0.25f);
        audio->AfterRoutines();
    }
    {
        auto audio = Audio::CreateFor(windowed);
        audio->BeginFrame();
        audio->BeginFrame();
        audio->SetBackend(std::make_unique<SilentAudioBackend>());
        EXPECT_EQ(audio->backend().Name(), "silent");
    }
    {
        auto audio = Audio::CreateFor(windowed);
        audio->BeginFrame();
        // Nobody asks for the backend here, so destroying the Audio has to deal with the
        // unfinished opening by itself.
        audio->BeginFrame();  // the program ends while the device opens
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), before);
}

// A headless game asks the silent backend for sounds all the while it runs: what it records for
// tests is bounded, newest kept, so an hours-long run does not grow.
TEST(SilentAudioBackend, KeepsTheLatestRequestsOnly) {
    SilentAudioBackend backend;
    const size_t asked = 5 * SilentAudioBackend::KeptEvents + 3;
    // Each volume doubles as a serial number, so the events show which requests were kept.
    for (size_t i = 0; i < asked; ++i) backend.SetMusicVolume(static_cast<float>(i));
    // The size may lie anywhere from KeptEvents to twice that, which lets the backend drop old
    // events in batches instead of one per request.
    EXPECT_GE(backend.Events().size(), SilentAudioBackend::KeptEvents);
    EXPECT_LE(backend.Events().size(), 2 * SilentAudioBackend::KeptEvents);
    EXPECT_EQ(backend.Events().back().value, static_cast<float>(asked - 1));
    // Neighbours must differ by exactly 1, so a gap, repeat or swap fails. Floats hold whole
    // numbers exactly up to 2^24, so the equality works while asked stays below that.
    for (size_t i = 1; i < backend.Events().size(); ++i)
        ASSERT_EQ(backend.Events()[i].value, backend.Events()[i - 1].value + 1) << "in order, none missing";
}

}  // namespace
}  // namespace wf
