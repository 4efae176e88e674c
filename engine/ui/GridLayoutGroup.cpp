/*
 * Places child rectangles in equal cells, working from counts to positions. ArrangeIn gathers the
 * children that take part, settles how many columns and rows there are, aligns the resulting block
 * inside the padding, then turns each child's index into a column and row. Positions are measured
 * from the left and top edges and written through RectTransform, so a child's own anchors, size
 * and position are overwritten on each pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

constexpr EnumName CornerNames[] = {{0, "UpperLeft"}, {1, "UpperRight"}, {2, "LowerLeft"}, {3, "LowerRight"}};
constexpr EnumName AxisNames[] = {{0, "Horizontal"}, {1, "Vertical"}};
constexpr EnumName ConstraintNames[] = {{0, "Flexible"}, {1, "FixedColumnCount"}, {2, "FixedRowCount"}};

// Rounds up: 7 cells at 3 per row give 2 + 1 = 3 rows. `per` must not be zero.
int CeilDivide(int count, int per) { return count / per + (count % per > 0 ? 1 : 0); }

/// Cells that fit along one side of `available` units.
int CellsThatFit(float available, float cell, float gap) {
    // With no positive step between cells the division below means nothing; ArrangeIn clamps this
    // huge count by the number of cells.
    if (cell + gap <= 0) return INT_MAX;
    // n cells need only n - 1 gaps, so one gap is added to the space first: 320 units with cells
    // of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps rounding error from dropping a
    // cell that fits exactly, and one cell is placed even where none fits.
    return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
}

}  // namespace

std::span<const EnumName> FieldEnumNames(GridLayoutGroup::Corner) { return CornerNames; }
std::span<const EnumName> FieldEnumNames(GridLayoutGroup::Axis) { return AxisNames; }
std::span<const EnumName> FieldEnumNames(GridLayoutGroup::Constraint) { return ConstraintNames; }

void GridLayoutGroup::Fields(FieldVisitor& visitor, GridLayoutGroup& grid) {
    visitor.Field("paddingLeft", grid.padding.left);
    visitor.Field("paddingRight", grid.padding.right);
    visitor.Field("paddingTop", grid.padding.top);
    visitor.Field("paddingBottom", grid.padding.bottom);
    visitor.Field("cellSize", grid.cellSize);
    visitor.Field("spacing", grid.spacing);
    visitor.Field("startCorner", grid.startCorner);
    visitor.Field("startAxis", grid.startAxis);
    visitor.Field("childAlignment", grid.childAlignment);
    visitor.Field("constraint", grid.constraint);
    visitor.Field("constraintCount", grid.constraintCount);
}

void GridLayoutGroup::ApplyLayout() { ArrangeIn(RectTransform::PlacementOf(gameObject()).rect); }

void GridLayoutGroup::ArrangeIn(const Rect& area) {
    std::vector<RectTransform*> cells;
    // Inactive children and those without a RectTransform take no slot, so later ones close up.
    for (const auto& child : transform().children())
        if (auto* rect = child->GetComponent<RectTransform>(); rect && child->activeSelf()) cells.push_back(rect);
    const int count = static_cast<int>(cells.size());
    if (count == 0) return;

    // A count of zero or less would break the divisions that follow.
    const int fixed = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        rows = std::max(1, CeilDivide(count, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = std::max(1, CeilDivide(count, rows));
    } else {
        columns = CellsThatFit(area.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        rows = CellsThatFit(area.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }

    const bool horizontalFirst = startAxis == Axis::Horizontal;
    const int perMainAxis = horizontalFirst ? columns : rows;
    int usedColumns, usedRows;
    if (horizontalFirst) {
        // The used counts size the block for alignment, so two cells in three columns align as a
        // block two wide. Under Flexible, rows or columns beyond those that fit are not counted
        // and run on past the block, away from the start corner.
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDivide(count, perMainAxis));
    } else {
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDivide(count, perMainAxis));
    }

    // Offsets of the block from the rectangle's left and top edges.
    const Vector2 block{static_cast<float>(usedColumns) * cellSize.x + static_cast<float>(usedColumns - 1) * spacing.x,
                        static_cast<float>(usedRows) * cellSize.y + static_cast<float>(usedRows - 1) * spacing.y};
    const Vector2 factors = AlignmentFactors(childAlignment);
    // The factor shares out the free space: width 400, padding 10 on both sides and a block of 320
    // leave 60, so a factor of 0.5 gives 10 + 30 = 40.
    const float left = static_cast<float>(padding.left) +
                       (area.width - block.x - static_cast<float>(padding.horizontal())) * factors.x;
    // The vertical factor counts from the bottom while `top` is measured downward, hence 1 -
    // factors.y.
    const float top = static_cast<float>(padding.top) +
                      (area.height - block.y - static_cast<float>(padding.vertical())) * (1 - factors.y);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        int column = horizontalFirst ? i % perMainAxis : i / perMainAxis;
        int row = horizontalFirst ? i / perMainAxis : i % perMainAxis;
        // Mirroring uses the used count, not the count that fits, so that the first cell touches
        // the block's own edge: with 3 used columns, column 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        RectTransform& cell = *cells[static_cast<size_t>(i)];
        cell.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left,
                                           left + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        cell.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top,
                                           top + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

}  // namespace engine::ui
