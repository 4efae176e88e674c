/*
 * Forwards both event forms to the FaceBookSDKHelper singleton and keeps no state, so whether an
 * event is sent is decided there for each call.
 */
#include "game/analytics/AppEventsDataSdk.h"

#include "game/analytics/FaceBookSDKHelper.h"

void AppEventsDataSdk::LogEvent(const std::string& eventName) { FaceBookSDKHelper::Instance().SendEvent(eventName); }

// The app-events helper sends no value to sum.
void AppEventsDataSdk::LogEvent(const std::string& eventName, std::optional<float>,
                                const services::EventParameters& eventData) {
    FaceBookSDKHelper::Instance().SendEvent(eventName, eventData);
}
