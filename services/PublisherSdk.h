#pragma once
// Local stand-in of the publisher's SDK: it starts with its app id, reports "initialised" on a
// later frame, and takes the level progress calls. Every call is written to the EventLog
// (service "publisher").
#include <cstdint>

#include "engine/core/Event.h"

namespace services {

/// Main thread only; its state lasts as long as the running application.
class PublisherSdk {
public:
    /// Starts the SDK with the app id of build setting "publisher_app_id" (skipped with a warning
    /// when missing); OnInitialised is raised in the ServiceCallbacks stage of the next step. Needs
    /// a running application (an error line otherwise). A second call while starting or started
    /// does nothing.
    static void Initialize();
    static bool IsInitialized();
    /// The "initialised" notification; raised once per start, on the main thread.
    static engine::Event<void()>& OnInitialised();

    /// A level (the player's level number) was started.
    static void LevelStarted(int32_t level);
    /// A level was started again right after it was failed.
    static void LevelRestart(int32_t level);
    static void LevelFailed(int32_t level);
    static void LevelComplete(int32_t level);

private:
    static void FinishInitialise();
};

}  // namespace services
