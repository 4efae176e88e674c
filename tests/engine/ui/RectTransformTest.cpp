// Where rectangles land on screen for anchors, pivots, sizes, offsets and scales.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct PlacementCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // pixels
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing parameter is shown by
// its label instead of a dump of its bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

// The base scene is constructed before the panel's member initialiser runs, which is why
// MakeCanvas and MakeRect can be called there. GoogleTest builds a new fixture for each parameter,
// so no case sees a panel changed by another.
class RectTransformPlacement : public engine::ui::testing::UiScene,
                               public ::testing::WithParamInterface<PlacementCase> {
protected:
    /// A 400 × 300 panel in the middle of the 540 × 960 screen: pixels (70, 330) to (470, 630).
    RectTransform* panel = MakeRect("Panel", *MakeCanvas(), {0, 0}, {400, 300});
};

// The size is the anchors' share of the parent plus sizeDelta, and the pivot lies at its own
// fraction between the anchors, moved by anchoredPosition. For "middle half, moved right" the
// anchors span half of 400, so 200 pixels from x 170; the pivot lies at 270 + 5 = 275, and half
// the width to its left gives x 175.
TEST_P(RectTransformPlacement, LandsWhereAnchorsPivotAndSizeSay) {
    const PlacementCase& c = GetParam();
    RectTransform* rect = MakeRect("Child", *panel, c.anchoredPosition, c.sizeDelta);
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    EXPECT_EQ(rect->screenRect(), c.expected);
    // Local units can be compared with pixels here because this canvas has no scaler and draws one
    // unit as one pixel.
    EXPECT_FLOAT_EQ(rect->rect().width, c.expected.width);
    EXPECT_FLOAT_EQ(rect->rect().x, -c.pivot.x * c.expected.width) << "the local rectangle is relative to the pivot";
}

// Negative sizes in the stretched case are margins: 400 - 20 = 380 and 300 - 40 = 260 around the
// panel's centre (270, 480), hence the corner (80, 350). In the upper-right case the pivot lands
// at (470 - 10, 630 - 20) = (460, 610), and taking off the full 100 × 50 gives (360, 560).
INSTANTIATE_TEST_SUITE_P(
    AnchorsAndPivots, RectTransformPlacement,
    ::testing::Values(
        PlacementCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
        PlacementCase{"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {80, 350, 100, 50}},
        PlacementCase{"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {360, 560, 100, 50}},
        PlacementCase{"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {80, 350, 380, 260}},
        PlacementCase{"stretched across, pivot at its bottom", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 60},
                      {70, 490, 400, 60}},
        PlacementCase{"pivot at its top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {270, 430, 100, 50}},
        PlacementCase{"middle half, moved right", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {5, 0}, {0, 0},
                      {175, 330, 200, 300}}));

using RectTransformTest = engine::ui::testing::UiScene;

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    RectTransform* rect = MakeRect("Child", *MakeCanvas(), {0, 0}, {100, 50});
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the parent's size, so the 100 × 50 given at
    // creation would make the child larger than the screen. Zero makes it fit exactly.
    rect->sizeDelta = {0, 0};
    EXPECT_EQ(rect->offsetMax(), Vector2(0, 0));

    // Lowering the top by 40 units (a notch): the bottom stays at the screen's bottom.
    rect->SetOffsetMax({0, -40});
    EXPECT_EQ(rect->offsetMax(), Vector2(0, -40));
    EXPECT_EQ(rect->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(rect->screenRect(), Rect(0, 0, 540, 920));

    // The left and bottom edges move to 30 and 10 while right stays at 540 and top at 920, leaving
    // 510 × 910. A setter that moved the whole rectangle would fail the offsetMax check below.
    rect->SetOffsetMin({30, 10});
    EXPECT_EQ(rect->offsetMin(), Vector2(30, 10));
    EXPECT_EQ(rect->offsetMax(), Vector2(0, -40));
    EXPECT_EQ(rect->screenRect(), Rect(30, 10, 510, 910));
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAndInsetFromAnEdge) {
    RectTransform* parent = MakeRect("Parent", *MakeCanvas(), {0, 0}, {400, 300});
    RectTransform* rect = MakeRect("Child", *parent, {0, 0}, {0, 0});
    rect->anchorMin = {0, 0};
    rect->anchorMax = {0.5f, 1};
    // The anchors already span half of the parent's 400, so reaching 250 takes a sizeDelta of 250
    // - 200 = 50.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 250);
    EXPECT_FLOAT_EQ(rect->rect().width, 250);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 50);
    EXPECT_FLOAT_EQ(rect->rect().height, 300) << "the other axis keeps its size";

    // Each call settles one axis, so two are needed for a full placement. From the top: 630 - 20 -
    // 60 = 550. From the right: 470 - 10 - 100 = 360.
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 60);
    rect->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 10, 100);
    // Parent spans pixels (70, 330) to (470, 630).
    EXPECT_EQ(rect->screenRect(), Rect(360, 550, 100, 60));
}

TEST_F(RectTransformTest, LocalScaleScalesAboutThePivotAndReachesChildren) {
    RectTransform* parent = MakeRect("Parent", *MakeCanvas(), {0, 0}, {100, 100});
    RectTransform* child = MakeRect("Child", *parent, {25, 0}, {50, 50});
    // The parent grows from its central pivot (270, 480) by 100 pixels to each side. The child's
    // offset doubles as well as its size: its centre moves to 270 + 2 × 25 = 320, and its 100
    // pixels then start at 270.
    parent->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(parent->screenRect(), Rect(170, 380, 200, 200));
    EXPECT_EQ(child->screenRect(), Rect(270, 430, 100, 100));
    parent->transform().SetLocalScale({0, 0, 1});
    EXPECT_FLOAT_EQ(child->screenRect().width, 0) << "a folded item has no area";
}

TEST_F(RectTransformTest, CanvasScaleTurnsUnitsIntoPixels) {
    Canvas* canvas = MakeCanvas();
    CanvasScaler* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    // The factor applies to the offset and the size alike: the centre is 270 + 2 × 10 = 290, and
    // the 200 pixels of width start at 190.
    scaler->scaleFactor = 2;
    RectTransform* rect = MakeRect("Child", *canvas, {10, 0}, {100, 50});
    EXPECT_EQ(rect->screenRect(), Rect(190, 430, 200, 100));
    EXPECT_EQ(rect->rect(), Rect(-50, -25, 100, 50)) << "the local rectangle stays in canvas units";
}

TEST_F(RectTransformTest, ObjectWithoutRectangleCoversItsParentAndNothingOutsideACanvasIsHit) {
    RectTransform* parent = MakeRect("Parent", *MakeCanvas(), {0, 0}, {100, 100});
    // This object sits between two rectangles without having one. The child is therefore centred
    // in the parent's area, around (270, 480), as if it were a direct child.
    GameObject* plain = GameObject::Create("Plain", &parent->transform());
    RectTransform* child = MakeRect("Child", plain->transform(), {0, 0}, {20, 20});
    EXPECT_EQ(RectTransform::PlacementOf(*plain).screenRect(), Rect(220, 430, 100, 100));
    EXPECT_EQ(child->screenRect(), Rect(260, 470, 20, 20));

    // An image outside any canvas is neither drawn nor hit, wherever its rectangle lies.
    GameObject* loose = GameObject::Create("Loose");
    // Large enough to cover the tested point wherever it might be centred on the screen, so a null
    // result comes from the missing canvas and not from a miss.
    loose->AddComponent<RectTransform>()->sizeDelta = {2000, 2000};
    loose->AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast({0, 0}), nullptr);
    Image* inside = child->gameObject().AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast({270, 480}), inside) << "an image under the canvas is";
}

}  // namespace
