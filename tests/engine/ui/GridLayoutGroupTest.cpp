// Cells of a grid layout: where each child goes for each start corner and axis, with padding,
// spacing, alignment and fixed counts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using namespace engine::ui;
using Corner = GridLayoutGroup::Corner;
using Axis = GridLayoutGroup::Axis;

namespace {

struct GridCase {
    const char* what;
    Corner corner;
    Axis axis;
    /// Lower-left corners of the five cells in pixels; the grid spans (70, 330) to (470, 630).
    std::vector<Vector2> cells;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.what; }

class GridLayoutPositions : public engine::ui::testing::UiScene, public ::testing::WithParamInterface<GridCase> {
protected:
    /// A 400 × 300 grid of 100 × 50 cells, 10 apart, padded 20 left and 30 top: three columns fit
    /// (20 + 3 × 100 + 2 × 10 = 340 ≤ 400), and four rows (30 + 4 × 50 + 3 × 10 = 260 ≤ 300).
    GridLayoutGroup* MakeGrid(std::vector<RectTransform*>& items, int count) {
        RectTransform* area = MakeRect("Grid", *MakeCanvas(), {0, 0}, {400, 300});
        GridLayoutGroup* grid = area->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 10};
        grid->padding = {.left = 20, .top = 30};
        for (int i = 0; i < count; ++i) items.push_back(MakeRect("Item_" + std::to_string(i), *area, {0, 0}, {7, 7}));
        return grid;
    }
};

TEST_P(GridLayoutPositions, PlacesCellsFromTheStartCornerAlongTheStartAxis) {
    std::vector<RectTransform*> items;
    GridLayoutGroup* grid = MakeGrid(items, 5);
    grid->startCorner = GetParam().corner;
    grid->startAxis = GetParam().axis;
    grid->ApplyLayout();
    for (size_t i = 0; i < items.size(); ++i) {
        const Rect cell = items[i]->screenRect();
        EXPECT_EQ(Vector2(cell.x, cell.y), GetParam().cells[i]) << "cell " << i;
        EXPECT_EQ(cell.size(), Vector2(100, 50)) << "cell " << i;
    }
}

// Columns start at x 90, 200, 310; rows (from the top, below 30 of padding) at y 550, 490, 430,
// 370. A grid filling from another corner counts the rows and columns it uses (two rows for five
// cells across, two columns for five cells down) from that corner.
INSTANTIATE_TEST_SUITE_P(
    Corners, GridLayoutPositions,
    ::testing::Values(
        GridCase{"upper-left, across", Corner::UpperLeft, Axis::Horizontal,
                 {{90, 550}, {200, 550}, {310, 550}, {90, 490}, {200, 490}}},
        GridCase{"upper-right, across", Corner::UpperRight, Axis::Horizontal,
                 {{310, 550}, {200, 550}, {90, 550}, {310, 490}, {200, 490}}},
        GridCase{"lower-left, across", Corner::LowerLeft, Axis::Horizontal,
                 {{90, 490}, {200, 490}, {310, 490}, {90, 550}, {200, 550}}},
        GridCase{"upper-left, down", Corner::UpperLeft, Axis::Vertical,
                 {{90, 550}, {90, 490}, {90, 430}, {90, 370}, {200, 550}}},
        GridCase{"lower-right, down", Corner::LowerRight, Axis::Vertical,
                 {{200, 370}, {200, 430}, {200, 490}, {200, 550}, {90, 370}}}));

using GridLayoutGroupTest = GridLayoutPositions;

TEST_F(GridLayoutGroupTest, AFixedColumnCountAndCentredAlignment) {
    std::vector<RectTransform*> items;
    GridLayoutGroup* grid = MakeGrid(items, 3);
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleCenter;
    grid->padding = {};
    grid->ApplyLayout();
    // One column of three cells: a block 100 × 170 centred in 400 × 300.
    EXPECT_EQ(items[0]->screenRect(), Rect(220, 515, 100, 50));
    EXPECT_EQ(items[1]->screenRect(), Rect(220, 455, 100, 50));
    EXPECT_EQ(items[2]->screenRect(), Rect(220, 395, 100, 50));
}

TEST_F(GridLayoutGroupTest, InactiveChildrenTakeNoCellAndTheUiWalkArrangesNewOnes) {
    std::vector<RectTransform*> items;
    GridLayoutGroup* grid = MakeGrid(items, 2);
    items[0]->gameObject().SetActive(false);
    app.Frame();  // every frame arranges the layout groups, also headless
    EXPECT_EQ(items[1]->screenRect(), Rect(90, 550, 100, 50));

    RectTransform* added = MakeRect("Item_2", *grid, {0, 0}, {7, 7});
    app.Frame();
    EXPECT_EQ(added->screenRect(), Rect(200, 550, 100, 50));
}

}  // namespace
