// The level records: from table rows to LevelConfigData, and the registry the level model reads.
#include <gtest/gtest.h>

#include <limits>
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

// Puts the given rows in place as the current level table, then rebuilds the registry from it. The
// order matters: InitConfigData reads whatever table InitData stored last, so swapped calls would
// build the records of the previous table. Both hold global state that outlives a test, so a test
// that reads the registry loads its own rows first.
void LoadLevels(const std::vector<LevelConfigItem>& items) {
    LevelConfigMgr::InitData(TestTables::LevelBytes(items));
    ConfigDataInit::InitConfigData();
}

}  // namespace

// The record offers the Blank cell in two forms. The groups keep the order of the text and are
// sorted inside; GetBlankList merges them into one sorted list without repeats. In "[3|1|2][2|5]"
// cell 2 stands in both groups but once in the merged list.
TEST(LevelConfigData, BlankCellSortsEachGroupAndUnitesThemInGetBlankList) {
    struct BlankCase {
        std::string blank;
        // An empty outer list means the text held no group at all, while an empty inner list
        // stands for a "[]" in the text.
        Groups groups;
        std::vector<int32_t> cells;
    };
    // Cells may be parted by "|" or ";", and spaces and a plus sign around a number are accepted.
    // A repeat inside one group survives there, so "[4|4|1]" reads as {1, 4, 4}, and only the
    // merged list drops it to {1, 4}.
    const std::vector<BlankCase> cases = {
        {"[3|1|2][2|5]", {{1, 2, 3}, {2, 5}}, {1, 2, 3, 5}},
        {"", {}, {}},
        {"[4|4|1]", {{1, 4, 4}}, {1, 4}},
        {"[9;8][][7]", {{8, 9}, {}, {7}}, {7, 8, 9}},
        {"[ +6| 5 ]", {{5, 6}}, {5, 6}},
    };
    for (const BlankCase& testCase : cases) {
        SCOPED_TRACE(testCase.blank);
        LevelConfigData level(TestTables::Level(1, testCase.blank));
        EXPECT_EQ(level.blankList(), testCase.groups);
        EXPECT_EQ(level.GetBlankList(), testCase.cells);
        EXPECT_EQ(level.blankList(), testCase.groups);  // GetBlankList leaves the groups alone
    }
}

// Every number here lies inside its column's range, so the record must hand the values on
// unchanged.
TEST(LevelConfigData, CopiesTheRowsFields) {
    LevelConfigData level(
        LevelConfigItem{.Id = 4, .MapRes = "Level4", .Blank = "", .Bullet = 3, .DoorType = 5, .DoorWidth = 4.5f});
    EXPECT_EQ(level.id(), 4);
    EXPECT_EQ(level.mapRes(), "Level4");
    EXPECT_EQ(level.bullet(), 3);
    EXPECT_EQ(level.doorType(), 5);
    // 4.5 has an exact float form, so plain equality needs no tolerance.
    EXPECT_EQ(level.doorWitdh(), 4.5f);
}

// A bad value never stops the record from being built. Each faulty column gets a usable value and
// a single warning, however many bad pieces it holds.
TEST(LevelConfigData, AValueOutOfRangeIsReplacedWithOneWarningNamingTheLevelAndTheColumn) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float infinity = std::numeric_limits<float>::infinity();
    struct RangeCase {
        int32_t bullet;
        float doorWidth;
        std::string blank;
        int32_t readBullet;
        float readDoorWidth;
        Groups readGroups;
        // The complete list of warnings in logging order: Bullet, then DoorWidth, then Blank, as
        // the last case with three faults shows.
        std::vector<std::string> warnings;
    };
    // The level number in these texts has to match the id given to the row in the loop below.
    const std::string bulletWarning = "LevelConfig: level 7, column Bullet: ";
    const std::string widthWarning =
        "LevelConfig: level 7, column DoorWidth: the width is not a finite number; the gate keeps the size the "
        "scene gives it";
    const std::string blankWarning =
        "LevelConfig: level 7, column Blank: not a cell index (a whole number, 0 or more), left out: ";
    // A Blank piece that is empty, negative or above the int32 maximum is left out, but its group
    // stays: "[4||2][-1|7][2147483648]" reads as {2, 4}, {7} and an empty group, with one warning
    // for all three pieces. The warning quotes at most five pieces and then gives the total, and
    // it cuts a piece after 40 characters. A width of exactly 100 passes silently, while 1e30 is
    // lowered to 100.
    const std::vector<RangeCase> cases = {
        {1, 0, "[1]", 1, 0, {{1}}, {}},
        {2147483647, -2.5f, "[]", 2147483647, -2.5f, {{}}, {}},  // 0 or less keeps the gate's size
        {0, 3, "", 1, 3, {}, {bulletWarning + "0 shots cannot be played; the level gets 1"}},
        {-3, 3, "", 1, 3, {}, {bulletWarning + "-3 shots cannot be played; the level gets 1"}},
        {-2147483647 - 1, 3, "", 1, 3, {}, {bulletWarning + "-2147483648 shots cannot be played; the level gets 1"}},
        {2, nan, "", 2, 0, {}, {widthWarning}},
        {2, infinity, "", 2, 0, {}, {widthWarning}},
        {2, -infinity, "", 2, 0, {}, {widthWarning}},
        {2, 100, "", 2, 100, {}, {}},
        {2, 1e30f, "", 2, 100, {},
         {"LevelConfig: level 7, column DoorWidth: 1e+30 is more than the widest, 100; the door gets that width"}},
        {2, 3, "[329|abc|330]", 2, 3, {{329, 330}}, {blankWarning + "\"abc\""}},
        {2, 3, "[4||2][-1|7][2147483648]", 2, 3, {{2, 4}, {7}, {}}, {blankWarning + "\"\", \"-1\", \"2147483648\""}},
        {2, 3, "[a|b|c|d|e|f|g|1]", 2, 3, {{1}},
         {blankWarning + "\"a\", \"b\", \"c\", \"d\", \"e\", ... (7 in all)"}},
        {2, 3, "[" + std::string(50, 'q') + "]", 2, 3, {{}}, {blankWarning + "\"" + std::string(40, 'q') + "...\""}},
        {2, 3, "12|13", 2, 3, {},
         {"LevelConfig: level 7, column Blank: \"12|13\" holds no [...] group; no cell is left without grass"}},
        {0, nan, "[x]", 1, 0, {{}},
         {bulletWarning + "0 shots cannot be played; the level gets 1", widthWarning, blankWarning + "\"x\""}},
    };
    for (const RangeCase& testCase : cases) {
        SCOPED_TRACE(std::to_string(testCase.bullet) + " shots, width " + std::to_string(testCase.doorWidth) +
                     ", blank \"" + testCase.blank + "\"");
        LevelConfigItem row = TestTables::Level(7, testCase.blank);
        row.Bullet = testCase.bullet;
        row.DoorWidth = testCase.doorWidth;
        // The capture has to exist before the record is built, because the warnings are logged
        // during construction.
        LogCapture log;
        LevelConfigData level(row);
        EXPECT_EQ(level.bullet(), testCase.readBullet);
        EXPECT_EQ(level.doorWitdh(), testCase.readDoorWidth);
        EXPECT_EQ(level.blankList(), testCase.readGroups);
        // Comparing the whole list makes a repeated, surplus or reordered warning fail as well as
        // a missing one.
        EXPECT_EQ(log.Texts(LogLevel::Warning), testCase.warnings);
    }
}

// The damaged row stands between two good ones, which shows that it neither disappears nor
// disturbs its neighbours.
TEST(LevelConfigDataMgr, ARowWithValuesOutOfRangeIsKeptWithSaneValues) {
    // Left out, the row would leave a level id that no player gets past.
    LevelConfigItem damaged = TestTables::Level(2, "[5|z]");
    damaged.Bullet = 0;
    damaged.DoorWidth = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    LoadLevels({TestTables::Level(1), damaged, TestTables::Level(3)});
    // One warning each for the 0 shots, the NaN width and the "z" in Blank; the two good rows add
    // none.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
    EXPECT_EQ(LevelConfigDataMgr::Count(), 3);
    const LevelConfigData* two = LevelConfigDataMgr::GetLevelConfig(2);
    // A failed ASSERT leaves the test here, before the null pointer would be dereferenced below.
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->bullet(), 1);
    EXPECT_EQ(two->doorWitdh(), 0);
    EXPECT_EQ(two->GetBlankList(), std::vector<int32_t>{5});
}

// The count is the door type less one and does not fall below 0. Type 1 is the edge: the door
// shows, yet its count is 0, so a count of 0 does not mean that there is no door.
TEST(LevelConfigData, DoorTypeSaysWhetherTheDoorShowsAndItsCount) {
    struct DoorCase {
        int32_t doorType;
        bool shown;
        int32_t count;
    };
    // The smallest int32 is written as a subtraction because 2147483648 does not fit an int before
    // the minus sign is applied.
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
TEST(LevelConfigData, ADoorTypeBeyondTheLargestIsTakenAsTheLargestWithAWarning) {
    // The first value is the limit itself, which has to pass without a warning; the next is the
    // smallest one that gets lowered. The expected texts spell out 13 and 12, so a changed
    // MaxDoorType needs them changed too.
    for (int32_t doorType : {LevelConfigData::MaxDoorType, LevelConfigData::MaxDoorType + 1, 100000, 2147483647}) {
        SCOPED_TRACE(doorType);
        LevelConfigItem item = TestTables::Level(9);
        item.DoorType = doorType;
        LogCapture log;
        LevelConfigData level(item);
        EXPECT_EQ(level.doorType(), LevelConfigData::MaxDoorType);
        EXPECT_EQ(level.SplitDoorCount(), 12);
        const int expectedWarnings = doorType > LevelConfigData::MaxDoorType ? 1 : 0;
        EXPECT_EQ(log.Count(LogLevel::Warning, "LevelConfig: level 9, column DoorType: " + std::to_string(doorType) +
                                                   " is more than the largest, 13; the door gets 12 lines"),
                  expectedWarnings);
        // Counts the captured lines of every level, so a second message with other wording would
        // also be noticed.
        EXPECT_EQ(log.Lines().size(), static_cast<size_t>(expectedWarnings));
    }
}

// A second InitData starts afresh instead of adding: after rows 1 and 2, loading row 9 leaves "9"
// as the only key.
TEST(LevelConfigMgr, IsTheRegisteredInitFunctionAndReplacesItsTable) {
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(1), TestTables::Level(2)}));
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList().size(), 2u);
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(9)}));
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"9"});
}

// The id is matched as text once the white space at both ends is gone. It is not parsed as a
// number, so "07" and "+7" miss the row that " 7 " finds, and a space inside "7 2" is kept.
TEST(LevelConfigMgr, GetDataItemByIdTrimsTheId) {
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(7), TestTables::Level(12)}));
    struct IdCase {
        std::string id;
        // 0 can serve as the mark because no loaded row has that id.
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
            // A miss in the table logs one error, unlike a miss in LevelConfigDataMgr, which
            // returns null silently.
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
    // The two rows with id 2 are otherwise alike; this name reveals which of them was stored.
    items[2].MapRes = "Rejected";
    LogCapture load;
    LoadLevels(items);
    // One dropped row gives two error lines: the first names the table and the key, the second
    // tells that the later row lost.
    EXPECT_EQ(load.Texts(LogLevel::Error),
              (std::vector<std::string>{"error when loading table : LevelConfig, colName : 2",
                                        "LevelConfig: a row with the same key is already stored; the later row is dropped"}));
    EXPECT_EQ(LevelConfigDataMgr::Count(), 3);
    const LevelConfigData* two = LevelConfigDataMgr::GetLevelConfig(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->mapRes(), "Level2");
    // A fresh capture keeps the load errors above out of the check that failed lookups log
    // nothing.
    LogCapture log;
    EXPECT_EQ(LevelConfigDataMgr::GetLevelConfig(4), nullptr);
    EXPECT_EQ(LevelConfigDataMgr::GetLevelConfig(0), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

// Rebuilding removes the records of the earlier table, so level 1 is gone once a table with only
// level 5 is loaded. An empty table empties the registry.
TEST(LevelConfigDataMgr, InitConfigDataRebuildsFromTheCurrentTable) {
    LoadLevels({TestTables::Level(1), TestTables::Level(2), TestTables::Level(3)});
    LoadLevels({TestTables::Level(5)});
    EXPECT_EQ(LevelConfigDataMgr::Count(), 1);
    EXPECT_EQ(LevelConfigDataMgr::GetLevelConfig(1), nullptr);
    ASSERT_NE(LevelConfigDataMgr::GetLevelConfig(5), nullptr);
    LoadLevels({});
    EXPECT_EQ(LevelConfigDataMgr::Count(), 0);
}

// Here the last record wins, the reverse of loading a table, where the first row of a key is kept.
TEST(LevelConfigDataMgr, AddConfigReplacesTheRecordOfTheSameId) {
    // The registry is shared by the tests of this process, so records left by an earlier one would
    // spoil the count.
    LevelConfigDataMgr::Clear();
    LevelConfigDataMgr::AddConfig(LevelConfigData(TestTables::Level(3)));
    LevelConfigItem replacement = TestTables::Level(3);
    replacement.MapRes = "Replacement";
    LevelConfigDataMgr::AddConfig(LevelConfigData(replacement));
    EXPECT_EQ(LevelConfigDataMgr::Count(), 1);
    EXPECT_EQ(LevelConfigDataMgr::GetLevelConfig(3)->mapRes(), "Replacement");
}
