#include "engine/render/Camera.h"

#include <cmath>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace engine {
namespace {

/// The drawing surface of one context.
struct ScreenSize {
    int width = 540;
    int height = 960;
};

ScreenSize& Surface() { return EngineContext::Current().Get<ScreenSize>(); }

}  // namespace

void Camera::Fields(FieldVisitor& visitor, Camera& camera) {
    visitor.Field("orthographic", camera.orthographic);
    visitor.Field("fieldOfView", camera.fieldOfView);
    visitor.Field("orthographicSize", camera.orthographicSize);
    visitor.Field("nearClipPlane", camera.nearClipPlane);
    visitor.Field("farClipPlane", camera.farClipPlane);
    visitor.Field("clearColor", camera.clearColor);
    visitor.Field("depth", camera.depth);
}

Camera* Camera::main() {
    Camera* found = nullptr;
    // Enabled on an active object is enough, whether or not its Awake has run yet: a lookup from
    // the Awake of an object built in the same scene must not depend on which of the two the
    // scene file lists first.
    ForEach([&](Camera& camera) {
        if (!camera.enabled() || !camera.gameObject().activeInHierarchy() || !camera.CompareTag("MainCamera")) return;
        if (!found || camera.GetInstanceID() < found->GetInstanceID()) found = &camera;
    });
    return found;
}

void Camera::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size refused: " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    Surface() = {width, height};
}

int Camera::screenWidth() { return Surface().width; }

int Camera::screenHeight() { return Surface().height; }

float Camera::aspect() const { return static_cast<float>(screenWidth()) / static_cast<float>(screenHeight()); }

Matrix4x4 Camera::worldToCameraMatrix() const {
    return Matrix4x4::View(transform().position(), transform().rotation());
}

Matrix4x4 Camera::projectionMatrix() const {
    return orthographic ? Matrix4x4::Orthographic(orthographicSize, aspect(), nearClipPlane, farClipPlane)
                        : Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = worldToCameraMatrix().MultiplyPoint(world);
    const Vector3 normalized = projectionMatrix().MultiplyPoint(eye);
    const ScreenSize& surface = Surface();
    return {(normalized.x + 1) * 0.5f * static_cast<float>(surface.width),
            (normalized.y + 1) * 0.5f * static_cast<float>(surface.height), -eye.z};
}

Ray Camera::ScreenPointToRay(Vector2 pixel) const {
    // The pixel's place on the view, -1..1 across and up, scaled to the near plane's half size.
    const ScreenSize& surface = Surface();
    const float x = pixel.x / static_cast<float>(surface.width) * 2 - 1;
    const float y = pixel.y / static_cast<float>(surface.height) * 2 - 1;
    const Transform& placement = transform();
    if (orthographic) {
        const Vector3 local(x * orthographicSize * aspect(), y * orthographicSize, nearClipPlane);
        return {placement.position() + placement.rotation() * local, placement.forward()};
    }
    const float halfHeight = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const Vector3 through(x * halfHeight * aspect(), y * halfHeight, 1);
    const Vector3 direction = (placement.rotation() * through).normalized();
    return {placement.position() + placement.rotation() * through * nearClipPlane, direction};
}

}  // namespace engine
