#pragma once
// The game's panels, by which the screens are opened and closed through UIMaker.
#include <cstdint>

enum class EUIName : int32_t {
    Undefined = 0,
    Load = 1,
    Start = 2,
    Level = 3,
    Win = 4,
    Lose = 5,
};
