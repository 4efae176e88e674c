#pragma once
// The built-in ad configuration: the config service's addresses and app identity, the default ad
// network ids, and the keys under which downloaded documents are cached. Ids, keys and addresses
// are build settings (services::BuildSettings); the paths and cache keys are fixed.
#include <optional>
#include <string>
#include <string_view>

namespace rkFW::SDK {

class DefaultAdConfig {
public:
    static constexpr std::string_view Channel = "IOS";
    static constexpr int InterstitialInterval = 0;
    static constexpr std::string_view Local_Ad_Config_Data_Key = "Local_Ad_Config_Data_Key";
    static constexpr std::string_view Local_Ad_Params_Data_Key = "Local_Ad_Params_Data_Key";
    static constexpr std::string_view Local_TQ_Analytics_Data_Key = "Local_TQ_Analytics_Data_Key";
    static constexpr std::string_view Local_TQ_Analytics_Action_Key = "Local_TQ_Analytics_Action_Key";

    /// The app's id at the config service ("config_app_id").
    static std::optional<std::string> AppId();
    /// The app's package name ("package_name").
    static std::optional<std::string> Package();
    /// The config service's address ("config_service_url", scheme, host and port) followed by the
    /// document's path. A missing setting is told in one warning naming the skipped download.
    static std::optional<std::string> AdConfigURL();
    static std::optional<std::string> AdParamsURL();
    static std::optional<std::string> TqAnalyticsURL();
    /// The user-system server's address ("user_system_url") followed by its path.
    static std::optional<std::string> TqUserSystemURL();

    /// Default ad network ids ("ad_app_id", "ad_app_key", "ad_banner_id", "ad_interstitial_id",
    /// "ad_rewarded_video_id"); empty when not set.
    static std::string AdAppId();
    static std::string AdAppKey();
    static std::string BannerId();
    static std::string InterstitialId();
    static std::string RewardedVedioId();
};

}  // namespace rkFW::SDK
