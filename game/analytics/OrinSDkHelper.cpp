/*
 * Chains the outside SDKs behind the publisher's: OnGameStart subscribes a handler and starts the
 * publisher, and the handler starts the other three. The level methods pass straight through to
 * the publisher.
 */
#include "game/analytics/OrinSDkHelper.h"

#include "engine/core/Delegate.h"
#include "game/analytics/AdjustSDKHelper.h"
#include "game/analytics/FaceBookSDKHelper.h"
#include "game/analytics/GameAnalyticsSDKHelper.h"
#include "services/PublisherSdk.h"

void OrinSDkHelper::OnGameStart() {
    const auto handler = engine::Delegate<void()>::Bind<&OrinSDkHelper::OnPublisherInitialised>();
    engine::Event<void()>& initialised = services::PublisherSdk::OnInitialised();
    // Removing an equal handler first keeps one subscription however often the hook runs.
    // Subscribing before Initialize means an event raised during that call is still received.
    initialised -= handler;
    initialised += handler;
    services::PublisherSdk::Initialize();
}

void OrinSDkHelper::OnPublisherInitialised() {
    FaceBookSDKHelper::Instance().Init();
    AdjustSDKHelper::Instance().Init();
    GameAnalyticsSDKHelper::Instance().Init();
}

void OrinSDkHelper::LevelStarted(int32_t levelId) { services::PublisherSdk::LevelStarted(levelId); }
void OrinSDkHelper::LevelRestart(int32_t levelId) { services::PublisherSdk::LevelRestart(levelId); }
void OrinSDkHelper::LevelFailed(int32_t levelId) { services::PublisherSdk::LevelFailed(levelId); }
void OrinSDkHelper::LevelComplete(int32_t levelId) { services::PublisherSdk::LevelComplete(levelId); }
