// The level timer: measures real time from its latest start, reports once, and ignores sends
// while not running or before any real time has passed.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/analytics/TimeworkData.h"

namespace {

// Member order matters: the timer's callback writes to `reports`, which is therefore declared
// first, built before the timer and destroyed after it.
class TimeworkDataTest : public ::testing::Test {
protected:
    engine::Application app;
    std::vector<float> reports;
    TimeworkData timer{"Test_SignKey", [this](float seconds) { reports.push_back(seconds); }};
};

}  // namespace

TEST_F(TimeworkDataTest, StartsNotRunningWithItsLabel) {
    EXPECT_EQ(timer.signKey(), "Test_SignKey");
    // -1 stands for "not running"; a running timer holds a start time of 0 or more.
    EXPECT_EQ(timer.startTime(), -1);
    EXPECT_EQ(timer.ExtraInt(), 0);
    // Time passes first, so the silence is due to the missing start and not to a zero measurement.
    app.StepBy(3.0);
    timer.Send();
    EXPECT_TRUE(reports.empty()) << "never started";
}

TEST_F(TimeworkDataTest, ReportsTheRealSecondsSinceTheLatestStartOnceThenStops) {
    app.StepBy(1.0);
    timer.Start();
    EXPECT_EQ(timer.startTime(), engine::Time::realtimeSinceStartup());
    app.StepBy(5.0);
    timer.Start();  // a restart measures from here
    app.StepBy(2.5);
    timer.Send();
    timer.Send();
    ASSERT_EQ(reports.size(), 1u);
    // 7.5 s have passed since the first start, but the second one replaced it, leaving 2.5. The
    // second Send finds the timer stopped and adds no report.
    EXPECT_FLOAT_EQ(reports[0], 2.5f);
    EXPECT_EQ(timer.startTime(), -1);
}

TEST_F(TimeworkDataTest, ASendInTheFrameOfTheStartKeepsTheMeasurementRunning) {
    app.Frame();
    timer.Start();
    timer.Send();
    EXPECT_TRUE(reports.empty());
    EXPECT_GE(timer.startTime(), 0);
    app.StepBy(0.25);
    timer.Send();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FLOAT_EQ(reports[0], 0.25f);
}

TEST_F(TimeworkDataTest, WithoutACallbackASendStillEndsTheMeasurement) {
    TimeworkData silent("Silent", nullptr);
    silent.SetExtraInt(9);
    silent.Start();
    // Without this frame no time would have passed, and Send would leave the timer running.
    app.Frame();
    silent.Send();
    EXPECT_EQ(silent.startTime(), -1);
    EXPECT_EQ(silent.ExtraInt(), 9);
}
