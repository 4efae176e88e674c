/*
 * Converts between the stored anchors, pivot, position and sizeDelta and actual rectangles.
 * Placements are not cached: PlacementOf climbs to the root canvas, and PlaceIn then resolves one
 * level at a time on the way back down. The setters work the other way, solving for the stored
 * fields that give a wanted corner, size or inset, so a change shows in the next placement asked
 * for.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

Vector2 Multiply(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Returns a reference so that callers can assign to the chosen component.
float& Along(Vector2& v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

}  // namespace

void RectTransform::Fields(FieldVisitor& visitor, RectTransform& rect) {
    visitor.Field("anchorMin", rect.anchorMin);
    visitor.Field("anchorMax", rect.anchorMax);
    visitor.Field("pivot", rect.pivot);
    visitor.Field("anchoredPosition", rect.anchoredPosition);
    visitor.Field("sizeDelta", rect.sizeDelta);
}

// The anchor span cancels out of the corner's position, so the parent's size is not needed.
Vector2 RectTransform::offsetMin() const { return anchoredPosition - Multiply(sizeDelta, pivot); }

// The pivot must shift by its share of the change or the opposite corner would move. With pivot
// 0.5, sizeDelta 100 and position 0, moving the corner from -50 to -30 gives sizeDelta 80 and
// position 10: the lower edge is 10 - 40 = -30, the upper still 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += Multiply(change, Vector2::one() - pivot);
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition + Multiply(sizeDelta, Vector2::one() - pivot); }

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += Multiply(change, pivot);
}

Rect RectTransform::rect() const { return placement().rect; }

RectPlacement RectTransform::placement() const { return PlacementOf(gameObject()); }

// Across a parent 400 wide, anchors 0 and 1 with sizeDelta -20 give a width of 380. The element's
// own scale does not change that size or its origin; it goes into the returned scale, which its
// children inherit.
RectPlacement RectTransform::PlaceIn(const RectPlacement& parent) const {
    const Rect& area = parent.rect;
    const Vector2 lowerAnchor{area.x + anchorMin.x * area.width, area.y + anchorMin.y * area.height};
    const Vector2 upperAnchor{area.x + anchorMax.x * area.width, area.y + anchorMax.y * area.height};
    const Vector2 size = upperAnchor - lowerAnchor + sizeDelta;
    const Vector2 pivotInParent = lowerAnchor + Multiply(upperAnchor - lowerAnchor, pivot) + anchoredPosition;
    const Vector3 scale = transform().localScale();
    return {.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
            .origin = parent.ToScreen(pivotInParent),
            .scale = Multiply(parent.scale, {scale.x, scale.y}),
            .canvasScale = parent.canvasScale};
}

// A canvas that is not a root is placed like an ordinary element, so the climb goes on past it.
RectPlacement RectTransform::PlacementOf(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return canvas->placement();
    const Transform* parent = object.transform().parent();
    const RectPlacement parentPlacement = parent ? PlacementOf(parent->gameObject()) : RectPlacement{};
    const auto* rect = object.GetComponent<RectTransform>();
    return rect ? rect->PlaceIn(parentPlacement) : parentPlacement;
}

Vector2 RectTransform::ParentSize() const {
    const Transform* parent = transform().parent();
    return parent ? PlacementOf(parent->gameObject()).rect.size() : Vector2::zero();
}

// Solves size = parent size × anchor span + sizeDelta. In a parent 400 wide with anchors 0.25 and
// 0.75, a width of 150 needs sizeDelta 150 - 200 = -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = ParentSize();
    Vector2 anchorSpan = anchorMax - anchorMin;
    Along(sizeDelta, axis) = size - Along(parentSize, axis) * Along(anchorSpan, axis);
}

// Changes one axis and leaves the other alone, so placing a child fully takes two calls. As y runs
// up, Top is the far side: inset 10, size 100 and pivot 0.5 give -10 - 50 = -60 from the top edge.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const Axis axis = edge == Edge::Left || edge == Edge::Right ? Axis::Horizontal : Axis::Vertical;
    const bool fromFarSide = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromFarSide ? 1.0f : 0.0f;
    Along(anchorMin, axis) = anchor;
    Along(anchorMax, axis) = anchor;
    Along(sizeDelta, axis) = size;
    const float pivotOnAxis = Along(pivot, axis);
    Along(anchoredPosition, axis) = fromFarSide ? -inset - size * (1 - pivotOnAxis) : inset + size * pivotOnAxis;
}

}  // namespace engine::ui
