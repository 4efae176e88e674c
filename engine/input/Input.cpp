/*
 * Answers pointer queries from the frame state that InputSystem holds, keeping no state here.
 * Without a frame state the buttons read false, the position is zero and there are no touches.
 */
#include "engine/input/Input.h"

#include <stdexcept>
#include <string>

#include "engine/input/InputSystem.h"

namespace engine {

namespace {

/// The primary button's frame state, or null for other buttons and before any input.
const InputSystem::FrameState* Primary(int button) { return button == 0 ? InputSystem::CurrentFrame() : nullptr; }

}  // namespace

bool Input::GetMouseButtonDown(int button) {
    const auto* state = Primary(button);
    return state && state->pressed;
}

bool Input::GetMouseButton(int button) {
    const auto* state = Primary(button);
    return state && state->held;
}

bool Input::GetMouseButtonUp(int button) {
    const auto* state = Primary(button);
    return state && state->released;
}

Vector2 Input::mousePosition() {
    const auto* state = InputSystem::CurrentFrame();
    return state ? state->position : Vector2::zero();
}

int Input::touchCount() {
    const auto* state = InputSystem::CurrentFrame();
    return state && state->touch ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    // The range check also guards the dereferences below: touchCount() is 1 only when both the
    // frame state and its touch exist.
    if (index < 0 || index >= touchCount()) throw std::out_of_range("no touch at index " + std::to_string(index));
    return *InputSystem::CurrentFrame()->touch;
}

}  // namespace engine
