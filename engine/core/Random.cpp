/*
 * Draws random numbers from one state shared by the whole program: seeding or restoring sets it,
 * and value() and both Range() overloads advance it through Next().
 */
#include "engine/core/Random.h"

namespace engine {

void Random::InitState(uint32_t seed) {
    // splitmix32 spreads the seed over the four words of xoshiro128**.
    uint32_t z = seed;
    for (uint32_t& word : state_) {
        z += 0x9E3779B9u;
        uint32_t x = z;
        x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
        x = (x ^ (x >> 13)) * 0xC2B2AE35u;
        word = x ^ (x >> 16);
    }
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

void Random::SetState(const State& state) {
    state_ = state;
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) state_[0] = 1;
}

uint32_t Random::Next() {
    auto rotl = [](uint32_t x, int k) { return (x << k) | (x >> (32 - k)); };
    uint32_t result = rotl(state_[1] * 5, 7) * 9;
    uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 11);
    return result;
}

// The top 24 bits fit a float exactly, and dividing by their largest value makes 1 reachable.
float Random::value() { return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int32_t Random::Range(int32_t min, int32_t max) {
    // An empty range draws nothing, so the stream does not advance.
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw to span: for [10, 20) a draw of 0x80000000 gives 10 + 5 = 15.
    return static_cast<int32_t>(min + static_cast<int64_t>((static_cast<uint64_t>(Next()) * span) >> 32));
}

}  // namespace engine
