/*
 * Writes app events to the event log, but only once a start has found the app id. Init sets a flag
 * kept in the current engine context, and AcceptsEvent checks it before each activation or event
 * is written.
 */
#include "services/AppEventsSdk.h"

#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "services/BuildSettings.h"
#include "services/EventLog.h"

namespace services {
namespace {

constexpr std::string_view service = "app_events";

/// Whether the SDK started, in one engine context: each application begins with it unstarted.
struct Started {
    bool initialised = false;
};

// Returns a reference, so Init sets the flag through the same lookup that the checks read.
bool& Initialised() { return engine::EngineContext::Current().Get<Started>().initialised; }

}  // namespace

void AppEventsSdk::Init(std::function<void()> onInitComplete) {
    if (!Initialised()) {
        // Without an id the flag stays false, so a later Init tries again.
        if (std::optional<std::string> appId = BuildSettings::Require("app_events_app_id", "AppEventsSdk::Init")) {
            EventLog::Write(service, "Init", {{"appId", *appId}});
            Initialised() = true;
        }
    }
    // Runs on each path, also when the start failed or had been done before.
    if (onInitComplete) onInitComplete();
}

bool AppEventsSdk::IsInitialized() { return Initialised(); }

void AppEventsSdk::ActivateApp() {
    if (AcceptsEvent("ActivateApp")) EventLog::Write(service, "ActivateApp");
}

void AppEventsSdk::LogAppEvent(std::string_view logEvent) {
    if (AcceptsEvent(logEvent)) EventLog::Write(service, "LogAppEvent", {{"logEvent", logEvent}});
}

void AppEventsSdk::LogAppEvent(std::string_view logEvent, const EventParameters& parameters) {
    if (AcceptsEvent(logEvent)) {
        EventLog::Write(service, "LogAppEvent", {{"logEvent", logEvent}, {"parameters", EventLog::ToJson(parameters)}});
    }
}

bool AppEventsSdk::AcceptsEvent(std::string_view logEvent) {
    if (Initialised()) return true;
    engine::Log::Warning("AppEventsSdk: '" + std::string(logEvent) + "' before the SDK is initialised is dropped");
    return false;
}

}  // namespace services
