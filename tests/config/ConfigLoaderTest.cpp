// The loader's registration table and what it does with the outcome of each table read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigLoader.h"
#include "config/DataInitTab.h"
#include "config/LevelConfigMgr.h"
#include "config/PlatformPathUtils.h"
#include "config/support/TestTables.h"
#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;

TEST(DataInitTab, RegistersOnlyTheLevelTable) {
    const auto& table = DataInitTab::dataInitFuncTab();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].first, "LevelConfig");
    ASSERT_TRUE(table[0].second);
    table[0].second(TestTables::LevelBytes({TestTables::Level(4)}));
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"4"});
}

TEST(ConfigLoader, SuccessfulReadGoesToTheTablesInitFunction) {
    LevelConfigMgr::InitData({});
    LogCapture log;
    ConfigLoader::HandleTableRead("LevelConfig", "",
                                  TestTables::LevelBytes({TestTables::Level(1), TestTables::Level(2)}));
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ConfigLoader, FailedReadIsLoggedWithTheAddressAndSkipsTheTable) {
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(3)}));
    LogCapture log;
    ConfigLoader::HandleTableRead("LevelConfig", "Couldn't read a file:// file",
                                  TestTables::LevelBytes({TestTables::Level(8)}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"LoadAllConfig Error @ " +
                                       PlatformPathUtils::GetStreamingFilePath("Config/LevelConfig.bytes") +
                                       " : Couldn't read a file:// file"});
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"3"});
}

TEST(ConfigLoader, ReadOfAnUnregisteredTableIsLoggedAndIgnored) {
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(3)}));
    LogCapture log;
    ConfigLoader::HandleTableRead("levelconfig", "", TestTables::LevelBytes({TestTables::Level(8)}));
    EXPECT_EQ(log.Count(LogLevel::Error, "no table is registered under the name levelconfig"), 1);
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"3"});
}
