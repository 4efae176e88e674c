/*
 * Checks the app token, works out the effective log level and records the start with its settings.
 * Nothing is remembered between calls, so each Start with a valid token writes its own record.
 */
#include "services/AttributionSdk.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Log.h"
#include "services/EventLog.h"

namespace services {
namespace {

constexpr size_t tokenLength = 12;

bool IsValidToken(std::string_view token) {
    // The length is compared first, so an empty token fails there. Plain character ranges keep the
    // result independent of the locale.
    return token.size() == tokenLength && std::all_of(token.begin(), token.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
           });
}

}  // namespace

void AttributionSdk::Start(const AttributionConfig& config) {
    if (!IsValidToken(config.appToken)) {
        engine::Log::Error(
            "AttributionSdk: the app token must be 12 lowercase letters or digits; the SDK is not started");
        return;
    }
    const bool production = config.environment == AttributionEnvironment::Production;
    // Suppress without the permission counts as Info: the record then says "info" and the debug
    // line below is written.
    const bool suppressed = config.logLevel == AttributionLogLevel::Suppress && config.allowSuppressLogLevel;
    EventLog::Write("attribution", "Start",
                    {{"appToken", config.appToken},
                     {"environment", production ? "production" : "sandbox"},
                     {"logLevel", suppressed ? "suppress" : "info"},
                     {"sendInBackground", config.sendInBackground}});
    if (!suppressed) {
        engine::Log::Debug(std::string("AttributionSdk: started in the ") + (production ? "production" : "sandbox") +
                           " environment");
    }
}

}  // namespace services
