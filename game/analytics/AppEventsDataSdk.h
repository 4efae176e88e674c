#pragma once
// The analytics facade's adapter for the social network's app-events SDK: events go through
// FaceBookSDKHelper, which drops them while its SDK is not initialised.
#include "framework/sdk/AbstractDataSdk.h"

class AppEventsDataSdk : public rkFW::SDK::AbstractDataSdk {
protected:
    /// The SDK is started by the publisher's start-up hook (OrinSDkHelper), not by the adapter.
    void InitSDK(std::function<void()> onInitComplete) override { onInitComplete(); }
    void LogEvent(const std::string& eventName) override;
    void LogEvent(const std::string& eventName, std::optional<float> valueToSum,
                  const services::EventParameters& eventData) override;
};
