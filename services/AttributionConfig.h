#pragma once
// How the attribution SDK is started: the app's token, the environment its reports go to, and how
// much the SDK itself logs.
#include <string>

namespace services {

enum class AttributionEnvironment { Sandbox, Production };

/// Info: the SDK writes a debug line when it starts. Suppress: it writes nothing of its own, but only
/// where `allowSuppressLogLevel` permits suppression; otherwise it logs as at Info.
enum class AttributionLogLevel { Info, Suppress };

struct AttributionConfig {
    /// The token the attribution service issued for the app: 12 lowercase letters or digits.
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    /// Whether reports are also sent while the app is in the background.
    bool sendInBackground = false;
};

}  // namespace services
