#pragma once
// The engine's sound service: holds the current backend (the device when windowed, the silent one
// headless) and finds clips by name under the assets folder's "Audio/". With a window the device
// opens on a worker thread from the second frame on (AudioDeviceOpening), so the splash does not
// wait for it; whoever asks for the backend before it is open waits for it, so nothing played early
// is lost or goes to the silent backend.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/EngineModule.h"

namespace wf {

struct EngineOptions;
class AudioDeviceOpening;

class Audio final : public EngineModule {
  public:
    explicit Audio(std::unique_ptr<AudioBackend> backend);
    ~Audio() override;
    // The device backend when windowed and a device opens, else the silent one.
    static std::unique_ptr<Audio> CreateFor(const EngineOptions& options);
    // The running engine's audio, or nullptr when there is no engine or it has none.
    static Audio* Current();

    // Waits for a device still opening.
    AudioBackend& backend() const;
    // Replaces the backend (what was playing on the old one stops with it; a device still opening
    // is closed).
    void SetBackend(std::unique_ptr<AudioBackend> backend);

    // The clip file "Audio/<name>.wav" (or ".ogg"); nullopt when there is none. Logs nothing.
    static std::optional<AudioClip> FindClip(std::string_view name);
    // Every clip under "Audio/", sorted by name. Listed once per assets folder; a holder keeps the
    // list it got when the folder changes.
    static std::shared_ptr<const std::vector<AudioClip>> Catalogue();

    // By name: a missing or unreadable clip writes one error line naming it and plays nothing.
    bool PlayMusic(std::string_view name, float fadeInSeconds = 0);
    bool PlayEffect(std::string_view name, float volume = 1);
    bool PlayLoop(std::string_view name, float volume = 1);

    void BeginFrame() override;
    void AfterRoutines() override;

  private:
    // Takes the device once it is wanted, waiting for its opening (started here if need be).
    void Settle() const;
    static std::vector<AudioClip> ListFolder();
    std::optional<AudioClip> FindOrReport(std::string_view name) const;
    mutable std::unique_ptr<AudioBackend> backend_;
    mutable bool deviceWanted_ = false;  // windowed: the device replaces the silent backend
    mutable std::unique_ptr<AudioDeviceOpening> opening_;
    int framesBegun_ = 0;  // counted up to 2
};

}  // namespace wf
