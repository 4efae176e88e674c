/*
 * Joins server addresses from build settings with fixed document paths, and reads identities and
 * ad ids straight from the settings. Addresses stay nullopt when their setting is absent, while ad
 * ids fall back to empty text. Nothing is kept between calls, so each one asks the settings again.
 */
#include "framework/sdk/DefaultAdConfig.h"

#include "services/BuildSettings.h"

namespace rkFW::SDK {
namespace {

std::optional<std::string> Address(std::string_view setting, std::string_view path) {
    std::optional<std::string> address =
        services::BuildSettings::Require(setting, "the download from " + std::string(path));
    if (!address) return std::nullopt;
    // A trailing "/" in the setting must not double the path's.
    while (!address->empty() && address->back() == '/') address->pop_back();
    // Plain concatenation, so the path must begin with its own slash: "host//" is first cut to
    // "host" and then gives "host/v1/scheme/ui".
    return *address + std::string(path);
}

// Callers cannot tell an absent setting from one that is set to empty text.
std::string OrEmpty(std::string_view setting) { return services::BuildSettings::Get(setting).value_or(""); }

}  // namespace

std::optional<std::string> DefaultAdConfig::AppId() { return services::BuildSettings::Get("config_app_id"); }
std::optional<std::string> DefaultAdConfig::Package() { return services::BuildSettings::Get("package_name"); }

std::optional<std::string> DefaultAdConfig::AdConfigURL() {
    return Address("config_service_url", "/v3/scheme/adpconfig");
}
std::optional<std::string> DefaultAdConfig::AdParamsURL() { return Address("config_service_url", "/v3/scheme/adplist"); }
std::optional<std::string> DefaultAdConfig::TqAnalyticsURL() {
    return Address("config_service_url", "/v4/scheme/callbackconfig");
}
std::optional<std::string> DefaultAdConfig::TqUserSystemURL() { return Address("user_system_url", "/v1/scheme/ui"); }

std::string DefaultAdConfig::AdAppId() { return OrEmpty("ad_app_id"); }
std::string DefaultAdConfig::AdAppKey() { return OrEmpty("ad_app_key"); }
std::string DefaultAdConfig::BannerId() { return OrEmpty("ad_banner_id"); }
std::string DefaultAdConfig::InterstitialId() { return OrEmpty("ad_interstitial_id"); }
std::string DefaultAdConfig::RewardedVedioId() { return OrEmpty("ad_rewarded_video_id"); }

}  // namespace rkFW::SDK
