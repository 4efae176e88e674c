#pragma once
// Turns the game's moments (game start, level start, replay, failure and win) into named analytics
// events, sent through the analytics facade to its app-events and game-analytics adapters (in this
// order), and level progress calls for the publisher.
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/Singleton.h"
#include "framework/sdk/DataSDKManager.h"
#include "game/analytics/AppEventsDataSdk.h"
#include "game/analytics/GameAnalyticsDataSdk.h"
#include "game/analytics/TimeworkData.h"
#include "services/EventParameters.h"

class GameDataRecorder : public rkFW::Singleton<GameDataRecorder> {
public:
    GameDataRecorder();
    // The level timer's callback points at this recorder.
    GameDataRecorder(const GameDataRecorder&) = delete;
    GameDataRecorder& operator=(const GameDataRecorder&) = delete;

    /// "game_start"; the game scene's driver calls it before the start screen opens.
    void GameStart();
    /// "level_start" with "level_id", (re)starts the level timer for `levelIndex`, then the
    /// publisher's level-started call. `levelIndex` is the player's level number.
    void LevelStart(int32_t levelIndex);
    /// "level_replay" (a start right after failing the same level), timer and publisher as LevelStart.
    void LevelRestart(int32_t levelIndex);
    /// "level_fail" with "level_id", then the publisher's level-failed call; the timer runs on.
    void LevelFail(int32_t levelIndex);
    /// Sends the level timer; a running timer reports "level_victor" through LevelPass.
    void LevelVictor();

    /// The level timer ("GameTime_SignKey"); the level model sends it when a level is won.
    TimeworkData levelPassTimeData;

private:
    /// The level timer's callback: "level_victor" with the level index stored at the start and
    /// the whole seconds played, then the publisher's level-complete call.
    void LevelPass(float seconds);
    void StartLevelTimer(int32_t levelIndex);
    void SendEvent(const std::string& eventName);
    void SendEvent(const std::string& eventName, const services::EventParameters& eventData);
    /// The analytics facade, with the game's two adapters attached (again, when the facade's
    /// object was replaced).
    rkFW::SDK::DataSDKManager& Facade();

    engine::Ref<AppEventsDataSdk> appEventsSdk_;
    engine::Ref<GameAnalyticsDataSdk> gameAnalyticsSdk_;
};
