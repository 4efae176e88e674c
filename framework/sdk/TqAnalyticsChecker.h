#pragma once
// Decides once per installation when a player counts as converted, by the config service's rules
// (a chance to convert at once; goals of rewarded videos shown, interstitials shown or seconds
// played), then runs the caller's action. Once converted, every later start runs the action at
// once. Main thread only.
#include <functional>
#include <map>

#include "engine/core/Behaviour.h"
#include "framework/sdk/ETqAnalyticsType.h"
#include "framework/sdk/TqAnalyticsConfig.h"

namespace rkFW {

class TqAnalyticsChecker : public engine::Behaviour {
public:
    /// Runs `action` at once when this installation converted before; otherwise keeps it and
    /// reads the rules.
    void StartAnalytics(std::function<void()> action);
    /// Builds the goals from AdConfigModel's rules, draws the immediate chance and starts the wait
    /// of a playing-time goal. Rule elements that are not goals, and repeats of a strategy, are
    /// skipped with a warning.
    void InitTqAnalyticsConfig();

    void RewardShowCheck();
    void InterstitialShowCheck();
    /// Counts one event towards the goal of strategy `id`; reaching it converts.
    void Check(int id);
    /// Converts unless converted already (`id` names the goal that passed).
    void CheckPass(int id);

    std::function<void()> analyticsHandle;
    bool isFinishAnalytics = false;
    std::map<int, TqAnalyticsConfig> configDict;

private:
    void Convert();
    engine::Routine WaitForPlayingTime(float seconds);
};

}  // namespace rkFW
