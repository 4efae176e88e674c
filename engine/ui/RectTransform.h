#pragma once
// The rectangle of a UI element, a component kept beside its object's Transform: where it is
// anchored in its parent's rectangle, its pivot, its size and its position relative to the
// anchors, all in canvas units. The Transform's local scale scales the element and its children
// about the pivot; the Transform's position and rotation play no part in the UI. An object under
// a canvas without a RectTransform covers its parent's rectangle.

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectPlacement.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    /// Lower-left and upper-right anchors, as fractions of the parent's rectangle.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    /// The point of the rectangle, as fractions of its size, that it is positioned by and scaled
    /// about.
    Vector2 pivot{0.5f, 0.5f};
    /// The pivot's position relative to the anchors' reference point.
    Vector2 anchoredPosition;
    /// Size minus the distance between the anchors.
    Vector2 sizeDelta{100, 100};

    RectTransform() = default;
    static void Fields(FieldVisitor& visitor, RectTransform& rect);

    /// The lower-left corner relative to the lower-left anchor.
    Vector2 offsetMin() const;
    /// Moves the lower-left corner, keeping the upper-right corner where it is.
    void SetOffsetMin(Vector2 offset);
    /// The upper-right corner relative to the upper-right anchor.
    Vector2 offsetMax() const;
    /// Moves the upper-right corner, keeping the lower-left corner where it is.
    void SetOffsetMax(Vector2 offset);

    /// The rectangle in its own units, relative to the pivot.
    Rect rect() const;
    /// Where the rectangle lies on screen now, worked out from its canvas down.
    RectPlacement placement() const;
    /// The rectangle on screen in pixels, origin bottom-left.
    Rect screenRect() const { return placement().screenRect(); }
    /// The placement of this rectangle inside a parent placed at `parent`.
    RectPlacement PlaceIn(const RectPlacement& parent) const;

    /// Gives the rectangle this size along `axis`, keeping its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Anchors the rectangle to one edge of its parent, `inset` units inside it, with this size
    /// along that edge's axis (what layout groups do to their children).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// Where the object's rectangle lies on screen: its RectTransform's placement, its parent's
    /// when it has none, the full screen for a root canvas. Outside any canvas rectangles are
    /// placed as if in an empty rectangle at the screen's origin (nothing there is drawn or hit).
    static RectPlacement PlacementOf(const GameObject& object);

private:
    /// Size of the parent's rectangle (zero outside a canvas).
    Vector2 ParentSize() const;
};

}  // namespace engine::ui
