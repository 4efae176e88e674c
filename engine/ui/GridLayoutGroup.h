#pragma once
// Arranges the active children of its object in a grid of equal cells: it sets each child's
// anchors, position and size. The arrangement is made every frame before pointer events are
// routed, again before drawing, and whenever ApplyLayout is called.
#include <cstdint>
#include <span>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextSettings.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class GridLayoutGroup : public UIBehaviour {
public:
    /// The corner the first cell lies in.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    /// The direction cells fill first from the start corner.
    enum class Axis { Horizontal, Vertical };
    /// What fixes the number of columns or rows: the rectangle's size, or constraintCount.
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    friend std::span<const EnumName> FieldEnumNames(Corner);
    friend std::span<const EnumName> FieldEnumNames(Axis);
    friend std::span<const EnumName> FieldEnumNames(Constraint);

    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    /// Where the block of cells sits in the rectangle when it does not fill it.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount); at least 1.
    int32_t constraintCount = 2;

    GridLayoutGroup() = default;
    static void Fields(FieldVisitor& visitor, GridLayoutGroup& grid);

    /// Arranges the children now, in the object's current rectangle.
    void ApplyLayout();
    /// Arranges the children in `area`, the object's own rectangle (the UI walk passes it).
    void ArrangeIn(const Rect& area);
};

}  // namespace engine::ui
