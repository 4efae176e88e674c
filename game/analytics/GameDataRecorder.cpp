/*
 * Sends each level moment to the analytics facade first and to the publisher second. A win takes a
 * detour: LevelVictor only sends the timer, whose callback LevelPass reports the win, so a win
 * without a running timer reports nothing.
 */
#include "game/analytics/GameDataRecorder.h"

#include "game/analytics/OrinSDkHelper.h"

namespace {

// Level 12 gives the single pair "level_id" and "12".
services::EventParameters LevelIdData(int32_t levelIndex) { return {{"level_id", std::to_string(levelIndex)}}; }

}  // namespace

GameDataRecorder::GameDataRecorder()
    : levelPassTimeData("GameTime_SignKey", [this](float seconds) { LevelPass(seconds); }) {}

void GameDataRecorder::GameStart() { SendEvent("game_start"); }

void GameDataRecorder::LevelStart(int32_t levelIndex) {
    SendEvent("level_start", LevelIdData(levelIndex));
    StartLevelTimer(levelIndex);
    OrinSDkHelper::Instance().LevelStarted(levelIndex);
}

void GameDataRecorder::LevelRestart(int32_t levelIndex) {
    SendEvent("level_replay", LevelIdData(levelIndex));
    StartLevelTimer(levelIndex);
    OrinSDkHelper::Instance().LevelRestart(levelIndex);
}

void GameDataRecorder::LevelFail(int32_t levelIndex) {
    SendEvent("level_fail", LevelIdData(levelIndex));
    OrinSDkHelper::Instance().LevelFailed(levelIndex);
}

void GameDataRecorder::LevelVictor() { levelPassTimeData.Send(); }

void GameDataRecorder::LevelPass(float seconds) {
    // The callback receives only seconds, so the level comes from the number that StartLevelTimer
    // stored with the timer.
    const int32_t levelIndex = levelPassTimeData.ExtraInt();
    services::EventParameters eventData = LevelIdData(levelIndex);
    // The cast drops the fraction: 42.9 seconds are sent as "42".
    eventData.emplace_back("level_time", std::to_string(static_cast<int64_t>(seconds)));
    SendEvent("level_victor", eventData);
    OrinSDkHelper::Instance().LevelComplete(levelIndex);
}

void GameDataRecorder::StartLevelTimer(int32_t levelIndex) {
    levelPassTimeData.Start();
    levelPassTimeData.SetExtraInt(levelIndex);
}

void GameDataRecorder::SendEvent(const std::string& eventName) { Facade().SendEvent(eventName); }

void GameDataRecorder::SendEvent(const std::string& eventName, const services::EventParameters& eventData) {
    Facade().SendEvent(eventName, std::nullopt, eventData);
}

rkFW::SDK::DataSDKManager& GameDataRecorder::Facade() {
    rkFW::SDK::DataSDKManager& facade = rkFW::SDK::DataSDKManager::Instance();
    // Both references are empty on the first event, so the adapters are attached on demand. They
    // are checked on every call, since they become empty again once the facade's object is
    // destroyed.
    if (!appEventsSdk_ || !gameAnalyticsSdk_) {
        AppEventsDataSdk* appEvents = facade.gameObject().AddComponent<AppEventsDataSdk>();
        GameAnalyticsDataSdk* gameAnalytics = facade.gameObject().AddComponent<GameAnalyticsDataSdk>();
        facade.AddDataSdk(*appEvents);
        facade.AddDataSdk(*gameAnalytics);
        appEventsSdk_ = appEvents;
        gameAnalyticsSdk_ = gameAnalytics;
    }
    return facade;
}
