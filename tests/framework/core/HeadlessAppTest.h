#pragma once
// Fixture of the framework core tests: a headless application per test whose frames can be given
// exact game-clock times. Each test's singletons, component singletons and installed
// synchronization context belong to its application and end with it.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"

class HeadlessAppTest : public ::testing::Test {
protected:
    /// Runs one frame whose game-clock time is `time` seconds (time scale 1).
    void FrameAt(double time) { app.StepBy(time - engine::Time::timeAsDouble()); }

    engine::Application app;
};
