// A diagram built into a sub-level map as the game builds it, then a few physics frames of play:
// whatever the diagram says must end as a built map or a content error, never a crash or a
// physics-engine assertion.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "FuzzQuiet.h"
#include "engine/core/Engine.h"
#include "tools/command/HeadlessMap.h"

namespace {
constexpr int kFrames = 30;  // half a second: pieces start to fall, ropes stretch, triggers meet
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The builder reads a file, as the game reads a level; the name gives it a plausible map id.
    const auto file = wf::fuzz::ScratchDir() / "Level1s0.drawio";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    wf::HeadlessMap map;
    if (!map.Build(file, true)) {
        if (map.error().empty()) __builtin_trap();  // a refusal must say why
        return 0;
    }
    map.engine().RunFrames(kFrames);
    return 0;
}
