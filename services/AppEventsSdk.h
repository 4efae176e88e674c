#pragma once
// Local stand-in of the social network's app-events SDK: initialisation with the app id, app
// activations and app events with text parameters. Every call it performs is written to the
// EventLog (service "app_events").
#include <functional>
#include <string_view>

#include "services/EventParameters.h"

namespace services {

/// Main thread only; its state lasts as long as the running application.
class AppEventsSdk {
public:
    /// Initialises the SDK with the app id of build setting "app_events_app_id", then calls
    /// `onInitComplete` (if set), which checks IsInitialized: without the app id the SDK stays
    /// uninitialised (with a warning). Once initialised, a call only runs `onInitComplete`.
    static void Init(std::function<void()> onInitComplete);
    static bool IsInitialized();

    /// Reports an app activation (the start of a session).
    static void ActivateApp();
    /// Logs an app event without parameters. While the SDK is not initialised the event is dropped
    /// with a warning, as the real SDK refuses it.
    static void LogAppEvent(std::string_view logEvent);
    /// Logs an app event with its parameters; dropped like the form without parameters.
    static void LogAppEvent(std::string_view logEvent, const EventParameters& parameters);

private:
    static bool AcceptsEvent(std::string_view logEvent);
};

}  // namespace services
