// The beam search over aims: on a small lawn whose best plans are known by hand, it finds them,
// leaves out aims that meet a bystander and counts the tufts already cut.
#include <gtest/gtest.h>

#include <vector>

#include "game/play/AimPlanner.h"

namespace {
using Tufts = std::vector<bool>;

// Eight tufts. +10 cuts the most (five); with -10 or 0 beside it the whole lawn is cut. +20 would
// cut four of the same tufts but meets a bystander.
std::vector<AimPlanner::Aim> EightTuftLawn() {
    return {
        {.yaw = -10, .cuts = Tufts{true, true, true, true, false, false, false, false}, .hitsBystander = false},
        {.yaw = 0, .cuts = Tufts{true, true, true, false, false, false, false, false}, .hitsBystander = false},
        {.yaw = 10, .cuts = Tufts{false, false, false, true, true, true, true, true}, .hitsBystander = false},
        {.yaw = 20, .cuts = Tufts{false, false, false, false, true, true, true, true}, .hitsBystander = true},
        {.yaw = 30, .cuts = Tufts{false, true, false, false, false, false, false, false}, .hitsBystander = false},
    };
}
}  // namespace

TEST(AimPlannerTest, FindsThePlanThatCutsMostAndNeverUsesAnAimThatMeetsABystander) {
    const std::vector<AimPlanner::Plan> plans = AimPlanner::Search(EightTuftLawn(), 2, 3);
    ASSERT_FALSE(plans.empty());
    EXPECT_FLOAT_EQ(plans.front().share, 1.0f);
    EXPECT_EQ(plans.front().yaws.size(), 2u);
    for (const AimPlanner::Plan& plan : plans)
        for (float yaw : plan.yaws) EXPECT_NE(yaw, 20) << "an aim that meets a bystander was planned";
}

TEST(AimPlannerTest, ABeamOfOneIsGreedy) {
    // +10 first (five tufts), then -10, which adds the most of what is left (three).
    const std::vector<AimPlanner::Plan> plans = AimPlanner::Search(EightTuftLawn(), 2, 1);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans.front().yaws, (std::vector<float>{10, -10}));
    EXPECT_EQ(plans.back().yaws, (std::vector<float>{10}));
}

TEST(AimPlannerTest, TuftsAlreadyCutCountAndAnAimThatCutsNothingNewIsNoPlan) {
    // With tufts 3 to 7 cut, +10 adds nothing; -10 adds 0 to 2, the rest of the lawn.
    const Tufts alreadyCut{false, false, false, true, true, true, true, true};
    const std::vector<AimPlanner::Plan> plans = AimPlanner::Search(EightTuftLawn(), 1, 5, alreadyCut);
    ASSERT_FALSE(plans.empty());
    EXPECT_EQ(plans.front().yaws, (std::vector<float>{-10}));
    EXPECT_FLOAT_EQ(plans.front().share, 1.0f);
    for (const AimPlanner::Plan& plan : plans) EXPECT_NE(plan.yaws, (std::vector<float>{10}));
}

TEST(AimPlannerTest, ReachingKeepsThePlansAtTheTargetBestShareFirst) {
    const std::vector<AimPlanner::Plan> plans{{.yaws = {1}, .share = 0.5f},
                                              {.yaws = {2, 3}, .share = 0.7f},
                                              {.yaws = {4}, .share = 0.7f},
                                              {.yaws = {5, 6, 7}, .share = 0.9f}};
    const std::vector<AimPlanner::Plan> reaching = AimPlanner::Reaching(plans, 0.6f);
    ASSERT_EQ(reaching.size(), 3u);
    EXPECT_EQ(reaching[0].yaws, (std::vector<float>{5, 6, 7}));
    EXPECT_EQ(reaching[1].yaws, (std::vector<float>{4})) << "fewer aims first among equal shares";
    EXPECT_EQ(reaching[2].yaws, (std::vector<float>{2, 3}));
}
