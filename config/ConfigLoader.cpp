/*
 * Runs the table loading as a coroutine: each registered file is requested, awaited and passed to
 * HandleTableRead before the next request starts. Errors end in the log and do not stop the loop.
 */
#include "config/ConfigLoader.h"

#include <algorithm>

#include "config/DataInitTab.h"
#include "config/PlatformPathUtils.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"

// `onLoaded` is taken by value so that the coroutine keeps its own copy while suspended.
engine::Routine ConfigLoader::LoadAllConfig(std::function<void()> onLoaded) {
    for (const auto& [tableName, init] : DataInitTab::dataInitFuncTab()) {
        std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(GetTableFilePath(tableName));
        co_await request;
        HandleTableRead(tableName, request->error(), request->data());
    }
    if (onLoaded) onLoaded();
}

void ConfigLoader::HandleTableRead(std::string_view tableName, std::string_view errorText,
                                   std::span<const std::uint8_t> body) {
    if (!errorText.empty()) {
        engine::Log::Error("LoadAllConfig Error @ " + GetTableFilePath(tableName) + " : " + std::string(errorText));
        return;
    }
    const auto& table = DataInitTab::dataInitFuncTab();
    // Looks the name up again, so this function also works for a caller that has just a name.
    auto entry = std::find_if(table.begin(), table.end(),
                              [&](const DataInitTab::Entry& candidate) { return candidate.first == tableName; });
    if (entry == table.end()) {
        engine::Log::Error("LoadAllConfig: no table is registered under the name " + std::string(tableName));
        return;
    }
    // An entry may hold an empty function, and calling that would throw.
    if (entry->second) entry->second(body);
}

std::string ConfigLoader::GetTableFilePath(std::string_view tableName) {
    return PlatformPathUtils::GetStreamingFilePath("Config/" + std::string(tableName) + ".bytes");
}
