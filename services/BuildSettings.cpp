/*
 * Looks a setting up in two places, the environment first and then a JSON file, and treats an
 * empty text in either as absent. Nothing is cached: a Get that reaches the file reads and parses
 * it anew, so an edit counts from the next call. Require adds only the warning.
 */
#include "services/BuildSettings.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>

#include "engine/assets/TextFile.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace services {

std::optional<std::string> BuildSettings::Get(std::string_view name) {
    const std::string variable = EnvironmentVariable(name);
    // A variable that is set but empty falls through to the file instead of hiding its value.
    if (const char* value = std::getenv(variable.c_str()); value != nullptr && value[0] != '\0') return value;

    const std::string path = FilePath();
    // Without the file every setting has to come from the environment; that is no error by itself.
    const engine::TextFile::Contents text = engine::TextFile::Read(path);
    if (!text.bytes) {
        // Only a file that exists but cannot be read is worth an error line; an absent one is
        // silent.
        if (!text.missing) {
            engine::Log::Error("BuildSettings: cannot read " + path + " (" + text.reason + "); its settings are ignored");
        }
        return std::nullopt;
    }
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value,
    // tested next.
    const nlohmann::json document = nlohmann::json::parse(*text.bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Error("BuildSettings: " + path + " is not a JSON object; its settings are ignored");
        return std::nullopt;
    }
    const auto found = document.find(std::string(name));
    if (found == document.end()) return std::nullopt;
    if (!found->is_string()) {
        engine::Log::Error("BuildSettings: '" + std::string(name) + "' in " + path + " is not a text; it is ignored");
        return std::nullopt;
    }
    std::string value = found->get<std::string>();
    if (value.empty()) return std::nullopt;
    return value;
}

std::optional<std::string> BuildSettings::Require(std::string_view name, std::string_view skippedCall) {
    std::optional<std::string> value = Get(name);
    if (!value) {
        engine::Log::Warning("Build setting '" + std::string(name) + "' is missing (set it in " + FilePath() +
                             " or in $" + EnvironmentVariable(name) + "): " + std::string(skippedCall) +
                             " is skipped");
    }
    return value;
}

std::string BuildSettings::EnvironmentVariable(std::string_view name) {
    std::string variable = "LAWNSHOT_";
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    // "package_name" becomes "LAWNSHOT_PACKAGE_NAME".
    for (char c : name) variable += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return variable;
}

std::string BuildSettings::FilePath() { return engine::Paths::DataPath() + "/BuildSettings.json"; }

}  // namespace services
