// The screen as headless runs and tests set it: size, density and safe area.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using namespace engine::ui;

namespace {

using ScreenTest = engine::ui::testing::UiScene;

TEST_F(ScreenTest, SizeIsSetForHeadlessRunsAndRefusedBelowOnePixel) {
    Screen::SetResolution(1080, 2340);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    // The capture has to exist before the refused call to count its error.
    LogCapture log;
    Screen::SetResolution(0, 2340);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(log.Count(LogLevel::Error, "Screen size refused"), 1);
}

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUntilANotchIsSet) {
    Screen::SetResolution(1080, 2340);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340));
    // The area leaves 102 pixels at the bottom and 2340 - 102 - 2106 = 132 at the top.
    Screen::SetSafeArea(Rect{0, 102, 1080, 2106});
    EXPECT_EQ(Screen::safeArea(), Rect(0, 102, 1080, 2106));
    Screen::SetResolution(1440, 3120);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 102, 1080, 2106)) << "a fixed area stays as set";
    // An empty value drops the fixed area, and the result follows the current resolution again,
    // not the one in force when the area was set.
    Screen::SetSafeArea(std::nullopt);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1440, 3120));
}

TEST_F(ScreenTest, DpiIsFixedForTestsAndNonsenseIsRefused) {
    EXPECT_GT(Screen::dpi(), 0);
    Screen::SetDpi(401);
    EXPECT_FLOAT_EQ(Screen::dpi(), 401);
    LogCapture log;
    // Both refused values leave 401 in place and log one error apiece, hence the count of 2.
    Screen::SetDpi(0);
    Screen::SetDpi(-96);
    EXPECT_FLOAT_EQ(Screen::dpi(), 401);
    EXPECT_EQ(log.Count(LogLevel::Error, "Screen dpi refused"), 2);
}

// A plain TEST, because the applications' lifetimes are the subject: the inner scope destroys the
// first before the second is constructed.
TEST(ScreenOfAnApplication, WhatOneApplicationFixedIsGoneInTheNext) {
    {
        Application first;
        Screen::SetResolution(1080, 2340);
        Screen::SetDpi(401);
        Screen::SetSafeArea(Rect{0, 102, 1080, 2106});
    }
    Application second;
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_NE(Screen::dpi(), 401);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 540, 960));
}

}  // namespace
