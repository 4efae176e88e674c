#pragma once
// The game's side of the social network's app-events SDK: starting it and sending named events,
// which are dropped while the SDK is not initialised.
#include <string>

#include "framework/core/Singleton.h"
#include "services/EventParameters.h"

class FaceBookSDKHelper : public rkFW::Singleton<FaceBookSDKHelper> {
public:
    /// Reports an app activation when the SDK is already initialised; otherwise initialises it with
    /// InitCallback as its completion handler.
    void Init();
    /// The completion handler: an app activation when the SDK is now initialised, else the error
    /// line "Failed to Initialize the Facebook SDK".
    void InitCallback();
    /// The app event `eventName` without parameters, only while the SDK is initialised.
    void SendEvent(const std::string& eventName);
    /// The app event with `data` as its parameters; an empty `data` sends it without parameters.
    void SendEvent(const std::string& eventName, const services::EventParameters& data);
};
