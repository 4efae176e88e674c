/*
 * Forwards both event forms to the GameAnalyticsSDKHelper singleton and drops the value to sum, so
 * the adapter itself holds no state or start-up check.
 */
#include "game/analytics/GameAnalyticsDataSdk.h"

#include "game/analytics/GameAnalyticsSDKHelper.h"

void GameAnalyticsDataSdk::LogEvent(const std::string& eventName) {
    GameAnalyticsSDKHelper::Instance().SendEvent(eventName);
}

// Design events carry no value to sum.
void GameAnalyticsDataSdk::LogEvent(const std::string& eventName, std::optional<float>,
                                    const services::EventParameters& eventData) {
    GameAnalyticsSDKHelper::Instance().SendEvent(eventName, eventData);
}
