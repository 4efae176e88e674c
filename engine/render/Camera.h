#pragma once
// A view of the scene: perspective (vertical field of view) or orthographic, its clip planes and
// the colour it clears to. The renderer draws the main camera's view; gameplay uses it to map
// between world points and screen pixels.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Ray.h"
#include "engine/render/Tracked.h"

namespace engine {

class FieldVisitor;

class Camera : public Behaviour, public Tracked<Camera> {
public:
    bool orthographic = false;
    /// Vertical field of view in degrees (perspective cameras).
    float fieldOfView = 60;
    /// Half the visible height in world units (orthographic cameras).
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color clearColor = {0.192f, 0.302f, 0.475f, 1};
    /// Order among cameras, lowest first. Only the main camera draws the 3D scene; the UI draws
    /// its canvases over it.
    float depth = -1;

    static void Fields(FieldVisitor& visitor, Camera& camera);

    /// The first enabled camera (oldest first) on an active object tagged "MainCamera", or null;
    /// a camera built in the same scene counts before its own Awake has run.
    static Camera* main();

    /// Size in pixels of the surface cameras draw to: the window's drawable size, kept current by
    /// the renderer; headless runs set it (540 × 960 until then, in each application).
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    int pixelWidth() const { return screenWidth(); }
    int pixelHeight() const { return screenHeight(); }
    /// Width over height of the view.
    float aspect() const;

    /// World to OpenGL eye space.
    Matrix4x4 worldToCameraMatrix() const;
    /// Eye space to OpenGL clip space.
    Matrix4x4 projectionMatrix() const;

    /// Pixel position (origin bottom-left) of a world point; z is its distance in front of the
    /// camera in world units (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The ray from the near plane through a pixel position (origin bottom-left).
    Ray ScreenPointToRay(Vector2 pixel) const;
};

}  // namespace engine
