/*
 * Each method ends in one static SDK call and nothing is stored here. With parameters present the
 * longer call is used, otherwise the same call as for a name alone.
 */
#include "game/analytics/GameAnalyticsSDKHelper.h"

#include "services/GameAnalyticsSdk.h"

void GameAnalyticsSDKHelper::Init() { services::GameAnalyticsSdk::Initialize(); }

void GameAnalyticsSDKHelper::SendEvent(const std::string& eventName) {
    services::GameAnalyticsSdk::NewDesignEvent(eventName);
}

void GameAnalyticsSDKHelper::SendEvent(const std::string& eventName, const services::EventParameters& data) {
    if (data.empty()) {
        services::GameAnalyticsSdk::NewDesignEvent(eventName);
    } else {
        services::GameAnalyticsSdk::NewDesignEvent(eventName, data);
    }
}
