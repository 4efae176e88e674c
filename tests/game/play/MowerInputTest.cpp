// Aiming: a sideways drag turns the target by maxYValue degrees per 0.4 screen widths, the yaw is
// held within ±maxYValue, the start and end of a drag are announced, and a press on the UI is no
// drag at all.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIComponents.h"
#include "game/play/MowerInput.h"

namespace {

// Pointer events are queued one at a time and a frame is run after each, so MowerInput reads them
// as it would in play and turns its target. The tests then check the target's yaw and the counters
// fed by the start and end events. With a screen 500 pixels wide, a drag of 200 pixels covers the
// full 45 degrees, or 0.225 degrees a pixel. YawCase pairs a raw yaw with its clamped value for
// the one test that calls the clamping directly.
struct YawCase {
    float y;
    float expected;
};

class MowerInputTest : public ::testing::Test {
protected:
    MowerInputTest() {
        // The width is fixed first because the drag distances in the tests are worked out from it.
        engine::ui::Screen::SetResolution(500, 900);
        input = engine::GameObject::Create("Input")->AddComponent<MowerInput>();
        target = engine::GameObject::Create("Mower");
        input->target = target;
        // Tests about switched-off input turn this back to false themselves.
        input->isInput = true;
        input->OnStartRotate += [this] { ++starts; };
        input->OnEndRotate += [this] { ++ends; };
    }

    // The height stays at 300, so only sideways movement differs between events. Running a frame
    // for each keeps press, moves and release from arriving together.
    void Pointer(engine::PointerAction action, float x) {
        engine::InputSystem::Queue(
            {.action = action, .device = engine::PointerDevice::Mouse, .position = engine::Vector2{x, 300}});
        app.Frame();
    }

    /// The target's yaw in -180..180.
    float Yaw() const {
        // Yaws above 180 are taken as turns to the left, so 315 reads as -45 and can be compared
        // with the limit directly.
        const float y = target->transform().eulerAngles().y;
        return y > 180 ? y - 360 : y;
    }

    engine::Application app;
    MowerInput* input = nullptr;
    engine::GameObject* target = nullptr;
    int starts = 0;
    int ends = 0;
};

}  // namespace

TEST_F(MowerInputTest, CheckAngleMapsAYawToPlusMinus180AndClampsItToTheLimit) {
    // Values past 180 wrap to negative ones, so 320 becomes -40. Exactly 180 gives 0, while its
    // neighbours 179 and 181 are held at 45 and -45.
    const YawCase cases[] = {{0, 0},    {30, 30},   {45, 45},     {50, 45},  {179, 45},
                             {180, 0},  {181, -45}, {315, -45},   {320, -40}, {359.5f, -0.5f}};
    for (const YawCase& testCase : cases) {
        EXPECT_FLOAT_EQ(input->CheckAngle(testCase.y), testCase.expected) << "yaw " << testCase.y;
    }
}

TEST_F(MowerInputTest, MaxValueIsFourTenthsOfTheScreenWidth) { EXPECT_FLOAT_EQ(input->maxValue(), 200); }

TEST_F(MowerInputTest, ADragOfFourTenthsOfTheScreenTurnsTheFullLimitAndNoFurther) {
    Pointer(engine::PointerAction::Down, 100);
    EXPECT_EQ(starts, 1);
    // Ten moves of 20 pixels turn 4.5 degrees each and end exactly on the limit.
    for (float x = 120; x <= 300; x += 20) Pointer(engine::PointerAction::Move, x);
    EXPECT_NEAR(Yaw(), 45, 1e-3f);
    // These 150 pixels past the limit are dropped, not stored up. The 50 pixels back then take
    // effect at once: 45 - 50 * 0.225 = 33.75.
    Pointer(engine::PointerAction::Move, 450);
    EXPECT_NEAR(Yaw(), 45, 1e-3f);
    Pointer(engine::PointerAction::Move, 400);
    EXPECT_NEAR(Yaw(), 33.75f, 1e-3f);
    EXPECT_EQ(ends, 0);
    Pointer(engine::PointerAction::Up, 400);
    EXPECT_EQ(ends, 1);
}

TEST_F(MowerInputTest, AFastDragTheOtherWayStopsAtMinusTheLimit) {
    Pointer(engine::PointerAction::Down, 490);
    // One jump of 490 pixels would turn 110.25 degrees and is cut to the limit within a single
    // frame.
    Pointer(engine::PointerAction::Move, 0);
    EXPECT_NEAR(Yaw(), -45, 1e-3f);
    Pointer(engine::PointerAction::Up, 0);
}

TEST_F(MowerInputTest, APressAndReleaseWithoutMovingFiresAlongTheCurrentAim) {
    // The aim is set by hand, so an unwanted reset to 0 on press or release would show.
    target->transform().SetEulerAngles({0, 20, 0});
    Pointer(engine::PointerAction::Down, 250);
    Pointer(engine::PointerAction::Up, 250);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(Yaw(), 20, 1e-3f);
}

TEST_F(MowerInputTest, NothingIsReadWhileInputIsOff) {
    input->isInput = false;
    Pointer(engine::PointerAction::Down, 100);
    Pointer(engine::PointerAction::Move, 300);
    Pointer(engine::PointerAction::Up, 300);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(Yaw(), 0, 1e-3f);
}

TEST_F(MowerInputTest, AReleaseWithoutAPressUnderWayFiresNothing) {
    input->isInput = false;
    Pointer(engine::PointerAction::Down, 100);
    // Input comes on while the button is already held. The press itself was not read, so its
    // release must not count as the end of a drag.
    input->isInput = true;
    Pointer(engine::PointerAction::Up, 100);
    EXPECT_EQ(ends, 0);
}

TEST_F(MowerInputTest, APressThatStartsOnTheUiTurnsAndFiresNothingEvenWhenReleasedOnTheLawn) {
    // The UI types are registered before the canvas and button that use them are put together.
    engine::RegisterUiComponents();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* button = engine::GameObject::Create("Button", &canvas->transform());
    auto* rect = button->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {100, 100};
    button->AddComponent<engine::ui::Image>();
    engine::LogCapture log;
    // The button covers the screen's centre, (250, 450).
    engine::InputSystem::Queue({.action = engine::PointerAction::Down,
                                .device = engine::PointerDevice::Mouse,
                                .position = engine::Vector2{250, 450}});
    app.Frame();
    // The log line, which says that the current touch is on the UI, proves that the press was
    // recognised as such and not merely missed.
    EXPECT_EQ(log.Count(engine::LogLevel::Debug, "当前触摸在UI上"), 1);
    // Move and release happen at height 300, well clear of the button, so it is the place of the
    // press that decides for the whole drag.
    Pointer(engine::PointerAction::Move, 450);
    Pointer(engine::PointerAction::Up, 450);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(ends, 0);
    EXPECT_NEAR(Yaw(), 0, 1e-3f);
}
