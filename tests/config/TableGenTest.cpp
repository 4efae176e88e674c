// tablegen: CSV reading and writing, CSV to table checks, and its two commands end to end,
// including the level table CSV that ships with the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ConfigDataInit.h"
#include "config/LevelConfigDataMgr.h"
#include "config/LevelConfigMgr.h"
#include "config/support/TestTables.h"
#include "engine/core/Log.h"
#include "tablegen/Csv.h"
#include "tablegen/TableCsv.h"
#include "tablegen/TableGen.h"

namespace {

using Fields = std::vector<std::vector<std::string>>;

// Drops the line numbers of the rows, so that parsed rows can be compared with plain lists of
// texts.
Fields FieldsOf(const std::vector<CsvRow>& rows) {
    Fields fields;
    for (const CsvRow& row : rows) fields.push_back(row.fields);
    return fields;
}

// Binary mode keeps line breaks and raw bytes as given. The stream is a temporary that closes at
// the end of its statement, so the file is complete before the path is returned.
std::string WriteTemp(const std::string& name, const std::string& text) {
    std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Gives an empty string when the file cannot be opened.
std::string ReadAll(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

const std::string levelHeader =
    "Id,MapRes,Blank,Bullet,DoorType,DoorWidth\nint,string,string,int,int,float\nkey,,,,,\n";

}  // namespace

TEST(Csv, ParsesQuotesLineBreaksAndByteOrderMark) {
    struct CsvCase {
        std::string text;
        Fields fields;
    };
    // An empty line gives no row, but a line holding only "" gives a row with one empty field.
    // Commas at the end count, so "a,," has three fields. Spaces around a field are kept, and a
    // leading byte order mark is dropped.
    const std::vector<CsvCase> cases = {
        {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"\xEF\xBB\xBFId,x\n", {{"Id", "x"}}},
        {"\"a,b\",\"say \"\"hi\"\"\"\n", {{"a,b", "say \"hi\""}}},
        {"\"two\nlines\",x\n", {{"two\nlines", "x"}}},
        {"a,,\n\n\nb\n", {{"a", "", ""}, {"b"}}},
        {"\"\"\n", {{""}}},
        {" a , b \n", {{" a ", " b "}}},
    };
    for (const CsvCase& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        EXPECT_EQ(FieldsOf(Csv::Parse(testCase.text)), testCase.fields);
    }
    EXPECT_EQ(Csv::Parse("a\n\"b\nc\"\nd\n")[2].line, 4);
}

// A quote still open at the end of the text and characters after a closing quote are both refused,
// rather than guessed at.
TEST(Csv, RejectsBrokenQuotes) {
    EXPECT_THROW(Csv::Parse("a,\"open\n"), std::runtime_error);
    EXPECT_THROW(Csv::Parse("\"closed\"x,y\n"), std::runtime_error);
}

// The row with a single empty field is the delicate one: written without quotes it would be an
// empty line, which Parse skips. A lone carriage return has to survive in the same way.
TEST(Csv, FormattedRowsReadBackUnchanged) {
    const Fields rows = {{"plain", "with,comma", "with \"quote\"", "two\nlines", ""}, {""}, {"草", "\r"}};
    std::string text;
    for (const auto& row : rows) text += Csv::FormatRow(row);
    EXPECT_EQ(FieldsOf(Csv::Parse(text)), rows);
    EXPECT_EQ(Csv::FormatRow({"a", "b,c"}), "a,\"b,c\"\n");
}

TEST(TableCsv, RejectsCsvThatDoesNotFitTheTable) {
    struct BadCsv {
        std::string text;
        std::string error;
    };
    // Each text breaks one rule: a missing key row, an unknown type, swapped columns, bad numbers,
    // a short row, invalid UTF-8, and an id one above the int32 maximum.
    const std::vector<BadCsv> cases = {
        {"Id,MapRes\nint,string\n", "three rows"},
        {"Id,MapRes,Blank,Bullet,DoorType,DoorWidth\nint,string,string,int,int,double\nkey,,,,,\n", "unknown type"},
        {"Id,Blank,MapRes,Bullet,DoorType,DoorWidth\nint,string,string,int,int,float\nkey,,,,,\n",
         "reads the columns Id (int), MapRes (string)"},
        {levelHeader + "1,Level1,,three,0,0\n", "line 4: column Bullet: \"three\" is not an int32"},
        {levelHeader + "1,Level1,,3,0,wide\n", "is not a float"},
        {levelHeader + "1,Level1,,3,0\n", "line 4: the row has 5 fields"},
        {levelHeader + "1,Level\xFF,,3,0,0\n", "not valid UTF-8"},
        {levelHeader + "2147483648,Level1,,3,0,0\n", "is not an int32"},
    };
    for (const BadCsv& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        try {
            TableCsv::FromCsv(Csv::Parse(testCase.text), "LevelConfig", KnownTables::Find("LevelConfig"));
            // Reached only when FromCsv did not throw; without it an accepted text would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(testCase.error), std::string::npos) << error.what();
        }
    }
}

TEST(TableGen, GenerateThenDumpGivesTheCsvBack) {
    // The text has to be in the very form that Dump writes, with quotes only where needed. 0.1 has
    // no exact float form but must still print as 0.1, and the 300 characters need a length prefix
    // of two bytes.
    const std::string csv = levelHeader +
                            "1,Level1,[1|2],3,0,0\n"
                            "2,\"Wiese, groß\",[3;4],2,3,4.5\n"
                            "3," + std::string(300, 'x') + ",,1,-1,0.1\n";
    const std::string csvPath = WriteTemp("tablegen-roundtrip.csv", csv);
    const std::string tablePath = testing::TempDir() + "tablegen-out/LevelConfig.bytes";
    std::ostringstream errors;
    ASSERT_EQ(TableGen::Generate(csvPath, tablePath, "LevelConfig", errors), 0) << errors.str();
    std::ostringstream dump;
    EXPECT_EQ(TableGen::Dump(tablePath, "LevelConfig", dump, errors), 0) << errors.str();
    EXPECT_EQ(dump.str(), csv);
    std::ostringstream byHeader;
    // The file carries its own header rows, so Dump can take the columns from them and needs no
    // known table name.
    EXPECT_EQ(TableGen::Dump(tablePath, "AnyName", byHeader, errors), 0) << errors.str();
    EXPECT_EQ(byHeader.str(), csv);
    EXPECT_TRUE(errors.str().empty()) << errors.str();
}

TEST(TableGen, DumpOfAFileCutShortPrintsTheCompleteRowsAndFails) {
    std::vector<uint8_t> bytes = TestTables::LevelBytes({TestTables::Level(1), TestTables::Level(2)});
    // The last column is the four-byte DoorWidth, so one missing byte leaves row 2 incomplete
    // while row 1 stays whole. Dump still prints row 1 but returns 1.
    bytes.pop_back();
    const std::string path = WriteTemp("tablegen-cut.bytes", std::string(bytes.begin(), bytes.end()));
    std::ostringstream dump, errors;
    engine::LogCapture log;
    EXPECT_EQ(TableGen::Dump(path, "LevelConfig", dump, errors), 1);
    EXPECT_EQ(dump.str(), levelHeader + "1,Level1,,3,1,3.5\n");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "in row 2 of 2"), 1);
}

TEST(TableGen, DumpOfAFileWithoutHeaderRowsNamesTheColumnsAndMarksNoKey) {
    TableFile file = TestTables::LevelFile({TestTables::Level(5)});
    // With all three header rows empty the file names no columns, so Dump has to look them up by
    // the table name. That works for LevelConfig and fails for an unknown name. The key row comes
    // out blank because the file marks no key.
    file.header.columnNames.clear();
    file.header.secondRow.clear();
    file.header.keyRow.clear();
    std::vector<uint8_t> bytes = TestTables::Bytes(file);
    const std::string path = WriteTemp("tablegen-headerless.bytes", std::string(bytes.begin(), bytes.end()));
    std::ostringstream dump, errors;
    EXPECT_EQ(TableGen::Dump(path, "LevelConfig", dump, errors), 0);
    EXPECT_EQ(dump.str(), "Id,MapRes,Blank,Bullet,DoorType,DoorWidth\nint,string,string,int,int,float\n,,,,,\n"
                          "5,Level5,,4,1,7.5\n");
    EXPECT_EQ(TableGen::Dump(path, "NotAGameTable", dump, errors), 1);
    EXPECT_NE(errors.str().find("no header rows"), std::string::npos);
}

// Takes the shipped CSV through generating, loading and building the records, as one chain.
TEST(TableGen, ShippedLevelTableGivesLevelsOneToCount) {
    const std::string tablePath = testing::TempDir() + "tablegen-shipped/LevelConfig.bytes";
    std::ostringstream errors;
    const std::string csvPath = LAWNSHOT_SOURCE_DIR "/assets/source/LevelConfig.csv";
    ASSERT_EQ(TableGen::Generate(csvPath, tablePath, "LevelConfig", errors), 0) << errors.str();
    std::string text = ReadAll(tablePath);
    engine::LogCapture log;
    LevelConfigMgr::InitData(std::vector<uint8_t>(text.begin(), text.end()));
    ConfigDataInit::InitConfigData();
    // Repaired values and dropped duplicate rows are logged, so silence means that the shipped
    // rows were taken as they stand.
    EXPECT_TRUE(log.Lines().empty());
    const int32_t count = LevelConfigDataMgr::Count();
    ASSERT_GE(count, 5);
    bool hasSplitDoor = false;
    // Walking the ids up to the count proves that they run from 1 without a gap: with levels 1, 2
    // and 4 the count would be 3 and the lookup of 3 would fail.
    for (int32_t id = 1; id <= count; ++id) {
        SCOPED_TRACE(id);
        const LevelConfigData* level = LevelConfigDataMgr::GetLevelConfig(id);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->mapRes(), "Level" + std::to_string(id));
        EXPECT_GE(level->bullet(), 1);
        EXPECT_FALSE(level->blankList().empty());
        hasSplitDoor = hasSplitDoor || level->HasSplitDoor();
    }
    EXPECT_TRUE(hasSplitDoor);
}
