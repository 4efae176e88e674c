#pragma once
// Corner of the unlit, blended triangles that lines and particles are drawn with.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

struct ColoredVertex {
    Vector3 position;
    Color color;
    /// Place within a round sprite, -1..1 from its centre; the edge (length 1) fades out. Solid
    /// shapes such as line ribbons use (0, 0).
    Vector2 spritePosition;
};

}  // namespace engine
