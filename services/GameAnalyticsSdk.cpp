/*
 * Records design events in the event log, and an Initialize record once both keys are found; the
 * events do not depend on that.
 */
#include "services/GameAnalyticsSdk.h"

#include "services/BuildSettings.h"
#include "services/EventLog.h"

namespace services {
namespace {

constexpr std::string_view service = "game_analytics";

}  // namespace

void GameAnalyticsSdk::Initialize() {
    constexpr std::string_view call = "GameAnalyticsSdk::Initialize";
    // The keys are checked in turn, so when both are missing only the game key is named in a
    // warning.
    if (!BuildSettings::Require("game_analytics_game_key", call)) return;
    if (!BuildSettings::Require("game_analytics_secret_key", call)) return;
    EventLog::Write(service, "Initialize");
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventId) {
    EventLog::Write(service, "NewDesignEvent", {{"eventId", eventId}});
}

void GameAnalyticsSdk::NewDesignEvent(std::string_view eventId, const EventParameters& customFields) {
    EventLog::Write(service, "NewDesignEvent",
                    {{"eventId", eventId}, {"customFields", EventLog::ToJson(customFields)}});
}

}  // namespace services
