#pragma once
// Seedable uniform random numbers shared by the game; the same seed gives the same sequence on
// every run (the mapping to ranges is our own, not the standard library's, so it never varies).
#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    /// Uniform in [0, 1].
    static float value();
    /// Uniform in [min, max] (either order).
    static float Range(float min, float max);
    /// Uniform integer in [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max);

private:
    static uint32_t Next();
    static inline uint32_t state_[4] = {1, 2, 3, 4};
};

}  // namespace engine
