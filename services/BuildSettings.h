#pragma once
// The build settings of the outside services (app ids, keys, tokens): texts that differ per build
// and therefore never appear in code. Each is read from the environment variable
// LAWNSHOT_<NAME> (the setting's name in upper case), else from the key <name> of the JSON object
// in "<data path>/BuildSettings.json"; an empty text counts as missing.
//
// Settings in use (the shipped file holds values for local development):
//   publisher_app_id           the publisher SDK's app id
//   app_events_app_id          the social network's app id for the app-events SDK
//   game_analytics_game_key    the game-analytics SDK's game key
//   game_analytics_secret_key  the game-analytics SDK's secret key
//   adjust_app_token           the attribution SDK's app token (12 lowercase letters or digits)
//   config_service_url         the ad config service's address: scheme, host and port
//   user_system_url            the user-system server's address: scheme, host and port
//   config_app_id              the app's id at the config service (a UUID)
//   package_name               the app's package name, as the config service knows it
//   ad_app_id, ad_app_key      the ad network's default app id and app key
//   ad_banner_id, ad_interstitial_id, ad_rewarded_video_id   the default ad placement ids
//   config_aes_key             the config service's AES key (16 characters)
//   config_aes_iv              the config service's AES initialisation vector (16 characters)
//   config_mc                  the fixed "mc" text of the config service's request envelope
#include <optional>
#include <string>
#include <string_view>

namespace services {

class BuildSettings {
public:
    /// The setting `name` (lower case, digits and "_"), or nullopt when neither the environment nor
    /// the file holds a text for it. A file that is not a JSON object, or a value that is not a
    /// text, is reported with an error line and counts as missing.
    static std::optional<std::string> Get(std::string_view name);
    /// As Get; when the setting is missing, a warning names it, where to set it, and `skippedCall`,
    /// the call the caller now skips.
    static std::optional<std::string> Require(std::string_view name, std::string_view skippedCall);

    /// The environment variable that overrides `name`: "LAWNSHOT_" + `name` in upper case.
    static std::string EnvironmentVariable(std::string_view name);
    /// "<data path>/BuildSettings.json".
    static std::string FilePath();
};

}  // namespace services
