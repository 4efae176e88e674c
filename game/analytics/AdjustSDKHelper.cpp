/*
 * Starts the attribution SDK in two steps: Init looks up the app token and InitAdjust passes it on
 * with fixed options. InitAdjust does not check the token, so a direct caller must supply a usable
 * one.
 */
#include "game/analytics/AdjustSDKHelper.h"

#include "services/AttributionSdk.h"
#include "services/BuildSettings.h"

void AdjustSDKHelper::Init() {
    std::optional<std::string> token = services::BuildSettings::Require("adjust_app_token", "AdjustSDKHelper::Init");
    if (token) InitAdjust(*token);
}

void AdjustSDKHelper::InitAdjust(const std::string& adjustAppToken) {
    services::AttributionSdk::Start({.appToken = adjustAppToken,
                                     .environment = services::AttributionEnvironment::Production,
                                     .allowSuppressLogLevel = true,
                                     .logLevel = services::AttributionLogLevel::Suppress,
                                     .sendInBackground = true});
}
