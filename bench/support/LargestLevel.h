#pragma once
// Which shipped level the benchmarks play: the one with the largest lawn.
#include <cstdint>

/// The level number whose map has the most grass cells (the first of equals); needs the level
/// table and the maps loaded.
int32_t LargestLevel();
