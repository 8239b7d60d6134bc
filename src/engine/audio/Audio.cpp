/*
 * Finds clips by name under the assets folder and keeps one backend, which starts silent and may
 * be swapped for a real device. BeginFrame starts the device's opening, AfterRoutines adopts the
 * device once it is ready, and Settle does the swap for both that path and callers of backend().
 * The flag deviceWanted_ and the pointer opening_ carry the state between them: the flag is
 * cleared as soon as the matter is decided, so the swap happens at most once.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioDeviceOpening.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace wf {
namespace {
constexpr std::string_view kFolder = "Audio/";
// The order matters: FindClip returns the first match, so .wav wins over .ogg.
constexpr std::string_view kExtensions[] = {".wav", ".ogg"};
}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<SilentAudioBackend>();
}

// Defined here because the header only declares AudioDeviceOpening, and destroying the unique_ptr
// to it needs the full type.
Audio::~Audio() = default;

std::unique_ptr<Audio> Audio::CreateFor(const EngineOptions& options) {
    // The null backend becomes the silent one in the constructor, so there is a backend to call
    // before any device is open.
    auto audio = std::make_unique<Audio>(nullptr);
    audio->deviceWanted_ = !options.headless;
    return audio;
}

Audio* Audio::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetModule<Audio>() : nullptr;
}

AudioBackend& Audio::backend() const {
    Settle();
    return *backend_;
}

// Const because backend() is, hence the mutable members. If no opening can be started, or it
// yields no device, the silent backend stays and no further attempt is made.
void Audio::Settle() const {
    if (!deviceWanted_) return;
    deviceWanted_ = false;
    if (!opening_) opening_ = AudioDeviceOpening::Start();
    if (!opening_) return;
    if (auto device = opening_->Take()) backend_ = std::move(device);
    opening_.reset();
}

void Audio::BeginFrame() {
    // From the second frame on: by then the window has started SDL's video side (the game opens it
    // at the end of the first frame), so the worker meets no other subsystem starting.
    if (framesBegun_ < 2) ++framesBegun_;
    if (deviceWanted_ && !opening_ && framesBegun_ >= 2) {
        opening_ = AudioDeviceOpening::Start();
        // Gives up for good; otherwise each later frame would try again.
        if (!opening_) deviceWanted_ = false;
    }
}

void Audio::AfterRoutines() {
    // Asking Done first keeps the frame from blocking in Settle while the device is still opening.
    if (opening_ && opening_->Done()) Settle();
    backend_->Update();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Without this a later Settle would replace the backend given here with the device.
    deviceWanted_ = false;
    opening_.reset();
    backend_.reset();  // the device closes before another one opens
    backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

std::optional<AudioClip> Audio::FindClip(std::string_view name) {
    if (name.empty()) return std::nullopt;
    const std::string path = Str(kFolder, name);
    for (std::string_view ext : kExtensions)
        if (auto file = Resources::Resolve(Str(path, ext))) return AudioClip{std::string(name), *file};
    return std::nullopt;
}

std::shared_ptr<const std::vector<AudioClip>> Audio::Catalogue() {
    // The folder is listed once per assets folder and process: the game does not add sounds while it runs.
    static uint64_t listedGeneration = ~uint64_t{0};
    // A new folder gets a new list instead of a change to the old one, so holders of the earlier
    // pointer keep valid data.
    static std::shared_ptr<const std::vector<AudioClip>> listed;
    if (listedGeneration != Resources::RootGeneration()) {
        listed = std::make_shared<const std::vector<AudioClip>>(ListFolder());
        listedGeneration = Resources::RootGeneration();
    }
    return listed;
}

// Errors go to ec instead of being thrown, so a missing folder gives an empty list. Extensions are
// compared exactly: a file ending in .WAV is left out.
std::vector<AudioClip> Audio::ListFolder() {
    std::vector<AudioClip> clips;
    std::error_code ec;
    const std::filesystem::path folder = Resources::Root() / "Audio";
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const auto ext = it->path().extension().string();
        if (std::find(std::begin(kExtensions), std::end(kExtensions), ext) == std::end(kExtensions)) continue;
        clips.push_back({it->path().stem().string(), it->path()});
    }
    // A name present as both .wav and .ogg keeps the .wav, as FindClip does.
    auto notWav = [](const AudioClip& c) { return c.file.extension() != ".wav"; };
    // False sorts before true, so Cut.ogg, Cut.wav and Bonk.wav become Bonk.wav, Cut.wav, Cut.ogg;
    // unique then keeps the first of each name and drops Cut.ogg.
    std::sort(clips.begin(), clips.end(), [&](const AudioClip& a, const AudioClip& b) {
        if (int order = a.name.compare(b.name); order != 0) return order < 0;
        return notWav(a) < notWav(b);
    });
    clips.erase(std::unique(clips.begin(), clips.end(),
                            [](const AudioClip& a, const AudioClip& b) { return a.name == b.name; }),
                clips.end());
    return clips;
}

std::optional<AudioClip> Audio::FindOrReport(std::string_view name) const {
    auto clip = FindClip(name);
    if (!clip)
        Log::Error(Str("Audio clip not found: '", name, "' (looked for ", kFolder, name, ".wav under ",
                       Resources::Root().string(), ")"));
    return clip;
}

bool Audio::PlayMusic(std::string_view name, float fadeInSeconds) {
    auto clip = FindOrReport(name);
    return clip && backend_->PlayMusic(*clip, fadeInSeconds);
}

bool Audio::PlayEffect(std::string_view name, float volume) {
    auto clip = FindOrReport(name);
    return clip && backend_->PlayEffect(*clip, volume);
}

bool Audio::PlayLoop(std::string_view name, float volume) {
    auto clip = FindOrReport(name);
    return clip && backend_->PlayLoop(*clip, volume);
}

}  // namespace wf
