#pragma once
// The game's side of the publisher's SDK: the start-up hook that starts the other outside SDKs
// once the publisher's SDK is ready, and the level progress calls.
#include <cstdint>

#include "framework/core/Singleton.h"

class OrinSDkHelper : public rkFW::Singleton<OrinSDkHelper> {
public:
    /// The start-up hook: the executable calls it once before the first scene loads. When the
    /// publisher's SDK reports "initialised", the social network's, the attribution and the
    /// game-analytics SDKs are started, in this order. The local publisher SDK does not start
    /// itself, so the hook also starts it. Calling it again adds no second handler.
    static void OnGameStart();

    /// The publisher's level calls, with the player's level number and no score.
    void LevelStarted(int32_t levelId);
    void LevelRestart(int32_t levelId);
    void LevelFailed(int32_t levelId);
    void LevelComplete(int32_t levelId);

private:
    static void OnPublisherInitialised();
};
