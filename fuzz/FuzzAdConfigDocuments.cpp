// Feeds arbitrary bytes to the ad configuration as config-service responses: the first byte picks
// the document (ad configuration, ad parameter list, conversion-trigger rules, placement rows),
// the rest is the response text. Each input starts from the built-in ids. Beyond "no crash, no sanitizer report" it checks that each map
// stays a JSON object, whatever arrives, and that applying the documents to the ids never fails.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "framework/sdk/ADReqData.h"
#include "framework/sdk/AdConfigModel.h"
#include "framework/sdk/JsonText.h"
#include "framework/sdk/TqAnalyticsConfig.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("lawnshot-fuzz-adconfig-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    engine::Paths::SetPersistentDataPath(root.string());
    engine::Prefs::Open((root / "prefs.sqlite").string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A model of its own per input, so an earlier input's documents do not slow the later ones.
    rkFW::SDK::AdConfigModel model;
    switch (data[0] % 4) {
        case 0: model.SetAdConfigData(text, false); break;
        case 1: model.SetAdParamsData(text, false); break;
        case 2:
            model.SetTqAnalyticsData(text, false);
            (void)rkFW::TqAnalyticsConfig::Parse(text);
            break;
        case 3:
            if (std::optional<nlohmann::json> rows = rkFW::SDK::JsonText::Parse(text)) {
                try {
                    rkFW::SDK::ADReqData().AddReqDataEventArgs(*rows);
                } catch (const std::invalid_argument&) {
                    // A placement imported twice: the documented end of the import.
                }
            }
            break;
    }
    Require(model.adConfigDict.is_object() && model.adParamsDict.is_object() && model.GetAnalyticsDict().is_object());
    model.InitConfig();
    return 0;
}
