// mapgen: a text bitmap becomes a map asset the game reads back with the same cells in index order
// and the same walls; bad bitmaps are rejected with an error line and write nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/storage/TemporaryFolder.h"
#include "game/play/BitmapMapGrid.h"
#include "mapgen/MapBitmap.h"
#include "mapgen/MapGen.h"

using engine::Vector3;

namespace {

// Bitmaps given as text are parsed, turned into the asset's JSON and read back with the game's own
// reader, so cells and walls are judged in the form the game sees. Other tests call the parser
// directly for its hash and its error texts. The last two run the generator on real files and
// compare what is on disk before and after. ReadAll serves those comparisons: it returns the bytes
// unchanged, without line-end conversion, and an empty string if the file cannot be opened.
std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Five columns (x = -2 ... +2), three rows (z = -13, -14, -15 from the top line down).
const std::string smallLawn =
    "// a comment line\n"
    "#####\n"
    "#g.g#\n"
    "#gg##\n";

// A failed bitmap parse is reported with the parser's own messages and ends in nullopt, so the
// result is not dereferenced. The second parse can give nullopt too, which is why callers assert a
// value first.
std::optional<BitmapMapGrid> RoundTrip(const std::string& bitmap) {
    std::ostringstream errors;
    std::optional<MapBitmap> parsed = MapBitmap::Parse(bitmap, "Small.txt", errors);
    EXPECT_TRUE(parsed.has_value()) << errors.str();
    if (!parsed) return std::nullopt;
    return BitmapMapGrid::Parse(parsed->AssetJson(), "MapData/Small.json");
}

}  // namespace

TEST(MapGen, GrassCellsAreNumberedFromTheRowNearestTheMowerLeftToRight) {
    std::optional<BitmapMapGrid> map = RoundTrip(smallLawn);
    ASSERT_TRUE(map.has_value());
    // The bottom row is z = -15 and comes first. Its grass stands in the second and third column,
    // x = -1 and 0; the row above has an empty cell at x = 0 and so yields -1 and 1. The empty
    // cell appears in neither list.
    EXPECT_EQ(map->grid, (std::vector<Vector3>{{-1, 0, -15}, {0, 0, -15}, {-1, 0, -14}, {1, 0, -14}}));
    // Walls follow the same order: three from the bottom row, two from the middle and five from
    // the top.
    EXPECT_EQ(map->wall, (std::vector<Vector3>{{-2, 0, -15}, {1, 0, -15}, {2, 0, -15},
                                              {-2, 0, -14}, {2, 0, -14},
                                              {-2, 0, -13}, {-1, 0, -13}, {0, 0, -13}, {1, 0, -13}, {2, 0, -13}}));
    // Sixteen hexadecimal digits hold the 64-bit hash.
    EXPECT_EQ(map->BitMapHash.size(), 16u);
}

TEST(MapGen, AnEvenWidthIsCentredOnHalfUnits) {
    std::optional<BitmapMapGrid> map = RoundTrip("#gg#\n");
    ASSERT_TRUE(map.has_value());
    // The middle of the row is x = 0, so column c of a row of width w lies at c - (w - 1) / 2.
    // With four columns that is -1.5, -0.5, 0.5 and 1.5.
    EXPECT_EQ(map->grid, (std::vector<Vector3>{{-0.5f, 0, -15}, {0.5f, 0, -15}}));
    EXPECT_EQ(map->wall, (std::vector<Vector3>{{-1.5f, 0, -15}, {1.5f, 0, -15}}));
}

TEST(MapGen, TheHashIdentifiesTheDrawingNotItsCommentsOrLineEnds) {
    std::ostringstream errors;
    // The result is dereferenced at once, so each text passed in must parse. They share one error
    // stream, which is checked to be empty at the end.
    const auto hash = [&errors](const std::string& text) { return MapBitmap::Parse(text, "x", errors)->Hash(); };
    const std::string plain = "#####\n#g.g#\n#gg##";
    EXPECT_EQ(hash(smallLawn), hash(plain));
    EXPECT_EQ(hash("#####\r\n#g.g#\r\n#gg##\r\n"), hash(plain));
    EXPECT_EQ(hash("\n\n" + plain + "\n\n"), hash(plain));
    // The three leading bytes are the UTF-8 byte order mark, which some editors put in front of a
    // text.
    EXPECT_EQ(hash("\xEF\xBB\xBF" + plain), hash(plain));
    // The row has the same cells in another order, so the hash must depend on position and not
    // just on how many there are.
    EXPECT_NE(hash("#####\n#gg.#\n#gg##"), hash(plain));
    // A single row is hashed with no line end added; an extra byte would give another value.
    EXPECT_EQ(hash("g"), "af63da4c8601e926") << "64-bit FNV-1a of \"g\"";
    EXPECT_TRUE(errors.str().empty());
}

TEST(MapGen, RejectsBadBitmapsWithAnErrorLine) {
    struct BadCase {
        std::string text;
        std::string error;
    };
    // Lines and columns in the messages count from 1. A space is shown as its byte value, since it
    // would be hard to see between quotes. A blank line is an error only between rows; the hash
    // test accepts blank lines at either end.
    const std::vector<BadCase> cases = {
        {"", "Bad.txt: the bitmap has no rows\n"},
        {"// only a comment\n\n", "Bad.txt: the bitmap has no rows\n"},
        {"#g#\n#x#\n", "Bad.txt:2: unknown character 'x' in column 2 (cells are 'g' grass, '#' wall, '.' empty)\n"},
        {"#g# \n", "Bad.txt:1: unknown character the byte 0x20 in column 4 (cells are 'g' grass, '#' wall, '.' empty)\n"},
        {"#g#\n#gg#\n", "Bad.txt:2: the row is 4 cells wide, the first row 3\n"},
        {"#g#\n\n#g#\n", "Bad.txt:2: blank line between rows\n"},
        {"###\n#.#\n", "Bad.txt: the bitmap has no grass cell\n"},
    };
    for (const BadCase& bad : cases) {
        SCOPED_TRACE(bad.text);
        std::ostringstream errors;
        EXPECT_FALSE(MapBitmap::Parse(bad.text, "Bad.txt", errors).has_value());
        // The whole error output is compared, so a second message for the same bitmap would fail
        // the test.
        EXPECT_EQ(errors.str(), bad.error);
    }
}

TEST(MapGen, GenerateWritesTheAssetAndLeavesItAloneWhenTheBitmapIsBad) {
    TemporaryFolder folder;
    const std::string bitmap = folder.File("Small.txt");
    const std::string asset = folder.File("Resources/MapData/Small.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // generator reads it.
    std::ofstream(bitmap, std::ios::binary) << smallLawn;

    std::ostringstream errors;
    ASSERT_EQ(MapGen::Generate(bitmap, asset, errors), 0) << errors.str();
    // Kept to prove later that the failed run did not change a byte.
    const std::string written = ReadAll(asset);
    std::optional<BitmapMapGrid> map = BitmapMapGrid::Parse(written, asset);
    ASSERT_TRUE(map.has_value());
    EXPECT_EQ(map->grid.size(), 4u);
    EXPECT_EQ(map->wall.size(), 10u);

    std::ofstream(bitmap, std::ios::binary | std::ios::trunc) << "#g?#\n";
    EXPECT_EQ(MapGen::Generate(bitmap, asset, errors), 1);
    EXPECT_NE(errors.str().find(bitmap + ":1: unknown character '?'"), std::string::npos);
    EXPECT_EQ(ReadAll(asset), written);
    // A failed run must not leave its partly written file beside the asset either.
    EXPECT_FALSE(std::filesystem::exists(asset + ".partial"));
}

TEST(MapGen, AMissingBitmapIsReported) {
    TemporaryFolder folder;
    std::ostringstream errors;
    // Failure is reported by the return value 1 as well as by the error line.
    EXPECT_EQ(MapGen::Generate(folder.File("None.txt"), folder.File("None.json"), errors), 1);
    EXPECT_EQ(errors.str(), "mapgen: cannot read " + folder.File("None.txt") + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("None.json")));
}
