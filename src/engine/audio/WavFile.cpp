/*
 * Encodes float samples as a 16-bit mono RIFF/WAVE file and decodes PCM or float WAVE files back
 * to floats. Writing builds the whole file in memory and puts it out in one go. Reading goes
 * through Open, which loads the bytes, walks the chunks and returns where the samples lie and how
 * they are coded; Check stops there, while Read decodes from the same buffer. Numbers are put
 * together byte by byte, lowest first, so the machine's own byte order doesn't matter.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace wf {
namespace {

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}
uint32_t GetU32(const std::string& s, size_t at) {
    uint32_t v = 0;
    // Without the cast to uint8_t, a char above 0x7f could sign-extend and overwrite the higher
    // bytes. The caller must make sure that four bytes exist from `at`.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}
uint16_t GetU16(const std::string& s, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}
// Lets a caller report and return in one statement; with a null error the text is dropped.
std::nullopt_t Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return std::nullopt;
}

}  // namespace

bool WavFile::WriteMono16(const std::filesystem::path& file, const std::vector<float>& samples,
                          int sampleRate, std::string* error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: three samples take 6 bytes, so 42 is stored
    // in a file of 50.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<uint32_t>(sampleRate));
    PutU32(out, static_cast<uint32_t>(sampleRate * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : samples) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767, where
        // 32768 would not fit an int16_t.
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        if (error) *error = Str("cannot write ", file.string());
        return false;
    }
    return true;
}

std::optional<WavFile::Layout> WavFile::Open(const std::filesystem::path& file, std::string& s, std::string* error) {
    std::ifstream f(file, std::ios::binary | std::ios::ate);
    if (!f) return Fail(error, Str("cannot open ", file.string()));
    // The stream was opened at its end, so tellg is the file size; a failure (-1) becomes 0
    // instead of a huge size.
    s.resize(static_cast<size_t>(std::max<std::streamoff>(0, f.tellg())));
    f.seekg(0);
    if (!f.read(s.data(), static_cast<std::streamsize>(s.size()))) return Fail(error, Str("cannot read ", file.string()));
    // The size test must come first: compare throws when its start lies past the end of the
    // string.
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        return Fail(error, Str(file.string(), " is not a WAVE file"));

    Layout l;
    for (size_t at = 12; at + 8 <= s.size();) {
        const std::string_view id(s.data() + at, 4);
        const size_t size = GetU32(s, at + 4);
        const size_t body = at + 8;
        // Subtracting can't wrap, since the loop condition keeps body within the file; body + size
        // might where size_t has 32 bits.
        if (size > s.size() - body)
            return Fail(error, Str(file.string(), ": chunk '", id, "' runs past the end"));
        if (id == "fmt ") {
            if (size < 16) return Fail(error, Str(file.string(), ": short fmt chunk"));
            l.format = GetU16(s, body);
            l.channels = GetU16(s, body + 2);
            l.rate = static_cast<int>(GetU32(s, body + 4));
            l.bits = GetU16(s, body + 14);
            // A chunk too short to hold the sub-format keeps 0xFFFE and is turned down below as
            // unsupported.
            if (l.format == 0xFFFE && size >= 26) l.format = GetU16(s, body + 24);  // extensible: the sub-format
        } else if (id == "data") {
            l.dataAt = body;
            l.dataSize = size;
        }
        // Chunks start at even offsets: a body at 20 with size 5 is followed by a pad byte, so the
        // next chunk is at 26.
        at = body + size + (size & 1);
    }
    if (l.channels <= 0 || l.rate <= 0) return Fail(error, Str(file.string(), ": no usable fmt chunk"));
    // 0 can stand for "none", as a chunk body never starts before byte 20. An empty data chunk
    // passes.
    if (l.dataAt == 0) return Fail(error, Str(file.string(), ": no data chunk"));
    const bool pcm = l.format == 1 && (l.bits == 8 || l.bits == 16 || l.bits == 24 || l.bits == 32);
    const bool flt = l.format == 3 && l.bits == 32;
    if (!pcm && !flt)
        return Fail(error, Str(file.string(), ": unsupported encoding ", l.format, "/", l.bits, " bits"));
    return l;
}

bool WavFile::Check(const std::filesystem::path& file, std::string* error) {
    std::string bytes;
    return Open(file, bytes, error).has_value();
}

std::optional<WavData> WavFile::Read(const std::filesystem::path& file, std::string* error) {
    std::string s;
    const auto layout = Open(file, s, error);
    if (!layout) return std::nullopt;
    const int rate = layout->rate, channels = layout->channels, bits = layout->bits;
    const size_t dataAt = layout->dataAt, dataSize = layout->dataSize;
    const bool flt = layout->format == 3;

    WavData wav;
    wav.sampleRate = rate;
    wav.channels = channels;
    const size_t width = static_cast<size_t>(bits / 8);
    // The division drops an incomplete last sample: 7 bytes at 16 bits give 3 samples.
    const size_t count = dataSize / width;
    wav.samples.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t p = dataAt + i * width;
        float v = 0;
        if (flt) {
            const uint32_t u = GetU32(s, p);
            std::memcpy(&v, &u, sizeof v);
        } else if (bits == 8) {
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -1.
            v = (static_cast<uint8_t>(s[p]) - 128) / 128.0f;
        } else if (bits == 16) {
            v = static_cast<int16_t>(GetU16(s, p)) / 32768.0f;
        } else if (bits == 24) {
            // Only the top byte is signed and so carries the sign: bytes 00 00 80 give -128 *
            // 65536 = -8388608, which becomes -1.
            int32_t x = static_cast<uint8_t>(s[p]) | (static_cast<uint8_t>(s[p + 1]) << 8) |
                        (static_cast<int8_t>(s[p + 2]) * 65536);
            v = static_cast<float>(x) / 8388608.0f;
        } else {
            v = static_cast<float>(static_cast<int32_t>(GetU32(s, p)) / 2147483648.0);
        }
        wav.samples.push_back(v);
    }
    return wav;
}

double WavFile::Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    // Summed in double so that small squares aren't lost in the total of a long clip.
    for (float s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace wf
