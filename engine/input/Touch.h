#pragma once
// The first finger on a touch screen, as Input::GetTouch reports it for the current simulation
// step.
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,       ///< the finger landed this step
    Moved,       ///< it moved this step
    Stationary,  ///< it stayed where it was this step
    Ended,       ///< it lifted (reported one step, then the touch is gone)
};

struct Touch {
    /// Pixels, origin at the bottom-left corner.
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
