/*
 * Keeps one generator state for the whole process. Each draw advances it, so a sequence repeats
 * only when the same calls follow the same seed.
 */
#include "engine/core/Random.h"

namespace wf {
namespace {
// xoshiro256** seeded through splitmix64: fast, and the same sequence on every machine.
struct Xoshiro {
    uint64_t s[4];
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t seed) {
        // SplitMix advances the seed through its reference, so the four words differ even for seed
        // 0.
        for (auto& v : s) v = SplitMix(seed);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        uint64_t result = Rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};
Xoshiro& Gen() {
    static Xoshiro g = [] {
        Xoshiro x{};
        // A fixed starting seed: a run that never calls Random::Seed draws the same numbers each
        // time.
        x.Seed(0x5eed);
        return x;
    }();
    return g;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::NextU64() { return Gen().Next(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because the difference can overflow an int: from -2000000000 to 2000000000 the
    // span is 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(Gen().Next() % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Gen().Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace wf
