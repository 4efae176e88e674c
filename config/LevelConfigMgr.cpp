/*
 * Holds one level table per engine context; InitData destroys the previous table, and row pointers
 * taken from it dangle.
 */
#include "config/LevelConfigMgr.h"

#include "config/TextTrim.h"
#include "engine/core/EngineContext.h"

namespace {

/// The parsed table of one engine context.
struct ParsedTable {
    // Starts as an empty table rather than null, so GetData can dereference it before InitData.
    std::unique_ptr<LevelConfig> table = LevelConfig::Create({}, false);
};

}  // namespace

void LevelConfigMgr::InitData(std::span<const std::uint8_t> buf) { data() = LevelConfig::Create(buf, true); }

const LevelConfig& LevelConfigMgr::GetData() { return *data(); }

const LevelConfigItem* LevelConfigMgr::GetDataItemById(std::string_view id) {
    return GetData().GetColume(TextTrim::Trim(id));
}

std::unique_ptr<LevelConfig>& LevelConfigMgr::data() { return engine::EngineContext::Current().Get<ParsedTable>().table; }
