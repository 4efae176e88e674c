// The shared behaviour of the four table classes: creation, lookups by key and item copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/support/TestTables.h"
#include "config/tables/BaseConfig.h"
#include "config/tables/Language.h"
#include "config/tables/LevelConfig.h"
#include "config/tables/MusicData.h"
#include "engine/core/Log.h"
#include "tablegen/TableCsv.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// A file of `rows` equal rows whose key cell reads "K1" (string keys) or 1 (int keys).
template <class Table>
std::vector<uint8_t> EqualRowsFile(size_t rows) {
    TableFile file;
    std::vector<TableCell> row;
    for (const TableColumnInfo& column : Table::Schema()) {
        // Each table names its own key column: it is ID in MusicData, while the level table's
        // first column is Id.
        bool isKey = column.name == Table::keyColumnName;
        // The three header rows and the row of cells grow together, so one index means the same
        // column in all four.
        file.header.columnNames.push_back(column.name);
        file.header.secondRow.emplace_back(TableCsv::TypeName(column.type));
        file.header.keyRow.push_back(isKey ? "key" : "");
        // The cell has to hold the type its column declares. A key becomes 1 or K1 and other cells
        // are zero or empty; the float case has no key value, so a float key column would need
        // one.
        switch (column.type) {
            case CellType::Int32: row.emplace_back(isKey ? 1 : 0); break;
            case CellType::Float: row.emplace_back(0.0f); break;
            case CellType::String: row.emplace_back(std::string(isKey ? "K1" : "")); break;
        }
    }
    // The rows are copies, so from the second one on each repeats the first one's key.
    file.rows.assign(rows, row);
    return TestTables::Bytes(file);
}

// The fixture is empty and only carries the table class as its type parameter.
template <class Table>
class ConfigTableTest : public testing::Test {};

using Tables = testing::Types<BaseConfig, LevelConfig, Language, MusicData>;
// Each typed test below runs once for each class in the list, with that class as TypeParam; a new
// table class gets these checks by joining the list.
TYPED_TEST_SUITE(ConfigTableTest, Tables);

}  // namespace

TYPED_TEST(ConfigTableTest, CreateWithoutInitIgnoresTheBytes) {
    // The file does hold a row, so the empty table comes from the false flag and not from empty
    // input.
    auto table = TypeParam::Create(EqualRowsFile<TypeParam>(1), false);
    EXPECT_TRUE(table->GetDataDic().empty());
    EXPECT_TRUE(table->GetKeyList().empty());
}

TYPED_TEST(ConfigTableTest, LookupOfAnAbsentKeyNamesTheTableAndTheKey) {
    auto table = TypeParam::Create(EqualRowsFile<TypeParam>(1), true);
    ASSERT_EQ(table->GetKeyList().size(), 1u);
    // Keys are looked up as text, also in tables whose key column is an int, so the stored key is
    // taken from the list instead of being written out here.
    const std::string stored = table->GetKeyList()[0];
    LogCapture log;
    EXPECT_NE(table->GetColume(stored), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // No table here holds k1: the keys are 1 or K1, and lookup tells upper case from lower.
    EXPECT_EQ(table->GetColume("k1"), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"fail to get data from " + std::string(TypeParam::tableName) +
                                       " , the key = k1!!"});
}

TYPED_TEST(ConfigTableTest, DuplicateKeyMessageNamesTheTable) {
    LogCapture log;
    auto table = TypeParam::Create(EqualRowsFile<TypeParam>(2), true);
    // The key list takes an entry for each row, duplicates included, while the dictionary keeps
    // one item for each key. Two equal rows give 2 keys but 1 item, so the length of the key list
    // is not the number of items.
    ASSERT_EQ(table->GetKeyList().size(), 2u);
    const std::string key = table->GetKeyList()[0];
    EXPECT_EQ(table->GetKeyList()[1], key);
    EXPECT_EQ(table->GetDataDic().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "error when loading table : " + std::string(TypeParam::tableName) +
                                             ", colName : " + key),
              1);
}

TYPED_TEST(ConfigTableTest, TheRowListHoldsEachStoredItemOnceInFileOrder) {
    LogCapture log;
    auto table = TypeParam::Create(EqualRowsFile<TypeParam>(3), true);
    ASSERT_EQ(table->GetKeyList().size(), 3u);
    const auto rows = table->GetRowList();
    ASSERT_EQ(rows.size(), 1u) << "a rejected duplicate is no row";
    // The row list points at the very items the dictionary owns, so its pointers must not be used
    // after the table is gone.
    EXPECT_EQ(rows[0], table->GetDataDic().begin()->second.get());
    EXPECT_TRUE(TypeParam::Create({}, false)->GetRowList().empty());
}

TEST(ConfigTable, CloneIsADistinctItemWithEqualFields) {
    LevelConfigItem level{.Id = 3, .MapRes = "Level3", .Blank = "[1]", .Bullet = 2, .DoorType = 3, .DoorWidth = 4.5f};
    std::unique_ptr<LevelConfigItem> copy = level.Clone();
    EXPECT_NE(copy.get(), &level);
    EXPECT_EQ(*copy, level);
    // Changing the copy must leave the original alone, which a clone sharing its text would not
    // do.
    copy->MapRes = "Other";
    EXPECT_EQ(level.MapRes, "Level3");

    LanguageItem text{.Id = "hello", .ChineseSimplified = "你好", .English = "Hello", .Japanese = "こんにちは"};
    EXPECT_EQ(*text.Clone(), text);
    BaseConfigItem setting{.Id = 1, .Value = "on"};
    EXPECT_EQ(*setting.Clone(), setting);
    MusicDataItem music{.ID = 2, .Name = "Theme", .Type = 1, .Default = 1, .Size = 9};
    EXPECT_EQ(*music.Clone(), music);
}

TEST(ConfigTable, SchemaListsTheColumnsInRecordOrder) {
    // Comparing whole vectors pins the order and the types as well as the names, so moving a
    // column in the schema fails here.
    EXPECT_EQ(LevelConfig::Schema(), (std::vector<TableColumnInfo>{{"Id", CellType::Int32},
                                                                   {"MapRes", CellType::String},
                                                                   {"Blank", CellType::String},
                                                                   {"Bullet", CellType::Int32},
                                                                   {"DoorType", CellType::Int32},
                                                                   {"DoorWidth", CellType::Float}}));
    EXPECT_EQ(Language::Schema(), (std::vector<TableColumnInfo>{{"Id", CellType::String},
                                                                {"ChineseSimplified", CellType::String},
                                                                {"English", CellType::String},
                                                                {"Japanese", CellType::String}}));
    EXPECT_EQ(MusicData::keyColumnName, "ID");
}
