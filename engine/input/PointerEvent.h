#pragma once
// One change of the primary pointer (the left mouse button or the first finger), as the window
// loop or an input script reports it; the input system applies it at the next input phase.
#include <optional>

#include "engine/core/Vector2.h"

namespace engine {

enum class PointerAction { Down, Move, Up };
enum class PointerDevice { Mouse, Touch };

struct PointerEvent {
    PointerAction action = PointerAction::Move;
    PointerDevice device = PointerDevice::Mouse;
    /// Pixels, origin at the bottom-left corner; empty keeps the pointer where it is.
    std::optional<Vector2> position;
};

}  // namespace engine
