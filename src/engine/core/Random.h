#pragma once
// The shared, seedable random generator. Integer ranges exclude their upper bound
// (Range(0, 1) is always 0); float ranges include it.

#include <cstdint>

namespace wf {

class Random {
public:
    static void Seed(uint64_t seed);
    // min <= result < max; returns min when max <= min.
    static int Range(int min, int max);
    // min <= result <= max.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float Value();
    static uint64_t NextU64();
};

}  // namespace wf
