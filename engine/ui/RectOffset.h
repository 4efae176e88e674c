#pragma once
// Distances inward from the four edges of a rectangle, canvas units (a layout group's padding).
#include <cstdint>

namespace engine::ui {

struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }
};

}  // namespace engine::ui
