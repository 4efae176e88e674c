#pragma once
// Builds level table files for the config tests through tablegen's writer.
#include <cstdint>
#include <vector>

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
    /// A level row with the given id and map "Level<id>"; the other fields follow from the id.
    static LevelConfigItem Level(int32_t id, std::string blank = "");
};
