// A whole diagram file as the level builder receives it: any text must give a model or a clear
// error, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzQuiet.h"
#include "level/diagram/DiagramReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    wf::DiagramReadResult result = wf::DiagramReader::LoadDiagramWithContent(text, "fuzz.drawio");
    if (!result && result.Error.empty()) __builtin_trap();  // a refusal must say why
    return 0;
}
