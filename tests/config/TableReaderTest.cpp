// The table file format as the game's table classes read it: encodings, header rules, row keys,
// and files that end early or hold bad text.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "config/support/TestTables.h"
#include "config/tables/LevelConfig.h"
#include "config/tables/MusicData.h"
#include "config/tables/TableReader.h"
#include "engine/core/Log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Assembles table bytes by hand, independent of tablegen's writer.
struct ByteBuilder {
    std::vector<uint8_t> bytes;

    // Appends bytes unchanged, which also allows deliberately broken input. Like the other methods
    // it returns the builder, so that a chain reads in file order.
    ByteBuilder& Raw(std::initializer_list<uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    // Writes four bytes, lowest first. The cast to unsigned comes first so that the shifts work on
    // the plain bit pattern of a negative number.
    ByteBuilder& Int(int32_t value) {
        auto bits = static_cast<uint32_t>(value);
        return Raw({uint8_t(bits), uint8_t(bits >> 8), uint8_t(bits >> 16), uint8_t(bits >> 24)});
    }
    ByteBuilder& Text(std::string_view text) {  // only for texts shorter than 128 bytes
        // One length byte reaches up to 127. From 128 on its high bit would be set, which tells
        // the reader that another length byte follows.
        bytes.push_back(static_cast<uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Writes the title, both counts and the three header rows. The row count is only what the
    // header claims; callers pass counts that differ from the rows they append in order to test
    // limits and early ends.
    ByteBuilder& LevelHeader(int32_t rows) {
        Text("title").Int(rows).Int(6);
        for (auto name : {"Id", "MapRes", "Blank", "Bullet", "DoorType", "DoorWidth"}) Text(name);
        // The reader makes no use of this second row, so any text will do.
        for (int column = 0; column < 6; ++column) Text("ignored");
        // Only the first column is marked, so the row key is the Id as text.
        return Text("key").Text("").Text("").Text("").Text("").Text("");
    }
    // Cells follow the fixed column order of the table class. Blank, Bullet, DoorType and
    // DoorWidth are the same in each row, so only the id and the map tell rows apart.
    ByteBuilder& LevelRow(int32_t id, std::string_view map) {
        return Int(id).Text(map).Text("[1|2]").Int(3).Int(1).Raw({0x00, 0x00, 0x40, 0x40});  // 3.0f
    }
};

// Goes through the key list because that keeps the order of the file. A key listed twice would
// give the stored first row twice.
std::vector<LevelConfigItem> StoredItems(const LevelConfig& table) {
    std::vector<LevelConfigItem> items;
    for (const std::string& key : table.GetKeyList()) items.push_back(*table.GetDataDic().at(key));
    return items;
}

}  // namespace

// Because these bytes do not come from tablegen's writer, a mistake shared by writer and reader
// cannot hide here.
TEST(TableReader, ReadsHandAssembledBytesInTheFixedColumnOrder) {
    auto bytes = ByteBuilder().LevelHeader(2).LevelRow(4, "Level4").LevelRow(9, "Lawn").bytes;
    LogCapture log;
    auto table = LevelConfig::Create(bytes, true);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(table->GetKeyList(), (std::vector<std::string>{"4", "9"}));
    const LevelConfigItem* nine = table->GetColume("9");
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(*nine, (LevelConfigItem{.Id = 9, .MapRes = "Lawn", .Blank = "[1|2]", .Bullet = 3, .DoorType = 1,
                                      .DoorWidth = 3.0f}));
}

TEST(TableReader, WriterEncodesNumbersLittleEndianAndLengthsInSevenBitGroups) {
    TableFile file;
    file.header.title = std::string(200, 't');
    // The header has no columns, yet the row has three cells: the writer encodes each cell by its
    // own type.
    file.rows.push_back({-2, 0.5f, std::string(20000, 's')});
    std::vector<uint8_t> bytes = TestTables::Bytes(file);
    // The sum follows the file: title prefix 2 and text 200, row count 4, column count 4, the int
    // 4, the float 4, then the string's prefix 3 and text 20000. It is an ASSERT because the
    // slices below need that many bytes.
    ASSERT_EQ(bytes.size(), 2u + 200 + 4 + 4 + 4 + 4 + 3 + 20000);
    // 200 is 1 * 128 + 72. The low seven bits, 0x48, come first with the high bit set to show that
    // more follows, giving 0xC8, and then 0x01.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 2), (std::vector<uint8_t>{0xC8, 0x01}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 202, bytes.begin() + 210),
              (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));  // one row, no header rows
    // -2 is FE FF FF FF and 0.5f is 00 00 00 3F, both lowest byte first. 20000 is 1 * 16384 + 28 *
    // 128 + 32, so its seven-bit groups are 0x20, 0x1C and 0x01, and the first two carry the high
    // bit: A0 9C 01.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 210, bytes.begin() + 221),
              (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x3F, 0xA0, 0x9C, 0x01}));
}

// The lengths lie around the steps of the prefix: 127 is the last that fits one byte, 128 the
// first that needs two, and 70000 needs three. Prefixes count bytes, not characters, which the
// multi-byte texts check.
TEST(TableReader, RoundTripsMultiByteTextAndLongStrings) {
    std::vector<LevelConfigItem> items = {
        TestTables::Level(1, "[1|2]"),
        LevelConfigItem{
            .Id = -5, .MapRes = "草坪 Rasen 芝生 🌱", .Blank = std::string(127, 'x'), .DoorWidth = -1.25f},
        LevelConfigItem{.Id = 2147483647, .MapRes = std::string(128, 'y'), .Blank = std::string(70000, 'z')},
        LevelConfigItem{.Id = 3, .MapRes = "", .Blank = "é" + std::string(300, '|') + "ü", .Bullet = -1},
    };
    LogCapture log;
    auto table = LevelConfig::Create(TestTables::LevelBytes(items), true);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(StoredItems(*table), items);
}

// A second table class with other columns shows that the reading is not tied to LevelConfig. Its
// key column is spelled ID, and a negative id keeps its sign in the key.
TEST(TableReader, EveryTableClassReadsItsOwnColumns) {
    TableFile file;
    file.header = {.title = "MusicData", .columnNames = {"ID", "Name", "Type", "Default", "Size"},
                   .secondRow = {"int", "string", "int", "int", "int"}, .keyRow = {"key", "", "", "", ""}};
    file.rows.push_back({12, std::string("Theme ♪"), 1, 0, 4096});
    file.rows.push_back({-3, std::string("Bass"), 2, 1, 77});
    auto table = MusicData::Create(TestTables::Bytes(file), true);
    EXPECT_EQ(table->GetKeyList(), (std::vector<std::string>{"12", "-3"}));
    ASSERT_NE(table->GetColume("-3"), nullptr);
    EXPECT_EQ(*table->GetColume("-3"), (MusicDataItem{.ID = -3, .Name = "Bass", .Type = 2, .Default = 1, .Size = 77}));
}

// A complete row follows the header, but the count decides: with 0 or less it is not read, and
// this is not treated as an error.
TEST(TableReader, RowCountZeroOrBelowGivesAnEmptyTable) {
    for (int32_t rows : {0, -1, -2147483647 - 1}) {
        SCOPED_TRACE(rows);
        auto bytes = ByteBuilder().LevelHeader(rows).LevelRow(1, "Level1").bytes;
        LogCapture log;
        auto table = LevelConfig::Create(bytes, true);
        EXPECT_TRUE(table->GetDataDic().empty());
        EXPECT_TRUE(table->GetKeyList().empty());
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(TableReader, ColumnCountZeroOrBelowMeansNoHeaderRowsAndEveryRowTheEmptyKey) {
    for (int32_t columns : {0, -4}) {
        SCOPED_TRACE(columns);
        // No header texts are written here, since the rows start right after a column count of 0
        // or less.
        auto bytes =
            ByteBuilder().Text("t").Int(3).Int(columns).LevelRow(1, "A").LevelRow(2, "B").LevelRow(3, "C").bytes;
        LogCapture log;
        auto table = LevelConfig::Create(bytes, true);
        // Without key marks each row gets the empty key. The key list still gains one entry per
        // row, while the dictionary keeps only the first, "A"; rows 2 and 3 are logged as
        // duplicates.
        EXPECT_EQ(table->GetKeyList(), (std::vector<std::string>{"", "", ""}));
        ASSERT_EQ(table->GetDataDic().size(), 1u);
        EXPECT_EQ(table->GetDataDic().at("")->MapRes, "A");
        EXPECT_EQ(log.Count(LogLevel::Error, "error when loading table : LevelConfig, colName : "), 2);
    }
}

// The key list and the dictionary differ in size after a duplicate, so the length of the list is
// not the number of stored rows.
TEST(TableReader, DuplicateKeyKeepsTheFirstRowAndListsTheKeyTwice) {
    std::vector<LevelConfigItem> items = {TestTables::Level(7), TestTables::Level(8), TestTables::Level(7)};
    items[2].MapRes = "Later";
    LogCapture log;
    auto table = LevelConfig::Create(TestTables::LevelBytes(items), true);
    EXPECT_EQ(table->GetKeyList(), (std::vector<std::string>{"7", "8", "7"}));
    ASSERT_EQ(table->GetDataDic().size(), 2u);
    EXPECT_EQ(table->GetDataDic().at("7")->MapRes, "Level7");
    EXPECT_EQ(log.Count(LogLevel::Error, "colName : 7"), 1);
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // A single duplicate logs two errors, and only the first of them holds the key.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "error when loading table : LevelConfig, colName : 7");
}

TEST(TableReader, RowKeyFollowsTheHeaderMarks) {
    struct KeyCase {
        std::vector<std::string> names;
        std::vector<std::string> marks;
        std::string expectedKey;
    };
    // The key repeats the id for each marked column that bears the key column's own name, joined
    // by "+". Two marked Id columns give "7+7", while a marked MapRes adds nothing. If no marked
    // column is named Id, the key is empty.
    const std::vector<KeyCase> cases = {
        {{"Id", "MapRes"}, {"key", ""}, "7"},
        {{"Id", "Id"}, {"key", "key"}, "7+7"},
        {{"Id", "MapRes"}, {"key", "key"}, "7"},  // only columns named after the key column count
        {{"Id", "MapRes"}, {"Key", ""}, ""},      // marks are case-sensitive
        {{"MapRes", "Blank"}, {"key", "key"}, ""},
    };
    for (const KeyCase& testCase : cases) {
        SCOPED_TRACE(testCase.expectedKey);
        TableFile file = TestTables::LevelFile({TestTables::Level(7)});
        file.header.columnNames = testCase.names;
        file.header.keyRow = testCase.marks;
        // The second row is resized so that all three header rows have two columns. The data row
        // keeps its six cells, because cells are read in the class's fixed order and not by the
        // header.
        file.header.secondRow.assign(testCase.names.size(), "");
        auto table = LevelConfig::Create(TestTables::Bytes(file), true);
        EXPECT_EQ(table->GetKeyList(), std::vector<std::string>{testCase.expectedKey});
    }
}

// Each possible cut has to give the complete rows before it and exactly one log line, and must not
// give a half-read row.
TEST(TableReader, FileCutAtAnyByteKeepsTheCompleteRowsAndLogsOnce) {
    std::vector<LevelConfigItem> items = {TestTables::Level(1, "[1|2]"), TestTables::Level(2, "[3]"),
                                          TestTables::Level(3)};
    // The two-byte é lets a cut fall inside a character. The unfinished row is dropped with the
    // end-of-file error alone, without a second line about bad UTF-8.
    items[1].MapRes = "Wiese é";
    std::vector<uint8_t> bytes = TestTables::LevelBytes(items);
    // The header's size does not depend on the row count, so a file of the first k rows ends
    // exactly where row k ends in the full file.
    std::vector<size_t> rowEnds;
    // Entry 0 is the end of the header and entry k the end of row k, so there is one entry more
    // than there are rows.
    for (size_t rows = 0; rows <= items.size(); ++rows) {
        rowEnds.push_back(TestTables::LevelBytes({items.begin(), items.begin() + rows}).size());
    }
    // Stops one short of the full length, because the whole file is no cut; it is checked after
    // the loop and must log nothing.
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE("cut at byte " + std::to_string(length));
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
        size_t completeRows = 0;
        while (completeRows < items.size() && rowEnds[completeRows + 1] <= length) ++completeRows;
        LogCapture log;
        auto table = LevelConfig::Create(cut, true);
        EXPECT_EQ(StoredItems(*table), std::vector<LevelConfigItem>(items.begin(), items.begin() + completeRows));
        std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        // Only the start is compared, since the rest of the message changes with the place of the
        // cut.
        EXPECT_TRUE(errors[0].starts_with("error when loading table : LevelConfig, the file ends inside "))
            << errors[0];
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    LogCapture log;
    EXPECT_EQ(StoredItems(*LevelConfig::Create(bytes, true)), items);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TableReader, TellsWhereAndWhyAFileCouldNotBeRead) {
    struct BadCase {
        std::vector<uint8_t> bytes;
        std::string error;
        size_t keptRows;
    };
    // The header announces three rows but only one follows, so whatever is appended is read as the
    // start of row 2.
    auto oneRow = ByteBuilder().LevelHeader(3).LevelRow(1, "A").bytes;
    // Builds on a fresh copy of oneRow each time, so the tails of different cases do not add up.
    auto withTail = [&](std::initializer_list<uint8_t> tail) {
        ByteBuilder builder{oneRow};
        return builder.Raw(tail).bytes;
    };
    // The byte named is where the unreadable value starts. In {0x01, 'x', 0x01} the title fills
    // bytes 0 and 1, so the cut row count starts at 2. In the tails the id takes four bytes, so
    // the bad length prefix stands at oneRow.size() + 4. A fifth prefix byte that still has its
    // high bit set is refused, and a prefix of 32 set bits counts as a string running past the
    // end.
    const std::vector<BadCase> cases = {
        {{}, "the file ends inside a string length at byte 0 in the header; the table stays empty", 0},
        {{0x01, 'x', 0x01}, "the file ends inside a number at byte 2 in the header; the table stays empty", 0},
        {{0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
         "a string length prefix runs over 5 bytes at byte 0 in the header; the table stays empty", 0},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'x'},
         "the file ends inside a string at byte 0 in the header; the table stays empty", 0},
        {withTail({2, 0, 0, 0, 0x85}),
         "the file ends inside a string length at byte " + std::to_string(oneRow.size() + 4) +
             " in row 2 of 3; the complete rows before it are kept (1)",
         1},
        {withTail({2, 0, 0, 0, 0x81, 0x81, 0x81, 0x81, 0x81, 0x01}),
         "a string length prefix runs over 5 bytes at byte " + std::to_string(oneRow.size() + 4) +
             " in row 2 of 3; the complete rows before it are kept (1)",
         1},
    };
    for (const BadCase& testCase : cases) {
        SCOPED_TRACE(testCase.error);
        LogCapture log;
        auto table = LevelConfig::Create(testCase.bytes, true);
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"error when loading table : LevelConfig, " + testCase.error});
        EXPECT_EQ(table->GetKeyList().size(), testCase.keptRows);
    }
}

// A row key repeats the key text for every marked column: a header may announce only so many
// columns, however many bytes follow, so that a small file cannot build huge keys.
TEST(TableReader, AHeaderMayAnnounceAtMostTheColumnLimit) {
    for (int32_t columns : {TableReader::MaxColumnCount, TableReader::MaxColumnCount + 1, INT32_MAX}) {
        SCOPED_TRACE(columns);
        ByteBuilder builder;
        // The title takes two bytes and the row count four, so the column count starts at byte 6,
        // as the expected error says.
        builder.Text("t").Int(1).Int(columns);
        // All columns are named Id and marked as key, which makes the row key as long as the
        // column count allows.
        for (const char* row : {"Id", "int", "key"}) {  // names, second row, key marks
            // The cap keeps the INT32_MAX case from writing billions of texts. One column over the
            // limit is enough, because the reader refuses the count itself.
            for (int32_t column = 0; column < std::min(columns, TableReader::MaxColumnCount + 1); ++column) {
                builder.Text(row);
            }
        }
        builder.LevelRow(7, "Level7");
        LogCapture log;
        auto table = LevelConfig::Create(builder.bytes, true);
        if (columns <= TableReader::MaxColumnCount) {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_EQ(table->GetKeyList().size(), 1u);
            // One digit per column and a "+" between neighbours: 64 columns give 64 + 63 = 127
            // characters.
            EXPECT_EQ(table->GetKeyList()[0].size(), 2u * static_cast<size_t>(columns) - 1) << "7+7+...+7";
        } else {
            EXPECT_EQ(log.Texts(LogLevel::Error),
                      std::vector<std::string>{"error when loading table : LevelConfig, the header announces " +
                                               std::to_string(columns) + " columns, more than the 64 a table may "
                                               "have, at byte 6 in the header; the table stays empty"});
            EXPECT_TRUE(table->GetKeyList().empty());
        }
    }
}

// Every row read costs memory and, with a repeated key, an error line: a header may announce only so
// many rows, however many bytes follow.
TEST(TableReader, AHeaderMayAnnounceAtMostTheRowLimit) {
    for (int32_t rows : {TableReader::MaxRowCount, TableReader::MaxRowCount + 1, INT32_MAX}) {
        SCOPED_TRACE(rows);
        ByteBuilder builder;
        // Only two rows follow the header, so a count within the limit ends in row 3 and keeps
        // both rows. A count above it is refused in the header, and even these complete rows are
        // not read.
        builder.LevelHeader(rows).LevelRow(1, "A").LevelRow(2, "B");
        LogCapture log;
        auto table = LevelConfig::Create(builder.bytes, true);
        const std::vector<std::string> errors = log.Texts(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u);
        if (rows <= TableReader::MaxRowCount) {
            EXPECT_TRUE(errors[0].ends_with("in row 3 of 65536; the complete rows before it are kept (2)")) << errors[0];
            EXPECT_EQ(table->GetKeyList(), (std::vector<std::string>{"1", "2"}));
        } else {
            // Byte 6 is where the row count starts, after the length byte and the five letters of
            // "title".
            EXPECT_EQ(errors[0], "error when loading table : LevelConfig, the header announces " + std::to_string(rows) +
                                     " rows, more than the 65536 a table may have, at byte 6 in the header; the "
                                     "table stays empty");
            EXPECT_TRUE(table->GetKeyList().empty());
        }
    }
}

// The reader stops after the announced number of rows, so what follows is neither read nor
// reported.
TEST(TableReader, BytesAfterTheLastRowAreIgnored) {
    auto bytes = ByteBuilder().LevelHeader(1).LevelRow(5, "Level5").Raw({0xFF, 0x80, 0x01}).bytes;
    LogCapture log;
    auto table = LevelConfig::Create(bytes, true);
    EXPECT_EQ(table->GetKeyList(), std::vector<std::string>{"5"});
    EXPECT_TRUE(log.Lines().empty());
}

TEST(TableReader, TextThatIsNotUtf8IsRepairedWithOneWarning) {
    // Row 1 holds two stray bytes, 0xFF and a 0xC3 whose second byte is missing; row 2 holds the
    // first two bytes of a three-byte character. The last Int(0) of each row supplies the four
    // zero bytes of a DoorWidth of 0.
    auto bytes = ByteBuilder().LevelHeader(2).Int(1).Raw({4, 'a', 0xFF, 0xC3, 'b'}).Text("").Int(1).Int(0).Int(0)
                     .Int(2).Raw({2, 0xE2, 0x82}).Text("").Int(1).Int(0).Int(0).bytes;
    LogCapture log;
    auto table = LevelConfig::Create(bytes, true);
    ASSERT_EQ(table->GetDataDic().size(), 2u);
    // Each stray byte becomes its own replacement character, EF BF BD, and the letters around them
    // stay. The literal is split before "b" because b is a hex digit and would otherwise be taken
    // into the \xBD escape.
    EXPECT_EQ(table->GetDataDic().at("1")->MapRes, "a\xEF\xBF\xBD\xEF\xBF\xBD" "b");
    // A character that breaks off gives one replacement for both of its bytes, not one for each.
    EXPECT_EQ(table->GetDataDic().at("2")->MapRes, "\xEF\xBF\xBD");
    // Two rows hold bad text, but the warning comes once per file.
    EXPECT_EQ(log.Count(LogLevel::Warning, "LevelConfig holds text that is not valid UTF-8"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}
