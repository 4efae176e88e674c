#include "config/LevelConfigMgr.h"

#include "config/TextTrim.h"

void LevelConfigMgr::InitData(std::span<const std::uint8_t> buf) { data() = LevelConfig::Create(buf, true); }

const LevelConfig& LevelConfigMgr::GetData() { return *data(); }

const LevelConfigItem* LevelConfigMgr::GetDataItemById(std::string_view id) {
    return GetData().GetColume(TextTrim::Trim(id));
}

std::unique_ptr<LevelConfig>& LevelConfigMgr::data() {
    static std::unique_ptr<LevelConfig> table = LevelConfig::Create({}, false);
    return table;
}
