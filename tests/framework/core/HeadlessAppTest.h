#pragma once
// Fixture of the framework core tests: a headless application per test whose frames can be given
// exact game-clock times. Destroying it destroys every scene object, which empties the slots of
// the component singletons; plain singletons are reset by the tests that use them.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/SynchronizationContext.h"
#include "engine/core/Time.h"

class HeadlessAppTest : public ::testing::Test {
protected:
    ~HeadlessAppTest() override { engine::SynchronizationContext::SetSynchronizationContext(nullptr); }

    /// Runs one frame whose game-clock time is `time` seconds (time scale 1).
    void FrameAt(double time) { app.StepBy(time - engine::Time::timeAsDouble()); }

    engine::Application app;
};
