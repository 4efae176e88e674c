#pragma once
// Where a UI rectangle lies on screen: its local rectangle and the mapping from its local units to
// screen pixels (origin bottom-left). Worked out from the canvas down, one level per parent.
#include <algorithm>
#include <cmath>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace engine::ui {

struct RectPlacement {
    /// The rectangle in its own units, relative to its pivot (the local origin).
    Rect rect;
    /// The screen pixel of the local origin.
    Vector2 origin;
    /// Pixels per local unit along x and y: the canvas's scale factor times the local scales of
    /// the element and its ancestors.
    Vector2 scale{1, 1};
    /// Pixels per canvas unit, without the elements' own scales (texts are drawn at this size and
    /// scaled from there, so an animated scale never redraws glyphs).
    float canvasScale = 1;

    Vector2 ToScreen(Vector2 local) const { return {origin.x + scale.x * local.x, origin.y + scale.y * local.y}; }
    /// A local rectangle on screen, in pixels.
    Rect ToScreen(const Rect& local) const {
        const Vector2 a = ToScreen(Vector2{local.xMin(), local.yMin()});
        const Vector2 b = ToScreen(Vector2{local.xMax(), local.yMax()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    /// The rectangle itself on screen, in pixels.
    Rect screenRect() const { return ToScreen(rect); }
};

}  // namespace engine::ui
