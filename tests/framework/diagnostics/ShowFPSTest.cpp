// The frame-rate overlay: a rate measured over each second of real time, shown as "<rate> Fps"
// with two decimals, and 0.00 until the first second has passed.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/diagnostics/ShowFPS.h"

TEST(ShowFPSTest, ShowsNothingMeasuredDuringTheFirstSecondThenTheRateOfThatSecond) {
    engine::Application app({.headless = true, .seed = 1});
    auto* overlay = engine::GameObject::Create("FPS")->AddComponent<rkFW::ShowFPS>();
    EXPECT_FALSE(overlay->isShowFPS);
    app.RunFrames(30);
    EXPECT_EQ(overlay->Label(), "0.00 Fps");
    app.RunFrames(40);
    // Headless frames are 1/60 s of the virtual real-time clock; the first window closes on the
    // first frame at or past one second and counts the frames since the component started.
    EXPECT_NEAR(overlay->fps(), 60, 1.5f);
    EXPECT_EQ(overlay->Label().substr(overlay->Label().size() - 4), " Fps");
}
