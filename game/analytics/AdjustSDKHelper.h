#pragma once
// The game's side of the mobile-attribution SDK: starting it with the game's app token.
#include <string>

#include "framework/core/Singleton.h"

class AdjustSDKHelper : public rkFW::Singleton<AdjustSDKHelper> {
public:
    /// InitAdjust with the app token of build setting "adjust_app_token"; skipped with a warning
    /// when the setting is missing.
    void Init();
    /// Starts the SDK for `adjustAppToken` in the production environment, with its own logging
    /// suppressed and sending allowed while the app is in the background.
    void InitAdjust(const std::string& adjustAppToken);
};
