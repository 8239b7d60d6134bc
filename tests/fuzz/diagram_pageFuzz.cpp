// A compressed diagram page: the input is the raw DEFLATE stream, which is wrapped in Base64 and a
// page element as draw.io saves it, so the search works on what the inflater and the URL-decoder
// see rather than on Base64 text that mostly fails to decode.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzQuiet.h"
#include "level/diagram/DiagramReader.h"

namespace {

std::string Base64(const uint8_t* data, size_t size) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        uint32_t n = uint32_t(data[i]) << 16;
        if (i + 1 < size) n |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < size) n |= data[i + 2];
        out += kDigits[(n >> 18) & 63];
        out += kDigits[(n >> 12) & 63];
        out += i + 1 < size ? kDigits[(n >> 6) & 63] : '=';
        out += i + 2 < size ? kDigits[n & 63] : '=';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wf::fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string page = Base64(data, size);
    (void)wf::DiagramReader::InflatePage(page);
    std::string file = "<mxfile><diagram id=\"p\" name=\"Page-1\">" + page + "</diagram></mxfile>";
    wf::DiagramReadResult result = wf::DiagramReader::LoadDiagramWithContent(file, "fuzz.drawio");
    if (!result && result.Error.empty()) __builtin_trap();  // a refusal must say why
    return 0;
}
