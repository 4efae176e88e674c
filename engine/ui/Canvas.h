#pragma once
// The root of a UI drawn over the 3D view in screen space. Its rectangle is the whole screen,
// divided by the scale factor of a CanvasScaler on the same object (1 without one). Root canvases
// are drawn after the 3D view: those shown through a UI camera first, in the order of their
// cameras' depth, then overlay canvases; among equals by sortingOrder, lowest first, then by age.
// Within a canvas, objects are drawn parent first and children in order, so later ones lie on
// top. A canvas below another canvas is part of that canvas's drawing (its sortingOrder is not
// used).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Tracked.h"
#include "engine/ui/RectPlacement.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
std::span<const EnumName> FieldEnumNames(RenderMode);

class Canvas : public Behaviour, public Tracked<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// The UI camera of a ScreenSpaceCamera canvas (a camera canvas without one draws as an
    /// overlay).
    Ref<Camera> worldCamera;
    int32_t sortingOrder = 0;

    Canvas() = default;
    static void Fields(FieldVisitor& visitor, Canvas& canvas);

    /// No canvas sits on an ancestor.
    bool isRootCanvas() const;
    /// Screen pixels per canvas unit.
    float scaleFactor() const;
    /// The screen area the canvas covers, pixels: the whole screen.
    Rect pixelRect() const;
    /// The canvas's own rectangle on screen: the screen's size in canvas units, centred.
    RectPlacement placement() const;

    /// The active, enabled root canvases in drawing order (bottom first).
    static std::vector<Canvas*> RootCanvasesInDrawingOrder();
    using GraphicVisitor = std::function<void(Graphic&, const RectPlacement&)>;
    /// Walks the canvas's active objects in drawing order: layout groups arrange their children,
    /// and `visit` (when given) is called for every enabled graphic with its placement.
    void Walk(const GraphicVisitor& visit) const;
    /// Walks made so far by every canvas (in this process), so that tests can count a frame's
    /// passes over the UI.
    static uint64_t walksMade();

    void OnEnable() override;
    void Update() override;
};

}  // namespace engine::ui
