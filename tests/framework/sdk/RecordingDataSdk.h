#pragma once
// An analytics adapter that keeps the events the facade sends it, for the tests of what the ad
// facade and the conversion trigger report.
#include <optional>
#include <string>
#include <vector>

#include "framework/sdk/AbstractDataSdk.h"

class RecordingDataSdk : public rkFW::SDK::AbstractDataSdk {
public:
    std::vector<std::string> events;
    int initCalls = 0;

protected:
    void InitSDK(std::function<void()> onInitComplete) override {
        ++initCalls;
        onInitComplete();
    }
    void LogEvent(const std::string& eventName) override { events.push_back(eventName); }
    void LogEvent(const std::string& eventName, std::optional<float>, const services::EventParameters&) override {
        events.push_back(eventName);
    }
};
