#pragma once
// Fixture of the ad tests: a headless application whose frames drain the main-thread dispatcher,
// the ad simulator's waits on a clock that follows the application's virtual real time, and an
// analytics adapter that records what the ad facade sends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "RecordingDataSdk.h"
#include "ManualAdDelayClock.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/core/rkFWBase.h"
#include "framework/sdk/AdDelayClock.h"
#include "framework/sdk/DataSDKManager.h"

class AdSimulationTest : public ::testing::Test {
protected:
    AdSimulationTest() {
        rkFW::SDK::AdDelayClock::Install(clock);
        rkFW::rkFWBase::Instance().Init();
        rkFW::SDK::DataSDKManager& analytics = rkFW::SDK::DataSDKManager::Instance();
        recorder = analytics.gameObject().AddComponent<RecordingDataSdk>();
        analytics.AddDataSdk(*recorder);
    }

    /// One frame; the simulator's waits that end by its time have posted their steps before it
    /// drains the dispatcher.
    void Frame() {
        clock->AdvanceTo(engine::Time::realtimeSinceStartupAsDouble() + step);
        app.Frame();
    }
    /// Frames until `seconds` of real time have passed.
    void RunFor(double seconds) {
        const double until = engine::Time::realtimeSinceStartupAsDouble() + seconds - step / 2;
        while (engine::Time::realtimeSinceStartupAsDouble() < until) Frame();
    }
    /// Frames until real time since start-up reaches `seconds`.
    void RunUntil(double seconds) { RunFor(seconds - engine::Time::realtimeSinceStartupAsDouble()); }

    engine::Application app;
    const double step = app.settings().fixedDeltaTime;
    std::shared_ptr<ManualAdDelayClock> clock = std::make_shared<ManualAdDelayClock>();
    RecordingDataSdk* recorder = nullptr;
};
