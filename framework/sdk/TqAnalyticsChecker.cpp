/*
 * Loads conversion goals, measures ad shows and play time against them, and runs the kept action
 * when one is met. StartAnalytics either finishes from the stored mark or fills configDict; shows
 * then arrive through Check and the timer through CheckPass. The chance draw, the counted goals
 * and the timer all end in Convert, whose flag makes later checks do nothing.
 */
#include "framework/sdk/TqAnalyticsChecker.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "framework/sdk/AdConfigModel.h"
#include "framework/sdk/DefaultAdConfig.h"
#include "framework/sdk/JsonText.h"

namespace rkFW {
namespace {

const std::string kActionKey(SDK::DefaultAdConfig::Local_TQ_Analytics_Action_Key);

}  // namespace

void TqAnalyticsChecker::StartAnalytics(std::function<void()> action) {
    if (engine::Prefs::GetInt(kActionKey, 0) == 1) {
        isFinishAnalytics = true;
        if (action) action();
        return;
    }
    // Kept before the rules are read, because the chance draw in there may convert at once and
    // needs the action.
    analyticsHandle = std::move(action);
    InitTqAnalyticsConfig();
}

void TqAnalyticsChecker::InitTqAnalyticsConfig() {
    const nlohmann::json& rules = SDK::AdConfigModel::Instance().GetAnalyticsDict();
    configDict.clear();
    if (const auto config = rules.find("config"); config != rules.end()) {
        // The value may be an array or an array written as text; going through the text form lets
        // one parse handle both.
        const std::optional<nlohmann::json> goals = SDK::JsonText::Parse(SDK::JsonText::Of(*config));
        if (!goals || !goals->is_array()) {
            engine::Log::Warning("TqAnalyticsChecker: the rules' \"config\" is not a JSON array; no goal is set");
        } else {
            for (const nlohmann::json& element : *goals) {
                const std::optional<TqAnalyticsConfig> goal = TqAnalyticsConfig::Parse(SDK::JsonText::Of(element));
                if (!goal) {
                    engine::Log::Warning("TqAnalyticsChecker: a goal without integer \"strategy\" and \"aims\" is skipped");
                } else if (!configDict.emplace(goal->Strategy, *goal).second) {
                    // The first goal stays: if strategy 3 comes with aims 5 and then aims 2, 5
                    // remains.
                    engine::Log::Warning("TqAnalyticsChecker: a second goal for strategy " +
                                         std::to_string(goal->Strategy) + " is skipped");
                }
            }
        }
    }
    if (const auto priority = rules.find("priority"); priority != rules.end()) {
        // A chance of 30 is met by the 31 draws from 0 to 30; a negative one is never met.
        if (const std::optional<int32_t> chance = SDK::JsonText::ParseInt(*priority)) {
            // 101 values, so 100 always converts and 0 still does once in 101.
            if (engine::Random::Range(0, 101) <= *chance) Convert();
        } else {
            engine::Log::Warning("TqAnalyticsChecker: the rules' \"priority\" is not an integer; no chance is drawn");
        }
    }
    const auto playingTime = configDict.find(static_cast<int>(ETqAnalyticsType::PlayingTime));
    // Tested after the draw, so no timer starts when the draw has just converted.
    if (!isFinishAnalytics && playingTime != configDict.end()) {
        StartCoroutine(WaitForPlayingTime(static_cast<float>(playingTime->second.Value)));
    }
}

engine::Routine TqAnalyticsChecker::WaitForPlayingTime(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Ad shows may have converted during the wait, so CheckPass tests the flag again.
    CheckPass(static_cast<int>(ETqAnalyticsType::PlayingTime));
}

void TqAnalyticsChecker::RewardShowCheck() { Check(static_cast<int>(ETqAnalyticsType::ShowReward)); }

void TqAnalyticsChecker::InterstitialShowCheck() { Check(static_cast<int>(ETqAnalyticsType::ShoInterstitialw)); }

void TqAnalyticsChecker::Check(int id) {
    if (isFinishAnalytics) return;
    const auto goal = configDict.find(id);
    if (goal == configDict.end()) return;
    // With aims 3, the third event makes Current 3 and converts; with aims 0 the first event
    // already does.
    ++goal->second.Current;
    if (goal->second.IsPass()) Convert();
}

void TqAnalyticsChecker::CheckPass(int) {
    if (!isFinishAnalytics) Convert();
}

// Finished and stored before the action runs: an action that counts another event, or fails,
// cannot convert a second time.
void TqAnalyticsChecker::Convert() {
    isFinishAnalytics = true;
    engine::Prefs::SetInt(kActionKey, 1);
    if (analyticsHandle) analyticsHandle();
}

}  // namespace rkFW
