#pragma once
// Owner of the parsed level table for the life of the engine context (an application's, or the
// detached one of tools), and the level table's init function in the loader's registration table.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "config/tables/LevelConfig.h"

class LevelConfigMgr {
public:
    /// The level table's name in the registration table and in its file name.
    static constexpr std::string_view tableName = "LevelConfig";

    /// Parses the level table file `buf`, replacing any table parsed before.
    static void InitData(std::span<const std::uint8_t> buf);
    /// The parsed table; empty until InitData has run.
    static const LevelConfig& GetData();
    /// The row of level `id` after trimming white space from both ends, or null with an error line.
    static const LevelConfigItem* GetDataItemById(std::string_view id);

private:
    static std::unique_ptr<LevelConfig>& data();
};
