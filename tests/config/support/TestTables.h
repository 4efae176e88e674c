#pragma once
// Builds level and Language table files for the config tests through tablegen's writer.
#include <cstdint>
#include <vector>

#include "config/tables/LanguageItem.h"
#include "config/tables/LevelConfigItem.h"
#include "config/tables/TableFile.h"

class TestTables {
public:
    /// A level table with the usual header (Id marked as key) holding `items` in order.
    static TableFile LevelFile(const std::vector<LevelConfigItem>& items);
    /// The bytes of `file`.
    static std::vector<std::uint8_t> Bytes(const TableFile& file);
    /// The bytes of LevelFile(items).
    static std::vector<std::uint8_t> LevelBytes(const std::vector<LevelConfigItem>& items);
    /// The bytes of a Language table (Id marked as key) holding `items` in order.
    static std::vector<std::uint8_t> LanguageBytes(const std::vector<LanguageItem>& items);
    /// A level row with the given id and map "Level<id>"; the other fields follow from the id.
    static LevelConfigItem Level(int32_t id, std::string blank = "");
};
