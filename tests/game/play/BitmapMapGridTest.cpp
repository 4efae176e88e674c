// Map assets: the three fields are read as they stand, and every malformed document is rejected
// with one error line naming the asset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/play/BitmapMapGrid.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vector3;

// Besides the three fields, this pins two tolerances: an unknown key such as "extra" is ignored
// rather than rejected, and whole numbers mix freely with decimals, so 0 and 0.0 both read as a
// coordinate. The decimals used (-9.5, 3.25, -10.5) are exact in a float, which is why plain
// equality is enough here.
TEST(BitmapMapGrid, ReadsTheHashTheCellsInOrderAndTheWalls) {
    const std::string json = R"({"BitMapHash": "00ff", "grid": [[-9.5, 0, -15], [1, 2, 3.25]],
                                 "wall": [[-10.5, 0.0, -15]], "extra": true})";
    std::optional<BitmapMapGrid> map = BitmapMapGrid::Parse(json, "MapData/Test.json");
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->BitMapHash, "00ff");
    EXPECT_EQ(map->grid, (std::vector<Vector3>{{-9.5f, 0, -15}, {1, 2, 3.25f}}));
    EXPECT_EQ(map->wall, (std::vector<Vector3>{{-10.5f, 0, -15}}));
}

// Only the last value of a key may be checked. The first "BitMapHash" is a number and the first
// "grid" holds the one-number position [8], so a reader that validated values as it met them would
// reject this document.
TEST(BitmapMapGrid, ARepeatedKeyCountsByItsLastValue) {
    std::optional<BitmapMapGrid> map = BitmapMapGrid::Parse(
        R"({"BitMapHash": 1, "BitMapHash": "h", "grid": [[9, 9, 9], [8]], "grid": [[1, 0, 2]], "wall": []})", "Twice");
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->BitMapHash, "h");
    EXPECT_EQ(map->grid, (std::vector<Vector3>{{1, 0, 2}}));
}

TEST(BitmapMapGrid, AMapWithoutCellsOrWallsIsStillAMap) {
    // Both lists have to be present even when they hold nothing; leaving either key out is an
    // error, as the table of malformed documents shows.
    std::optional<BitmapMapGrid> map = BitmapMapGrid::Parse(R"({"BitMapHash": "", "grid": [], "wall": []})", "Empty");
    ASSERT_TRUE(map.has_value());
    EXPECT_TRUE(map->grid.empty());
    EXPECT_TRUE(map->wall.empty());
}

TEST(BitmapMapGrid, RejectsEveryMalformedDocumentWithOneLineNamingTheAsset) {
    // One rejected document and the reason expected for it. The reason is only the tail of the log
    // line; the prefix with the asset's path is the same for each case and is added in the loop.
    struct BadCase {
        std::string json;
        std::string problem;
    };
    // Positions are numbered from 0, so [[0, 0, 0], [1, 0]] is reported as grid[1]. A wrong
    // length, a wrong type and a value out of range share one message: 10000.5 is just past the
    // limit, while 1e300 would not even fit a float.
    const std::vector<BadCase> cases = {
        {"", "it is not JSON"},
        {R"({"BitMapHash": "a", "grid": [)", "it is not JSON"},
        {R"([1, 2, 3])", "it is not a JSON object"},
        {R"({"grid": [], "wall": []})", "\"BitMapHash\" is missing or not a text"},
        {R"({"BitMapHash": 5, "grid": [], "wall": []})", "\"BitMapHash\" is missing or not a text"},
        {R"({"BitMapHash": "a", "wall": []})", "\"grid\" is missing or not a list"},
        {R"({"BitMapHash": "a", "grid": {}, "wall": []})", "\"grid\" is missing or not a list"},
        {R"({"BitMapHash": "a", "grid": []})", "\"wall\" is missing or not a list"},
        {R"({"BitMapHash": "a", "grid": [[0, 0, 0], [1, 0]], "wall": []})", "grid[1] is not a list of three numbers from -10000 to 10000"},
        {R"({"BitMapHash": "a", "grid": [[0, 0, 0, 0]], "wall": []})", "grid[0] is not a list of three numbers from -10000 to 10000"},
        {R"({"BitMapHash": "a", "grid": [[0, "0", 0]], "wall": []})", "grid[0] is not a list of three numbers from -10000 to 10000"},
        {R"({"BitMapHash": "a", "grid": [5], "wall": []})", "grid[0] is not a list of three numbers from -10000 to 10000"},
        {R"({"BitMapHash": "a", "grid": [[0, 1e300, 0]], "wall": []})", "grid[0] is not a list of three numbers from -10000 to 10000"},
        {R"({"BitMapHash": "a", "grid": [[0, 0, 0]], "wall": [[10000.5, 0, 0]]})", "wall[0] is not a list of three numbers from -10000 to 10000"},
        {R"({"BitMapHash": "a", "grid": [[-1e30, 0, 0]], "wall": []})", "grid[0] is not a list of three numbers from -10000 to 10000"},
        {R"({"BitMapHash": "a", "grid": [], "wall": [[0, 0, null]]})", "wall[0] is not a list of three numbers from -10000 to 10000"},
        {R"([{"BitMapHash": "a", "grid": [], "wall": []}])", "it is not a JSON object"},
        {R"({"BitMapHash": "a", "grid": [[0, 0, 0], {"x": 0}], "wall": []})", "grid[1] is not a list of three numbers from -10000 to 10000"},
        {R"({"BitMapHash": "a", "grid": [[0, [0], 0]], "wall": []})", "grid[0] is not a list of three numbers from -10000 to 10000"},
        // A repeated key counts by its last value, good or bad.
        {R"({"BitMapHash": "a", "BitMapHash": 1, "grid": [], "wall": []})", "\"BitMapHash\" is missing or not a text"},
        {R"({"BitMapHash": "a", "grid": [], "wall": [[0, 0, 0]], "wall": 3})", "\"wall\" is missing or not a list"},
        // Keys of the same names deeper down are not the map's.
        {R"({"BitMapHash": "a", "more": {"grid": []}, "wall": []})", "\"grid\" is missing or not a list"},
    };
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.json);
        // A fresh capture for each case keeps the lines of earlier cases out of the comparison
        // below.
        LogCapture log;
        EXPECT_FALSE(BitmapMapGrid::Parse(bad.json, "MapData/Bad.json").has_value());
        // Comparing the whole list, not searching it, also proves that a document with a problem
        // gives exactly one error line.
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (std::vector<std::string>{"BitmapMapGrid: bad map asset 'MapData/Bad.json': " + bad.problem}));
    }
}

/// A list of `count` positions as JSON text.
std::string Positions(size_t count) {
    // Builds the brackets by hand: a count of 2 gives [[0,0,1],[1,0,1]] and a count of 0 gives [].
    std::string list = "[";
    // The remainder keeps x between 0 and 99. With the plain index, position 10001 would pass the
    // coordinate limit of 10000, and a list of allowed length would be rejected for the wrong
    // reason.
    for (size_t i = 0; i < count; ++i) list += (i ? ",[" : "[") + std::to_string(i % 100) + ",0,1]";
    return list + "]";
}

// Every position becomes an object with a collider: an asset listing more than a map may have is
// rejected whole, before anything is built from it.
TEST(BitmapMapGrid, EachListMayHoldAtMostTheLargestNumberOfPositions) {
    const size_t most = BitmapMapGrid::MaxPositions;
    for (const char* list : {"grid", "wall"}) {
        // Tries both sides of the limit: 16384 positions are accepted and 16385 are not. The
        // expected message spells out both numbers, so it has to change together with
        // MaxPositions.
        for (size_t count : {most, most + 1}) {
            SCOPED_TRACE(std::string(list) + " of " + std::to_string(count));
            // The other list stays empty, so the long list alone decides the outcome.
            const std::string other = std::string(list) == "grid" ? "wall" : "grid";
            const std::string json = R"({"BitMapHash": "h", ")" + std::string(list) + "\": " + Positions(count) +
                                     R"(, ")" + other + R"(": []})";
            LogCapture log;
            std::optional<BitmapMapGrid> map = BitmapMapGrid::Parse(json, "MapData/Big.json");
            if (count <= most) {
                // This has to stop the test on failure, because the next line reads through the
                // optional.
                ASSERT_TRUE(map.has_value());
                EXPECT_EQ((std::string(list) == "grid" ? map->grid : map->wall).size(), count);
                // A full list is no cause for a warning either: nothing at all may be logged.
                EXPECT_TRUE(log.Lines().empty());
            } else {
                EXPECT_FALSE(map.has_value());
                EXPECT_EQ(log.Texts(LogLevel::Error),
                          std::vector<std::string>{"BitmapMapGrid: bad map asset 'MapData/Big.json': \"" +
                                                   std::string(list) + "\" lists 16385 positions, more than the "
                                                   "16384 a map may have"});
            }
        }
    }
}

TEST(BitmapMapGrid, TheResourceLoaderGivesNullForARejectedFile) {
    LogCapture log;
    // An empty object is valid JSON, so the rejection comes from the missing fields. The document
    // is taken from the bytes given here, with no full path set.
    EXPECT_EQ(BitmapMapGrid::Load({.path = "MapData/Bad.json", .fullPath = "", .bytes = "{}"}), nullptr);
    // Only the quoted path is looked for, as the exact wording is covered by the table test.
    EXPECT_EQ(log.Count(LogLevel::Error, "'MapData/Bad.json'"), 1);
    std::shared_ptr<BitmapMapGrid> map =
        BitmapMapGrid::Load({.path = "MapData/Good.json", .fullPath = "", .bytes = R"({"BitMapHash": "h", "grid": [[1, 0, 2]], "wall": []})"});
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->grid.front(), Vector3(1, 0, 2));
}
