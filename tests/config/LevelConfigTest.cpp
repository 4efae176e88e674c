// The level records: from table rows to LevelConfigData, and the registry the level model reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigDataInit.h"
#include "config/LevelConfigData.h"
#include "config/LevelConfigDataMgr.h"
#include "config/LevelConfigMgr.h"
#include "config/support/TestTables.h"
#include "engine/core/Log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Groups = std::vector<std::vector<int32_t>>;

void LoadLevels(const std::vector<LevelConfigItem>& items) {
    LevelConfigMgr::InitData(TestTables::LevelBytes(items));
    ConfigDataInit::InitConfigData();
}

}  // namespace

TEST(LevelConfigData, BlankCellSortsEachGroupAndUnitesThemInGetBlankList) {
    struct BlankCase {
        std::string blank;
        Groups groups;
        std::vector<int32_t> cells;
    };
    const std::vector<BlankCase> cases = {
        {"[3|1|2][2|5]", {{1, 2, 3}, {2, 5}}, {1, 2, 3, 5}},
        {"", {}, {}},
        {"[4|4|1]", {{1, 4, 4}}, {1, 4}},
        {"[9;8][][7]", {{8, 9}, {}, {7}}, {7, 8, 9}},
        {"[a|2]", {{0, 2}}, {0, 2}},
        {"12|13", {}, {}},
    };
    for (const BlankCase& testCase : cases) {
        SCOPED_TRACE(testCase.blank);
        LevelConfigData level(TestTables::Level(1, testCase.blank));
        EXPECT_EQ(level.blankList(), testCase.groups);
        EXPECT_EQ(level.GetBlankList(), testCase.cells);
        EXPECT_EQ(level.blankList(), testCase.groups);  // GetBlankList leaves the groups alone
    }
}

TEST(LevelConfigData, CopiesTheRowsFields) {
    LevelConfigData level(
        LevelConfigItem{.Id = 4, .MapRes = "Level4", .Blank = "", .Bullet = 3, .DoorType = 5, .DoorWidth = 4.5f});
    EXPECT_EQ(level.id(), 4);
    EXPECT_EQ(level.mapRes(), "Level4");
    EXPECT_EQ(level.bullet(), 3);
    EXPECT_EQ(level.doorType(), 5);
    EXPECT_EQ(level.doorWitdh(), 4.5f);
}

TEST(LevelConfigData, DoorTypeSaysWhetherTheDoorShowsAndItsCount) {
    struct DoorCase {
        int32_t doorType;
        bool shown;
        int32_t count;
    };
    const std::vector<DoorCase> cases = {
        {-2147483647 - 1, false, 0}, {-1, false, 0}, {0, false, 0}, {1, true, 0}, {3, true, 2}, {5, true, 4},
    };
    for (const DoorCase& testCase : cases) {
        SCOPED_TRACE(testCase.doorType);
        LevelConfigItem item = TestTables::Level(1);
        item.DoorType = testCase.doorType;
        LevelConfigData level(item);
        EXPECT_EQ(level.HasSplitDoor(), testCase.shown);
        EXPECT_EQ(level.SplitDoorCount(), testCase.count);
    }
}

// Every door line becomes an object and a mower path: a table's door type is bounded where the
// record is built, so a damaged table cannot make a door of millions of lines.
TEST(LevelConfigData, ADoorTypeBeyondTheLargestIsTakenAsTheLargestWithAnError) {
    for (int32_t doorType : {LevelConfigData::MaxDoorType, LevelConfigData::MaxDoorType + 1, 100000, 2147483647}) {
        SCOPED_TRACE(doorType);
        LevelConfigItem item = TestTables::Level(9);
        item.DoorType = doorType;
        LogCapture log;
        LevelConfigData level(item);
        EXPECT_EQ(level.doorType(), LevelConfigData::MaxDoorType);
        EXPECT_EQ(level.SplitDoorCount(), 12);
        const int expectedErrors = doorType > LevelConfigData::MaxDoorType ? 1 : 0;
        EXPECT_EQ(log.Count(LogLevel::Error, "LevelConfig: level 9 has the door type " + std::to_string(doorType) +
                                                 ", more than the largest, 13; its door has 12 lines"),
                  expectedErrors);
        EXPECT_EQ(log.Lines().size(), static_cast<size_t>(expectedErrors));
    }
}

TEST(LevelConfigMgr, IsTheRegisteredInitFunctionAndReplacesItsTable) {
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(1), TestTables::Level(2)}));
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList().size(), 2u);
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(9)}));
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"9"});
}

TEST(LevelConfigMgr, GetDataItemByIdTrimsTheId) {
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(7), TestTables::Level(12)}));
    struct IdCase {
        std::string id;
        int32_t found;  // 0: not found
    };
    const std::vector<IdCase> cases = {
        {"7", 7}, {" 7 ", 7}, {"\t12\r\n", 12}, {"07", 0}, {"7 2", 0}, {"", 0}, {"+7", 0},
    };
    for (const IdCase& testCase : cases) {
        SCOPED_TRACE("\"" + testCase.id + "\"");
        LogCapture log;
        const LevelConfigItem* item = LevelConfigMgr::GetDataItemById(testCase.id);
        if (testCase.found == 0) {
            EXPECT_EQ(item, nullptr);
            EXPECT_EQ(log.Count(LogLevel::Error, "fail to get data from LevelConfig , the key = "), 1);
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->Id, testCase.found);
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(LevelConfigDataMgr, RegistryHoldsEachDistinctIdOfTheTableOnce) {
    std::vector<LevelConfigItem> items = {TestTables::Level(1), TestTables::Level(2), TestTables::Level(2),
                                          TestTables::Level(3)};
    items[2].MapRes = "Rejected";
    LoadLevels(items);
    EXPECT_EQ(LevelConfigDataMgr::Count(), 3);
    const LevelConfigData* two = LevelConfigDataMgr::GetLevelConfig(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->mapRes(), "Level2");
    LogCapture log;
    EXPECT_EQ(LevelConfigDataMgr::GetLevelConfig(4), nullptr);
    EXPECT_EQ(LevelConfigDataMgr::GetLevelConfig(0), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LevelConfigDataMgr, InitConfigDataRebuildsFromTheCurrentTable) {
    LoadLevels({TestTables::Level(1), TestTables::Level(2), TestTables::Level(3)});
    LoadLevels({TestTables::Level(5)});
    EXPECT_EQ(LevelConfigDataMgr::Count(), 1);
    EXPECT_EQ(LevelConfigDataMgr::GetLevelConfig(1), nullptr);
    ASSERT_NE(LevelConfigDataMgr::GetLevelConfig(5), nullptr);
    LoadLevels({});
    EXPECT_EQ(LevelConfigDataMgr::Count(), 0);
}

TEST(LevelConfigDataMgr, AddConfigReplacesTheRecordOfTheSameId) {
    LevelConfigDataMgr::Clear();
    LevelConfigDataMgr::AddConfig(LevelConfigData(TestTables::Level(3)));
    LevelConfigItem replacement = TestTables::Level(3);
    replacement.MapRes = "Replacement";
    LevelConfigDataMgr::AddConfig(LevelConfigData(replacement));
    EXPECT_EQ(LevelConfigDataMgr::Count(), 1);
    EXPECT_EQ(LevelConfigDataMgr::GetLevelConfig(3)->mapRes(), "Replacement");
}
