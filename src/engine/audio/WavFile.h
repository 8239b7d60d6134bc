#pragma once
// Reading and writing RIFF/WAVE files: what the sound generator writes and what tests listen to.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wf {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1]
};

class WavFile {
  public:
    // Where the samples are and how they are encoded.
    struct Layout {
        int format = 0, channels = 0, rate = 0, bits = 0;
        size_t dataAt = 0, dataSize = 0;
    };

    // Writes mono 16-bit PCM; samples are clamped to [-1, 1]. False (and error set) on failure.
    static bool WriteMono16(const std::filesystem::path& file, const std::vector<float>& samples,
                            int sampleRate, std::string* error = nullptr);
    // Reads 8/16/24/32-bit PCM or 32-bit float; nullopt (and error set) when the file is not one.
    static std::optional<WavData> Read(const std::filesystem::path& file, std::string* error = nullptr);
    // Whether Read would succeed: the same checks of the header and chunks, without decoding samples.
    static bool Check(const std::filesystem::path& file, std::string* error = nullptr);
    // Root mean square over every sample.
    static double Rms(const std::vector<float>& samples);

  private:
    static std::optional<Layout> Open(const std::filesystem::path& file, std::string& bytes, std::string* error);
};

}  // namespace wf
