// The windowed frame loop: what ends it, and the clocks it gives a reproducible run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/WindowLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "support/TestPicture.h"

namespace {

// Runs the window loop over a real window and a live application, then judges it by the engine
// clock, by counters in the callbacks it is given and by a journal kept on a scene component. The
// fixture opens the window before it makes the application and installs the renderer last; where
// no window can be opened the test is skipped. Input is put on SDL's event queue before the run
// starts, so the loop meets it inside the call. Tests that need a still clock first replace the
// real one with a constant.
class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window = OpenTestWindow(error);
        // The skip returns from SetUp, so nothing below runs with a null window.
        if (!window) GTEST_SKIP() << "no window can be opened here (" << error << ")";
        app.emplace(engine::ApplicationSettings{.headless = false});
        engine::RenderSystem::Install(window.get());
    }
    // This runs after a skip too, when the optional is still empty and resetting it does nothing.
    void TearDown() override { app.reset(); }

    std::unique_ptr<engine::Window> window;  // outlives the application, as the renderer needs
    std::optional<engine::Application> app;
};

// The event starts zeroed, so its repeat field is 0 and it counts as a fresh press.
SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

TEST_F(WindowLoopTest, EscapeOrClosingTheWindowEndsTheRunAndOtherKeysDoNot) {
    struct Case {
        const char* what;
        SDL_Event event;
        int64_t framesRun;
    };
    const Case cases[] = {{"Escape", KeyDown(SDLK_ESCAPE), 0}, {"closing", Quit(), 0}, {"Space", KeyDown(SDLK_SPACE), 5}};
    for (const Case& testCase : cases) {
        const int64_t before = engine::Time::frameCount();
        // SDL_PushEvent takes a pointer to a non-const event, and the cases are const, so a copy
        // is pushed.
        SDL_Event event = testCase.event;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        // Fixed steps, so that each rendered frame is one step of the count below.
        WindowLoop::Run(*app, *window, {.frames = 5, .fixedStep = true});
        EXPECT_EQ(engine::Time::frameCount() - before, testCase.framesRun) << testCase.what;
    }
}

TEST_F(WindowLoopTest, AFixedStepRunAdvancesEveryClockBySixtiethsHoweverLongFramesTake) {
    WindowLoop::Run(*app, *window, {.frames = 30, .fixedStep = true});
    const float step = app->settings().fixedDeltaTime;
    ASSERT_FLOAT_EQ(step, 1.0f / 60.0f);
    EXPECT_EQ(engine::Time::frameCount(), 30);
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), step);
    // Thirty steps of 1/60 make about half a second, on the game clock and on the real-time clock
    // alike.
    EXPECT_NEAR(engine::Time::timeAsDouble(), 30.0 * step, 1e-9);
    EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble(), 30.0 * step, 1e-9);
}

TEST_F(WindowLoopTest, FramesTakeOneStepEachUntilTheGameHasStartedThenGoByTheClock) {
    // A clock that never moves: a frame that goes by it takes no step after the first.
    app->SetRealClock([] { return 5.0; });
    app->targetFrameRate = 60;
    int checks = 0;
    // Frames 1 to 3 step once each and the third check holds; frames 4 to 6 find the clock still
    // at 5.0 and take no step, so six frames leave the count at 3.
    WindowLoop::Run(*app, *window, {.frames = 6, .hasStarted = [&checks] { return ++checks == 3; }});
    EXPECT_EQ(checks, 3) << "asked after each starting frame, and never again once it held";
    EXPECT_EQ(engine::Time::frameCount(), 3) << "one step for each of the three starting frames, none after";
}

/// Which step each update saw and which step each drawn frame showed.
class FrameProbe : public engine::Behaviour {
public:
    // A frame drawn without a new step repeats the number of the last one, so G4 can appear
    // several times after a single U4.
    std::vector<std::string> journal;
    void Update() override { journal.push_back("U" + std::to_string(engine::Time::frameCount())); }
    void OnGUI() override { journal.push_back("G" + std::to_string(engine::Time::frameCount())); }
};

TEST_F(WindowLoopTest, OfTheLoadingFramesOnlyTheFirstAndTheOneTheGameStartedAtAreDrawn) {
    auto* probe = engine::GameObject::Create("probe")->AddComponent<FrameProbe>();
    app->SetRealClock([] { return 5.0; });
    // Six frames run: steps 1 to 4 load, with 2 and 3 left undrawn, and frames 5 and 6 draw step 4
    // again.
    WindowLoop::Run(*app, *window, {.frames = 6, .hasStarted = [] { return engine::Time::frameCount() == 4; }});
    // Every loading frame steps; after the start the frozen clock gives no step, and each frame
    // draws the last one.
    EXPECT_EQ(probe->journal, (std::vector<std::string>{"U1", "G1", "U2", "U3", "U4", "G4", "G4", "G4"}));
}

TEST_F(WindowLoopTest, AStartThatNeverHoldsEndsAfterItsFramesAndTheRestGoByTheClock) {
    app->SetRealClock([] { return 5.0; });
    app->targetFrameRate = 60;
    // The limit of 4 ends the starting phase although the check never holds; the other four of the
    // eight frames see no time pass.
    WindowLoop::Run(*app, *window, {.frames = 8, .hasStarted = [] { return false; }, .maxStartingFrames = 4});
    EXPECT_EQ(engine::Time::frameCount(), 4) << "one step for each of the four starting frames, none after";
}

TEST_F(WindowLoopTest, AFixedStepRunIgnoresTheStart) {
    int checks = 0;
    WindowLoop::Run(*app, *window, {.frames = 4, .fixedStep = true, .hasStarted = [&checks] { return ++checks > 0; }});
    EXPECT_EQ(checks, 0);
    EXPECT_NEAR(engine::Time::realtimeSinceStartupAsDouble(), 4.0 * app->settings().fixedDeltaTime, 1e-9)
        << "the virtual clock, as before";
}

}  // namespace

namespace {

TEST_F(WindowLoopTest, F9SavesTheReplayOncePerPressAndTheRunGoesOn) {
    SDL_Event press = KeyDown(SDLK_F9);
    SDL_Event held = KeyDown(SDLK_F9);
    // SDL sets repeat on key-downs sent while a key stays held, so of these two events only the
    // first may save.
    held.key.repeat = 1;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    ASSERT_EQ(SDL_PushEvent(&held), 1);
    int saves = 0;
    WindowLoop::Run(*app, *window, {.frames = 3, .fixedStep = true, .saveReplay = [&] { ++saves; }});
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(engine::Time::frameCount(), 3);
}

}  // namespace
