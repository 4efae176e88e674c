#pragma once
// The first finger on a touch screen, as Input::GetTouch reports it for the current frame.
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,       ///< the finger landed this frame
    Moved,       ///< it moved this frame
    Stationary,  ///< it stayed where it was this frame
    Ended,       ///< it lifted (reported one frame, then the touch is gone)
};

struct Touch {
    /// Pixels, origin at the bottom-left corner.
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
