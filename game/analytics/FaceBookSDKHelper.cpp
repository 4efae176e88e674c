/*
 * Wraps the static app-events SDK. Both the start-up path and the sending path ask the SDK itself
 * whether it is initialised, so no flag is kept here that could drift from it.
 */
#include "game/analytics/FaceBookSDKHelper.h"

#include "engine/core/Log.h"
#include "services/AppEventsSdk.h"

void FaceBookSDKHelper::Init() {
    if (services::AppEventsSdk::IsInitialized()) {
        services::AppEventsSdk::ActivateApp();
    } else {
        services::AppEventsSdk::Init([this] { InitCallback(); });
    }
}

void FaceBookSDKHelper::InitCallback() {
    // The completion handler receives no result, so success has to be read back from the SDK.
    if (services::AppEventsSdk::IsInitialized()) {
        services::AppEventsSdk::ActivateApp();
    } else {
        engine::Log::Error("Failed to Initialize the Facebook SDK");
    }
}

void FaceBookSDKHelper::SendEvent(const std::string& eventName) {
    if (services::AppEventsSdk::IsInitialized()) services::AppEventsSdk::LogAppEvent(eventName);
}

void FaceBookSDKHelper::SendEvent(const std::string& eventName, const services::EventParameters& data) {
    if (!services::AppEventsSdk::IsInitialized()) return;
    if (data.empty()) {
        services::AppEventsSdk::LogAppEvent(eventName);
    } else {
        services::AppEventsSdk::LogAppEvent(eventName, data);
    }
}
