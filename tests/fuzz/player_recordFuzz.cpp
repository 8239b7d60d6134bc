// The stored player record: any stored text, plain or as the encrypted form, reads as a record
// (or is refused with the reason), and a record that read is written and read back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "framework/storage/Encryption.h"
#include "player/UserData.h"

namespace {

void ReadRecord(std::string_view text) {
    auto parsed = wf::StorageDataBase::Parse<wf::UserData>(text);
    if (!parsed.record) {
        if (parsed.error.empty()) __builtin_trap();  // a refusal must say why
        return;
    }
    // What the game writes back must read again.
    std::string stored = parsed.record->ToJSonString();
    if (!wf::StorageDataBase::Parse<wf::UserData>(stored).record) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadRecord(text);
    std::string plain = wf::Encryption::Decrypt(text, "fuzz-key");
    if (!plain.empty()) ReadRecord(plain);
    return 0;
}
