// The fold menu's animation on unscaled time: when each item and the background start and end
// when folding and unfolding, the in-out-cubic values in between, and folding at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/Easing.h"
#include "framework/ui/FoldMenuView.h"
#include "framework/ui/UiRootTest.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

namespace {

constexpr Vector2 MiniSize{100, 100};
constexpr Vector2 FullSize{100, 400};

/// A menu of three items, added first to last as "Item0" … "Item2".
class ThreeItemMenu : public rkFW::FoldMenuView {
public:
    bool folded() const { return isFold(); }

protected:
    void Init() override {
        FoldMenuView::Init();
        for (const char* item : {"Item0", "Item1", "Item2"}) AddSubRect(FindRect(item));
    }
};

class FoldMenuViewTest : public UiRootTest {
protected:
    FoldMenuViewTest() {
        MakeUiRoot();
        GameObject* root = GameObject::Create("Settings", Layer("Normal"));
        root->AddComponent<RectTransform>()->sizeDelta = MiniSize;
        bg = GameObject::Create("Bg", &root->transform())->AddComponent<RectTransform>();
        bg->sizeDelta = FullSize;
        for (const char* name : {"Item0", "Item1", "Item2"})
            items.push_back(GameObject::Create(name, &root->transform())->AddComponent<RectTransform>());
        menu = root->AddComponent<ThreeItemMenu>();
        Frames(1);
        // Game time stands still: the menu animates on unscaled time all the same.
        engine::Time::SetTimeScale(0);
    }

    /// Runs frames until `seconds` of unscaled time have passed since the animation was started.
    void At(double seconds) {
        app->StepBy(seconds - elapsed);
        elapsed = seconds;
    }
    float Scale(int item) const { return items[static_cast<size_t>(item)]->transform().localScale().x; }
    static float Eased(double fraction) {
        return engine::Easing::Evaluate(engine::Ease::InOutCubic, static_cast<float>(fraction));
    }
    static float Between(float from, float to, double fraction) { return from + (to - from) * Eased(fraction); }

    ThreeItemMenu* menu = nullptr;
    RectTransform* bg = nullptr;
    std::vector<RectTransform*> items;
    double elapsed = 0;
};

TEST_F(FoldMenuViewTest, FoldingStaggersTheItemsAndTheBackgroundAndEndsAtThreeTenths) {
    menu->Fold();
    EXPECT_TRUE(menu->folded());

    At(0.04);  // only the first item has started
    EXPECT_NEAR(Scale(0), Between(1, 0, 0.04 / 0.2), 1e-4);
    EXPECT_FLOAT_EQ(Scale(1), 1);
    EXPECT_FLOAT_EQ(Scale(2), 1);
    EXPECT_EQ(bg->sizeDelta, FullSize);

    At(0.15);  // items from 0, 0.05 and 0.1 s; the background from 0.075 s
    EXPECT_NEAR(Scale(0), Between(1, 0, 0.75), 1e-4);
    EXPECT_NEAR(Scale(1), 0.5f, 1e-4);
    EXPECT_NEAR(Scale(2), Between(1, 0, 0.25), 1e-4);
    EXPECT_NEAR(bg->sizeDelta.y, Between(FullSize.y, MiniSize.y, 0.075 / 0.2), 1e-2);

    At(0.29);
    EXPECT_FLOAT_EQ(Scale(0), 0);
    EXPECT_FLOAT_EQ(Scale(1), 0);
    EXPECT_GT(Scale(2), 0) << "the last item ends at 0.3 s";
    EXPECT_EQ(bg->sizeDelta, MiniSize) << "the background ended at 0.275 s";

    At(0.3);
    EXPECT_FLOAT_EQ(Scale(2), 0);
}

TEST_F(FoldMenuViewTest, UnfoldingGrowsTheBackgroundAtOnceAndTheItemsFromTheLast) {
    menu->FoldWithoutTween();
    menu->Unfold();
    EXPECT_FALSE(menu->folded());

    At(0.1);
    EXPECT_NEAR(bg->sizeDelta.y, Between(MiniSize.y, FullSize.y, 0.5), 1e-2);
    EXPECT_FLOAT_EQ(Scale(2), 0) << "the last item starts at 0.1 s";

    At(0.16);  // the third, second and first items started at 0.1, 0.125 and 0.15 s
    EXPECT_NEAR(Scale(2), Between(0, 1, 0.06 / 0.15), 1e-4);
    EXPECT_NEAR(Scale(1), Between(0, 1, 0.035 / 0.15), 1e-4);
    EXPECT_NEAR(Scale(0), Between(0, 1, 0.01 / 0.15), 1e-4);

    At(0.2);
    EXPECT_EQ(bg->sizeDelta, FullSize);
    At(0.25);
    EXPECT_FLOAT_EQ(Scale(2), 1);
    EXPECT_LT(Scale(0), 1);
    At(0.3);
    EXPECT_FLOAT_EQ(Scale(0), 1);
    EXPECT_FLOAT_EQ(Scale(1), 1);
}

TEST_F(FoldMenuViewTest, FoldingWithoutTweenIsImmediate) {
    menu->FoldWithoutTween();
    EXPECT_TRUE(menu->folded());
    for (int item = 0; item < 3; ++item) EXPECT_FLOAT_EQ(Scale(item), 0);
    EXPECT_EQ(bg->sizeDelta, MiniSize);
}

TEST_F(FoldMenuViewTest, SwithAlternatesAndASecondPressJoinsTheRunningAnimation) {
    menu->Swith();
    EXPECT_TRUE(menu->folded());
    At(0.1);
    const float halfway = Scale(0);
    EXPECT_LT(halfway, 1);

    menu->Swith();
    EXPECT_FALSE(menu->folded());
    At(0.5);
    // The unfold began later and ends later, so it has the last word on every property.
    for (int item = 0; item < 3; ++item) EXPECT_FLOAT_EQ(Scale(item), 1);
    EXPECT_EQ(bg->sizeDelta, FullSize);
}

}  // namespace
