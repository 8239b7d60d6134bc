// The input script of `whiskerfall --input`: any text is read as a script or refused with the
// line that is wrong, and a script that reads is queued on the scripted input source.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    wf::InputScript script;
    if (!script.Parse(text)) {
        if (!script.error() || script.error()->message.empty()) __builtin_trap();  // a refusal must say why
        return 0;
    }
    wf::ScriptedInput input;
    script.PlayInto(input, 1.0f / 60.0f);
    return 0;
}
