/*
 * Starts in two steps and records level progress. Initialize writes its record and registers a
 * stage callback; on a later frame that callback runs FinishInitialise, which marks the start as
 * done and raises the event. Both steps share the State of the current engine context. The level
 * calls are recorded without looking at that state.
 */
#include "services/PublisherSdk.h"

#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "services/BuildSettings.h"
#include "services/EventLog.h"

namespace services {
namespace {

constexpr std::string_view service = "publisher";

/// The SDK's state in one engine context: each application begins with it unstarted.
struct State {
    bool starting = false;
    bool initialised = false;
    engine::Event<void()> onInitialised;
};

State& GetState() { return engine::EngineContext::Current().Get<State>(); }

void WriteLevelCall(std::string_view call, int32_t level) {
    EventLog::Write(service, call, {{"level", level}});
}

}  // namespace

void PublisherSdk::Initialize() {
    State& state = GetState();
    // Covers the wait between the two steps as well, so a second call cannot register another
    // callback.
    if (state.starting || state.initialised) return;
    std::optional<std::string> appId = BuildSettings::Require("publisher_app_id", "PublisherSdk::Initialize");
    // This return and the one below leave `starting` false, so Initialize can be called again
    // later.
    if (!appId) return;
    engine::Application* application = engine::Application::Current();
    if (application == nullptr) {
        engine::Log::Error("PublisherSdk: Initialize needs a running application to report on a later frame");
        return;
    }
    EventLog::Write(service, "Initialize", {{"appId", *appId}});
    state.starting = true;
    const int64_t requestFrame = engine::Time::frameCount();
    application->RegisterStage(engine::FrameStage::ServiceCallbacks, [requestFrame] {
        // If the request is made in frame 10 and the stage still runs in that frame, nothing
        // happens; frame 11 finishes the start. The caller thus has the rest of its frame to add
        // listeners.
        if (engine::Time::frameCount() > requestFrame) FinishInitialise();
    });
}

void PublisherSdk::FinishInitialise() {
    State& state = GetState();
    engine::Application::Current()->UnregisterStage(engine::FrameStage::ServiceCallbacks);
    state.starting = false;
    // Set before the event is raised, so a listener that asks IsInitialized gets true and one that
    // calls Initialize returns early.
    state.initialised = true;
    EventLog::Write(service, "Initialised");
    state.onInitialised.Invoke();
}

bool PublisherSdk::IsInitialized() { return GetState().initialised; }

engine::Event<void()>& PublisherSdk::OnInitialised() { return GetState().onInitialised; }

void PublisherSdk::LevelStarted(int32_t level) { WriteLevelCall("LevelStarted", level); }
void PublisherSdk::LevelRestart(int32_t level) { WriteLevelCall("LevelRestart", level); }
void PublisherSdk::LevelFailed(int32_t level) { WriteLevelCall("LevelFailed", level); }
void PublisherSdk::LevelComplete(int32_t level) { WriteLevelCall("LevelComplete", level); }

}  // namespace services
