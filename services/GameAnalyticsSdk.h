#pragma once
// Local stand-in of the game-analytics service SDK: initialisation with the game's keys and
// design events with custom fields. Every call is written to the EventLog (service
// "game_analytics"); the keys themselves are never written.
#include <string_view>

#include "services/EventParameters.h"

namespace services {

/// Main thread only. Events are recorded whether or not the SDK was initialised.
class GameAnalyticsSdk {
public:
    /// Initialises the SDK with build settings "game_analytics_game_key" and
    /// "game_analytics_secret_key"; skipped with a warning when either is missing.
    static void Initialize();
    /// A design event with id `eventId`.
    static void NewDesignEvent(std::string_view eventId);
    /// A design event with id `eventId` carrying `customFields`.
    static void NewDesignEvent(std::string_view eventId, const EventParameters& customFields);
};

}  // namespace services
