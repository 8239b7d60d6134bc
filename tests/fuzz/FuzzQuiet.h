#pragma once
// Process set-up shared by the fuzz programs: log lines are dropped (bad input is expected to
// log, and writing millions of lines only slows the search), and the player's data goes to a
// scratch folder of this process, never to a real player's.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace wf::fuzz {

inline std::filesystem::path ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("wf-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Call once from LLVMFuzzerInitialize.
inline void Quiet() {
    Log::SetEchoToStderr(false);
    Log::SetEnabled(false);
    Paths::SetDataDir(ScratchDir() / "data");
}

}  // namespace wf::fuzz
