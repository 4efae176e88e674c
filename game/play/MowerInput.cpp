/*
 * Follows a press through start, drag and release, one frame at a time, and turns the pointer's
 * sideways movement into a clamped yaw of the target. pressPos holds the pointer's last position,
 * not the place of the press, so each frame adds only the newest movement. Awake has to run before
 * the first drag, because each movement is divided by maxValue_, which is 0 until then.
 */
#include "game/play/MowerInput.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace {
// A press begins this frame: the primary button went down, or the first touch began.
bool PressBegins() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}
}  // namespace

void MowerInput::Fields(engine::FieldVisitor& visitor, MowerInput& input) {
    visitor.Field("isInput", input.isInput);
    visitor.Field("target", input.target);
    visitor.Field("maxYValue", input.maxYValue);
}

void MowerInput::Awake() { maxValue_ = 0.4f * static_cast<float>(engine::ui::Screen::width()); }

void MowerInput::Update() {
    if (!isInput || !target) return;
    // Returning before isPress is set means that the rest of a drag begun on the UI, its release
    // included, neither turns the target nor fires.
    if (PressBegins() && engine::ui::EventSystem::IsPointerOverGameObject()) {
        engine::Log::Debug("当前触摸在UI上");
        return;
    }
    const engine::Vector2 pointer = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        isPress = true;
        pressPos = pointer;
        OnStartRotate.Invoke();
    }
    if (engine::Input::GetMouseButton(0) && isPress) {
        const float delta = pointer.x - pressPos.x;
        pressPos = pointer;
        RotateTarget(delta);
    }
    if (engine::Input::GetMouseButtonUp(0) && isPress) {
        isPress = false;
        OnEndRotate.Invoke();
    }
}

void MowerInput::RotateTarget(float value) {
    engine::Transform& turned = target->transform();
    const engine::Vector3 angles = turned.eulerAngles();
    // On a screen 1000 pixels wide maxValue_ is 400, so a move of 100 pixels with maxYValue 45
    // adds 11.25 degrees.
    turned.SetEulerAngles({angles.x, angles.y + value / maxValue_ * static_cast<float>(maxYValue), angles.z});
    engine::Vector3 result = turned.eulerAngles();
    result.y = CheckAngle(result.y);
    turned.SetEulerAngles(result);
}

float MowerInput::CheckAngle(float y) const {
    const float offset = y - 180;
    float signedYaw = y;
    if (offset == 0) {
        signedYaw = 0;
    } else if (offset > 0) {
        // A yaw of 350 becomes -10; 300 becomes -60, which the clamp below raises to -45 when
        // maxYValue is 45.
        signedYaw = y - 360;
    }
    const auto limit = static_cast<float>(maxYValue);
    return std::clamp(signedYaw, -limit, limit);
}
