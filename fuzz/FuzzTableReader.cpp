// Feeds arbitrary bytes to the four table classes and to the level records built from them.
// Beyond "no crash, no sanitizer report" it checks what must hold for any input: keys and items
// agree, text is valid UTF-8, blank cells come out sorted and unique, and a file that was read
// completely writes back to bytes that read the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/LevelConfigData.h"
#include "config/tables/BaseConfig.h"
#include "config/tables/Language.h"
#include "config/tables/LevelConfig.h"
#include "config/tables/MusicData.h"
#include "config/tables/TableReader.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "tablegen/TableWriter.h"

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

template <class Table>
void CheckTable(std::span<const uint8_t> bytes) {
    auto table = Table::Create(bytes, true);
    const auto& keys = table->GetKeyList();
    Require(table->GetDataDic().size() <= keys.size());
    for (const auto& [key, item] : table->GetDataDic()) {
        Require(item != nullptr);
        Require(std::find(keys.begin(), keys.end(), key) != keys.end());
        Require(engine::Utf8::IsValid(key));
    }
    for (const std::string& key : keys) Require(table->GetDataDic().contains(key));
}

void CheckLevelRecords(std::span<const uint8_t> bytes) {
    auto table = LevelConfig::Create(bytes, true);
    for (const auto& [key, item] : table->GetDataDic()) {
        LevelConfigData level(*item);
        for (const auto& group : level.blankList()) Require(std::is_sorted(group.begin(), group.end()));
        std::vector<int32_t> cells = level.GetBlankList();
        Require(std::adjacent_find(cells.begin(), cells.end(), std::greater_equal<>()) == cells.end());
    }
}

void CheckRewrite(std::span<const uint8_t> bytes) {
    const auto schema = LevelConfig::Schema();
    TableFile file = TableReader::Read(bytes, "LevelConfig", schema);
    if (!file.complete) return;
    std::vector<uint8_t> written = TableWriter::Write(file);
    TableFile again = TableReader::Read(written, "LevelConfig", schema);
    Require(again.complete);
    Require(TableWriter::Write(again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetPrintLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    CheckTable<LevelConfig>(bytes);
    CheckTable<BaseConfig>(bytes);
    CheckTable<Language>(bytes);
    CheckTable<MusicData>(bytes);
    CheckLevelRecords(bytes);
    CheckRewrite(bytes);
    return 0;
}
