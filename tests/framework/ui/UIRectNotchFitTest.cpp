// The notch fit: a rectangle's top comes down by the notch height in design units on its first
// frame, and the kept rectangle under it reaches up by as much.
#include <gtest/gtest.h>

#include "framework/ui/UIRectNotchFit.h"
#include "framework/ui/UiRootTest.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

// Checks how the notch fit moves a panel and its background for different safe areas. The
// constructor builds the UI root and lets one frame pass, MakeFit adds a stretched panel with a
// stretched child, and the next frame applies the fit. A test therefore sets the safe area before
// that frame and reads the offsets after it. The expected offsets are in design units, not pixels.
class UIRectNotchFitTest : public UiRootTest {
protected:
    UIRectNotchFitTest() {
        MakeUiRoot();
        Frames(1);  // the UI manager measures the root canvas
    }

    /// A full-screen rectangle with a background child that keeps the full height.
    rkFW::UIRectNotchFit* MakeFit() {
        GameObject* panel = GameObject::Create("Panel", Layer("Normal"));
        rect = panel->AddComponent<RectTransform>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        // With the anchors on the parent's corners, a zero sizeDelta makes the rectangle exactly
        // as large as its layer.
        rect->sizeDelta = {0, 0};
        GameObject* background = GameObject::Create("Bg", &panel->transform());
        kept = background->AddComponent<RectTransform>();
        kept->anchorMin = {0, 0};
        kept->anchorMax = {1, 1};
        // The width is 20 less than the panel's, 10 on each side, so offsetMax.x starts at -10. A
        // fit that overwrote the horizontal part would show.
        kept->sizeDelta = {-20, 0};
        auto* fit = panel->AddComponent<rkFW::UIRectNotchFit>();
        fit->SetKeepFullRect(kept);
        return fit;
    }

    RectTransform* rect = nullptr;
    RectTransform* kept = nullptr;
};

TEST_F(UIRectNotchFitTest, TheTopComesDownByTheNotchInDesignUnitsOnTheFirstFrame) {
    // 90 of 2340 pixels are notch; the design height is 1624.
    engine::ui::Screen::SetSafeArea(engine::Rect{0, 0, 1080, 2250});
    MakeFit();
    EXPECT_EQ(rect->offsetMax(), Vector2(0, 0)) << "applied on the first frame";
    Frames(1);

    // About 62.46 design units.
    const float notch = 90.0f / 2340.0f * 1624.0f;
    EXPECT_NEAR(rect->offsetMax().x, 0, 1e-4);
    EXPECT_NEAR(rect->offsetMax().y, -notch, 1e-3);
    EXPECT_NEAR(kept->offsetMax().y, notch, 1e-3);
    EXPECT_NEAR(kept->offsetMax().x, -10, 1e-4) << "the kept rectangle's horizontal part stays";
    // The child is anchored to the panel and would shrink with it, so its top has to go up by the
    // same 62.46 units.
    EXPECT_NEAR(rect->rect().height + notch, kept->rect().height, 1e-3) << "the background still covers the screen";
}

TEST_F(UIRectNotchFitTest, ASafeAreaReachingTheTopLeavesTheRectangleWhereItIs) {
    // 100 + 2240 = 2340 touches the top edge. The gap of 100 pixels at the bottom does not move
    // anything.
    engine::ui::Screen::SetSafeArea(engine::Rect{0, 100, 1080, 2240});
    MakeFit();
    Frames(1);
    EXPECT_EQ(rect->offsetMax(), Vector2(0, 0));
    EXPECT_EQ(kept->offsetMax(), Vector2(-10, 0));
}

TEST_F(UIRectNotchFitTest, WithoutAKeptRectangleOnlyItsOwnTopMoves) {
    engine::ui::Screen::SetSafeArea(engine::Rect{0, 0, 1080, 2250});
    rkFW::UIRectNotchFit* fit = MakeFit();
    // Clears the rectangle that MakeFit set, so the child keeps its own offsets.
    fit->SetKeepFullRect(nullptr);
    Frames(1);
    EXPECT_LT(rect->offsetMax().y, 0);
    EXPECT_EQ(kept->offsetMax(), Vector2(-10, 0));
}

TEST_F(UIRectNotchFitTest, SceneDataNamesTheKeptRectangle) {
    const nlohmann::json tree = nlohmann::json::parse(R"({
        "name": "Screen", "id": "screen",
        "components": [ { "type": "RectTransform" }, { "type": "UIRectNotchFit", "keepFullRect": { "ref": "bg" } } ],
        "children": [ { "name": "Bg", "id": "bg", "components": [ { "type": "RectTransform" } ] } ] })");
    GameObject* screen = engine::Instantiate(engine::Prefab("notch fit", tree), Layer("Normal"));
    ASSERT_NE(screen, nullptr);
    auto* fit = screen->GetComponent<rkFW::UIRectNotchFit>();
    ASSERT_NE(fit, nullptr);
    // The reference by id must lead to the child of this instantiated copy.
    EXPECT_EQ(fit->keepFullRect, screen->transform().Find("Bg")->gameObject().GetComponent<RectTransform>());
}

TEST_F(UIRectNotchFitTest, AnObjectWithoutARectangleIsLeftAlone) {
    engine::ui::Screen::SetSafeArea(engine::Rect{0, 0, 1080, 2250});
    GameObject* plain = GameObject::Create("Plain", Layer("Normal"));
    auto* fit = plain->AddComponent<rkFW::UIRectNotchFit>();
    Frames(1);
    // Calls the fit directly as well as through the frame; neither may throw or add a rectangle.
    EXPECT_NO_THROW(fit->ApplySafeArea());
    EXPECT_EQ(plain->GetComponent<RectTransform>(), nullptr);
}

}  // namespace
