// Easing curves: each curve's covered fraction at known points of its duration.
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Easing.h"

using namespace engine;

namespace {

struct Curve {
    const char* name;
    Ease ease;
    /// Expected values at t = 0, 0.25, 0.5, 0.75 and 1, worked out by hand from the definitions.
    std::array<float, 5> expected;
};

const Curve curves[] = {
    {"Linear", Ease::Linear, {0, 0.25f, 0.5f, 0.75f, 1}},
    {"InQuad", Ease::InQuad, {0, 0.0625f, 0.25f, 0.5625f, 1}},
    {"OutQuad", Ease::OutQuad, {0, 0.4375f, 0.75f, 0.9375f, 1}},
    {"InSine", Ease::InSine, {0, 0.0761205f, 0.2928932f, 0.6173166f, 1}},
    {"OutQuint", Ease::OutQuint, {0, 0.7626953f, 0.96875f, 0.9990234f, 1}},
    {"InOutCubic", Ease::InOutCubic, {0, 0.0625f, 0.5f, 0.9375f, 1}},
};

TEST(EasingTest, CurvesAtQuarterPoints) {
    const float fractions[] = {0, 0.25f, 0.5f, 0.75f, 1};
    for (const Curve& curve : curves)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Easing::Evaluate(curve.ease, fractions[i]), curve.expected[i], 1e-6f)
                << curve.name << " at t = " << fractions[i];
}

TEST(EasingTest, InOutCubicSwitchesHalvesAtOneHalf) {
    // Just below one half the cubic in-half applies, at one half the mirrored out-half: both 0.5.
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutCubic, 0.4f), 4 * 0.4f * 0.4f * 0.4f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutCubic, 0.6f), 1 - 0.8f * 0.8f * 0.8f / 2, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(Ease::InOutCubic, 0.4999f), 0.5f, 1e-3f);
}

TEST(EasingTest, FractionsOutsideTheDurationAreClamped) {
    for (const Curve& curve : curves) {
        EXPECT_EQ(Easing::Evaluate(curve.ease, -0.5f), 0.0f) << curve.name;
        EXPECT_EQ(Easing::Evaluate(curve.ease, 1.5f), 1.0f) << curve.name;
    }
}

}  // namespace
