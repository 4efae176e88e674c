// The level rules mapgen and levelcheck apply: a broken map, table row or bystander group is
// rejected with the file, the line and the reason; mapgen then writes no map asset.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/storage/TemporaryFolder.h"
#include "mapgen/LevelRules.h"
#include "mapgen/MapBitmap.h"
#include "mapgen/MapGen.h"

namespace {

// Ten columns (x = -4.5 ... +4.5), rows from z = -15 (last line) to z = +4 (first line): grass
// cells 0..7 on the near row, a row of 8 cells each further on.
std::string Lawn(const std::string& farRow = "#gggggggg#", const std::string& nearRow = "#gggggggg#") {
    // Makes 20 lines: the far wall, farRow, 17 plain rows and nearRow. With the default rows that
    // is 19 rows of 8 grass cells, the 152 cells that the expected messages name.
    std::string text = "##########\n" + farRow + "\n";
    for (int row = 0; row < 17; ++row) text += "#gggggggg#\n";
    return text + nearRow + "\n";
}

const std::string header = "Id,MapRes,Blank,Bullet,DoorType,DoorWidth\nint,string,string,int,int,float\nkey,,,,,\n";

// Runs one bitmap and one table row through parsing, the map rules, the table reader and the level
// rules. All of them write to one stream, so an empty result means that no step objected.
std::string Check(const std::string& bitmap, const std::string& row) {
    std::ostringstream errors;
    std::optional<MapBitmap> map = MapBitmap::Parse(bitmap, "Small.txt", errors);
    EXPECT_TRUE(map.has_value()) << errors.str();
    if (!map) return errors.str();
    // The key is the name a row gives in MapRes, so a row naming Other finds no map.
    const std::map<std::string, MapBitmap> maps{{"Small", *map}};
    LevelRules::CheckMap(*map, "Small.txt", errors);
    for (const LevelRules::LevelRow& level : LevelRules::ReadTable(header + row + "\n", "Levels.csv", errors))
        LevelRules::CheckLevel(level, "Levels.csv", maps, errors);
    return errors.str();
}

}  // namespace

// A cell's number divided by 8 gives its row, and row 0 lies at z = -15. So 86 and 87 end row 10
// while 88 begins row 11, which breaks the run. Cells 146 to 148 lie in row 18 at z = +3, only 1
// from the far wall at +4. Cells 10 to 12 lie in row 1 at z = -14, too near the mower. Cell 139 is
// in row 17, the door's own row, and is rejected only when the level has a door.
TEST(LevelRules, APlayableLevelPassesAndEachBrokenOneIsNamedWithItsFileLineAndReason) {
    struct Case {
        std::string bitmap;
        std::string row;
        std::string says;
    };
    // Cell 83 is row 10 (z = -5), x = -0.5: a bystander group 82..84 stands in the open.
    const Case cases[] = {
        {Lawn(), "1,Small,[82|83|84],2,0,0", ""},
        {Lawn(), "1,Small,[82|83|84][200|201],2,0,0", "Levels.csv:4: level 1: blank cell 200 is outside the 152 grass cells of map Small"},
        {Lawn(), "1,Small,[82|83|84],5,0,0", "Levels.csv:4: level 1: Bullet '5': a level gives 1 to 4 shots"},
        {Lawn(), "1,Small,[82|83|84],0,0,0", "Levels.csv:4: level 1: Bullet '0'"},
        {Lawn(), "1,Small,[82|83|84],2,14,0", "Levels.csv:4: level 1: DoorType '14': expected 0 (no door) to 13"},
        {Lawn(), "1,Other,[82|83|84],2,0,0", "Levels.csv:4: level 1: MapRes 'Other' names no map bitmap"},
        {Lawn(), "1,Small,[1|2],2,0,0", "Levels.csv:4: level 1: no blank group of 3 cells: the level has no bystander"},
        {Lawn(), "1,Small,[86|87|88],2,0,0", "bystander group [86..88] is not a run of neighbouring cells on one row"},
        {Lawn(), "1,Small,[146|147|148],2,0,0", "bystander group [146..148] stands against a wall"},
        {Lawn(), "1,Small,[10|11|12],2,0,0", "bystander group [10..12] stands at the mower's start"},
        // Row 17 (z = +2), the split door's row, starts at cell 136.
        {Lawn(), "1,Small,[82|83|84][139|140],2,3,3", "Levels.csv:4: level 1: blank cell 139 lies beside the split door's row"},
        {Lawn(), "1,Small,[82|83|84],2,3,3", ""},
        {Lawn("#gg####gg#"), "1,Small,[82|83|84],2,0,0", ""},
        {Lawn(), "1,Small,[82|83|84],2,0,0", ""},
        {Lawn("#gggggggg#", "#ggg##ggg#"), "1,Small,[82|83|84],2,0,0",
         "Small.txt:20: a wall at x = -0.5 blocks the mower's start in the middle of the near row"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.row);
        const std::string errors = Check(test.bitmap, test.row);
        // An empty text asks for no message at all; any other has to appear somewhere in the
        // output, so other messages may stand beside it.
        if (test.says.empty()) {
            EXPECT_EQ(errors, "");
        } else {
            EXPECT_NE(errors.find(test.says), std::string::npos) << errors;
        }
    }
}

TEST(LevelRules, AWallAcrossTheDoorRowIsRejectedOnlyWhereTheGateStands) {
    // The door row is the 18th row from the near one: line 3 of a 20-row lawn.
    std::string bitmap = "##########\n#gggggggg#\n#gggggggg#\n";
    for (int row = 0; row < 17; ++row) bitmap += "#gggggggg#\n";
    std::string blocked = bitmap;
    blocked.replace(blocked.find("#gggggggg#\n", 22), 10, "#gg####gg#");
    // The same wall passes without a door. The bystander's cell numbers still hold, because cells
    // are counted from the near row and the wall is further on.
    EXPECT_EQ(Check(blocked, "1,Small,[82|83|84],2,0,0"), "");
    EXPECT_NE(Check(blocked, "1,Small,[82|83|84],2,3,2").find("stands in the split door's way"), std::string::npos);
}

TEST(LevelRules, ALawnTooLargeForTheCameraIsRejected) {
    std::string bitmap;
    // The width of 10 is within the limit and 34 rows are one too many, so only the depth is at
    // fault. Parsing accepts the map; its size is judged by CheckMap.
    for (int row = 0; row < 34; ++row) bitmap += "#gggggggg#\n";
    std::ostringstream errors;
    const std::optional<MapBitmap> map = MapBitmap::Parse(bitmap, "Long.txt", errors);
    ASSERT_TRUE(map.has_value());
    EXPECT_FALSE(LevelRules::CheckMap(*map, "Long.txt", errors));
    EXPECT_EQ(errors.str(), "Long.txt: the lawn is 10 x 34 cells; the camera shows at most 22 x 33\n");
}

TEST(LevelRules, MapgenWritesNoAssetForAMapWhoseLevelRowIsBroken) {
    TemporaryFolder folder;
    const std::string bitmap = folder.File("Small.txt");
    const std::string table = folder.File("Levels.csv");
    const std::string asset = folder.File("out/Small.json");
    // The unnamed stream is destroyed at the end of the statement, which writes the file out
    // before Generate reads it.
    std::ofstream(bitmap) << Lawn();
    // The second row is broken too but names another map. The expected text holds only the error
    // of row 1, so Generate must judge just the rows that use its own map.
    std::ofstream(table) << header << "1,Small,[82|83|84][300],2,0,0\n2,Other,,9,0,0\n";
    std::ostringstream errors;
    EXPECT_EQ(MapGen::Generate(bitmap, asset, errors, table), 1);
    EXPECT_EQ(errors.str(), table + ":4: level 1: blank cell 300 is outside the 152 grass cells of map Small\n");
    EXPECT_FALSE(std::filesystem::exists(asset));

    // Opening the file again empties it, so the table now holds the corrected row alone, and the
    // same call succeeds and writes the asset.
    std::ofstream(table) << header << "1,Small,[82|83|84],2,0,0\n";
    std::ostringstream none;
    EXPECT_EQ(MapGen::Generate(bitmap, asset, none, table), 0) << none.str();
    EXPECT_TRUE(std::filesystem::exists(asset));
}
