#pragma once
// The game's side of the game-analytics SDK: starting it and sending named design events. Unlike
// the app-events side it does not wait for its SDK: events sent before the start go out as well.
#include <string>

#include "framework/core/Singleton.h"
#include "services/EventParameters.h"

class GameAnalyticsSDKHelper : public rkFW::Singleton<GameAnalyticsSDKHelper> {
public:
    /// Initialises the SDK; its keys are the SDK's own build settings.
    void Init();
    /// A design event with id `eventName`.
    void SendEvent(const std::string& eventName);
    /// A design event with `data` as its custom fields; an empty `data` sends it without fields.
    void SendEvent(const std::string& eventName, const services::EventParameters& data);
};
