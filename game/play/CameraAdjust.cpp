#include "game/play/CameraAdjust.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"

namespace {
// The design aspect ratio as the float constant the fit is defined with.
constexpr float designAspect = CameraAdjust::designWidth / CameraAdjust::designHeight;
}

void CameraAdjust::AdjustCamera(engine::Camera& camera) {
    if (camera.orthographic) return;
    camera.fieldOfView = AdjustFovValue(designFov);
}

float CameraAdjust::AdjustFovValue(float value) {
    const float screenAspect =
        static_cast<float>(engine::ui::Screen::width()) / static_cast<float>(engine::ui::Screen::height());
    return std::max(value, designAspect / screenAspect * value);
}
