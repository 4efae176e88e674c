#pragma once
// The analytics facade's adapter for the game-analytics SDK: events go through
// GameAnalyticsSDKHelper as design events.
#include "framework/sdk/AbstractDataSdk.h"

class GameAnalyticsDataSdk : public rkFW::SDK::AbstractDataSdk {
protected:
    /// The SDK is started by the publisher's start-up hook (OrinSDkHelper), not by the adapter.
    void InitSDK(std::function<void()> onInitComplete) override { onInitComplete(); }
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, std::optional<float> valueToSum,
                  const services::EventParameters& eventData) override;
};
