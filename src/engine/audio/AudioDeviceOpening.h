#pragma once
// Opens the sound device on a worker thread. Opening it can take a tenth of a second and more
// (a sound server that is not running, ALSA trying every card in turn), which would otherwise
// hold up the first frame. Only the mixer's opening runs on the worker: SDL's sound subsystem is
// started before it on the calling (main) thread, and the backend is made there once it is done.

#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace wf {

class AudioDeviceOpening {
  public:
    // Starts SDL's sound subsystem here and the device's opening on a worker. nullptr (and a
    // warning) when the subsystem does not start. Call it once SDL's other subsystems are up (the
    // window made): the worker must not meet another thread starting one.
    static std::unique_ptr<AudioDeviceOpening> Start();
    // Waits for the worker; a device nobody took is closed.
    ~AudioDeviceOpening();
    AudioDeviceOpening(const AudioDeviceOpening&) = delete;
    AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

    // True once the worker has finished (without waiting for it).
    bool Done() const;
    // Waits for the worker: the device's backend, or nullptr (and the warning) when no device
    // opened. Once; later calls answer nullptr.
    std::unique_ptr<AudioBackend> Take();

  private:
    AudioDeviceOpening() = default;
    std::future<std::string> opened_;  // why the device did not open; empty when it did
};

}  // namespace wf
