#pragma once
// What the player's pointer does in the current simulation step: the primary mouse button and the
// first finger on a touch screen, in the manner of a game engine's input class. Positions are
// pixels of the window with the origin at its bottom-left corner and y up (the top edge is at the
// window height). The values hold for the whole step; InputSystem brings them up to date in the
// step's input phase. A down and an up within one step both show in that step.
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
public:
    /// True in the one step in which the button went down. Button 0 is the primary (left) button,
    /// which the first finger also drives; other buttons always read false.
    static bool GetMouseButtonDown(int button);
    /// True while the button is held.
    static bool GetMouseButton(int button);
    /// True in the one step in which the button came up.
    static bool GetMouseButtonUp(int button);
    /// Where the primary pointer is (or was last seen).
    static Vector2 mousePosition();

    /// 1 while the first finger is down (and in the step in which it lifts), else 0.
    static int touchCount();
    /// The touch at `index`; throws std::out_of_range unless 0 <= index < touchCount().
    static Touch GetTouch(int index);
};

}  // namespace engine
