#pragma once
// Seedable uniform random numbers shared by the game; the same seed gives the same sequence on
// every run (the mapping to ranges is our own, not the standard library's, so it never varies).
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    /// The whole state of the stream: the numbers after a point depend on nothing else, so a
    /// replay that sets it back repeats them from there.
    using State = std::array<uint32_t, 4>;

    static void InitState(uint32_t seed);
    static State GetState() { return state_; }
    /// Continues the stream from `state` (a state of all zeros, which the generator cannot leave,
    /// is taken as InitState would make it: with a one in its first word).
    static void SetState(const State& state);
    /// Uniform in [0, 1].
    static float value();
    /// Uniform in [min, max] (either order).
    static float Range(float min, float max);
    /// Uniform integer in [min, max); min when max <= min.
    static int32_t Range(int32_t min, int32_t max);

private:
    static uint32_t Next();
    static inline State state_ = {1, 2, 3, 4};
};

}  // namespace engine
