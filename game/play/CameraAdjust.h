#pragma once
// Widens the game camera's vertical field of view on screens narrower than the 750 x 1334
// portrait design screen, so the whole lawn stays in view.
namespace engine {
class Camera;
}

class CameraAdjust {
public:
    static constexpr float designWidth = 750;
    static constexpr float designHeight = 1334;
    /// Vertical field of view at the design aspect ratio, degrees.
    static constexpr float designFov = 60.0f;

    /// Fits a perspective camera to the screen's aspect ratio; orthographic cameras stay as they
    /// are. The game driver calls it once when the game scene starts.
    static void AdjustCamera(engine::Camera& camera);
    /// The larger of `value` and `value` scaled by the design aspect over the screen's aspect.
    static float AdjustFovValue(float value);
};
