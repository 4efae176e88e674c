// The quick reading of map assets: on any document it accepts it reads exactly what the general
// reader reads (the same document with one member more, which only the general reader takes), to
// the bit; anything outside the generator's plain form is left to the general reader.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/TextFile.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "game/play/BitmapMapGrid.h"
#include "game/play/PlainMapScanner.h"

namespace {

/// The positions as the bits of their coordinates, so that -0 and 0 differ.
std::vector<uint32_t> Bits(const std::vector<engine::Vector3>& positions) {
    std::vector<uint32_t> bits;
    for (const engine::Vector3& p : positions)
        for (float axis : {p.x, p.y, p.z}) bits.push_back(std::bit_cast<uint32_t>(axis));
    return bits;
}

/// `json` as the plain scanner and as the general reader read it: the general reader gets the
/// same document with a member of another name in front, which it ignores.
void ExpectReadAlike(const std::string& json) {
    const std::optional<BitmapMapGrid> plain = PlainMapScanner(json).Scan();
    ASSERT_TRUE(plain.has_value()) << "not taken as plain";
    const std::string general = "{\"other\": 0, " + json.substr(json.find('{') + 1);
    ASSERT_FALSE(PlainMapScanner(general).Scan().has_value());
    engine::LogCapture log;
    const std::optional<BitmapMapGrid> read = BitmapMapGrid::Parse(general, "MapData/General.json");
    ASSERT_TRUE(read.has_value()) << "the general reader rejects it";
    EXPECT_EQ(plain->BitMapHash, read->BitMapHash);
    EXPECT_EQ(Bits(plain->grid), Bits(read->grid));
    EXPECT_EQ(Bits(plain->wall), Bits(read->wall));
}

}  // namespace

TEST(PlainMapScanner, EveryShippedMapIsReadQuicklyAndAsTheGeneralReaderReadsIt) {
    const std::filesystem::path folder = engine::Paths::DataPath() + "/Resources/MapData";
    int maps = 0;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().string());
        const std::optional<std::string> bytes = engine::TextFile::Read(entry.path().string()).bytes;
        ASSERT_TRUE(bytes.has_value());
        ExpectReadAlike(*bytes);
        ++maps;
    }
    EXPECT_GE(maps, 30);
}

TEST(PlainMapScanner, NumbersInEveryJsonSpellingComeOutAsTheGeneralReaderGivesThem) {
    const std::vector<std::string> documents = {
        R"({"BitMapHash":"h","grid":[],"wall":[]})",
        R"( {"wall" : [ ] , "grid":[[1,2,3]] ,"BitMapHash" : "a b~"} )",
        "{\n\t\"BitMapHash\": \"\",\r\n \"grid\": [[-0, 0, -0.0]], \"wall\": [[0.1, 1e2, 2.5E-1]]\n}\n",
        R"({"BitMapHash":"h","grid":[[10000,-10000,9999.999999999999],[1e4,-1E+4,100e-2]],"wall":[[0.30000000000000004,1.0000001,3.4028235e-30]]})",
        R"({"BitMapHash":"h","grid":[[9999,0,0]],"wall":[[-9.5,0.0,-15.0],[1.00000005960464477539,0,1e-320]]})",
        // Fifteen digits, the most a plain division reads, and sixteen, which it leaves to from_chars.
        R"({"BitMapHash":"h","grid":[[0.123456789012345,-9999.99999999999,1.50000000000000]],)"
        R"("wall":[[0.1234567890123456,-9999.999999999999,-0.000000000000000],[-0.00000000000001,0.0000000000001,7.7]]})",
    };
    for (const std::string& json : documents) {
        SCOPED_TRACE(json);
        ExpectReadAlike(json);
    }
}

// Decimals as the generator writes them, drawn at random across the coordinate range and every
// length a plain division reads: each one as the general reader reads it.
TEST(PlainMapScanner, ShortDecimalsAcrossTheRangeComeOutAsTheGeneralReaderGivesThem) {
    std::mt19937 random(7);
    std::string grid;
    for (size_t i = 0; i < BitmapMapGrid::MaxPositions; ++i) {
        grid += i ? ",[" : "[";
        for (int axis = 0; axis < 3; ++axis) {
            const int wholeDigits = std::uniform_int_distribution<int>(1, 4)(random);
            const int fractionDigits = std::uniform_int_distribution<int>(1, 15 - wholeDigits)(random);
            std::string number = random() % 2 ? "-" : "";
            number += std::to_string(std::uniform_int_distribution<int>(wholeDigits == 1 ? 0 : 1, 9)(random));
            for (int digit = 1; digit < wholeDigits + fractionDigits; ++digit) {
                if (digit == wholeDigits) number += '.';
                number += static_cast<char>('0' + random() % 10);
            }
            grid += (axis ? "," : "") + number;
        }
        grid += "]";
    }
    ExpectReadAlike(R"({"BitMapHash":"h","grid":[)" + grid + R"(],"wall":[]})");
}

// Each of these is left to the general reader, good JSON or not, map or not: it decides and names
// what is wrong.
TEST(PlainMapScanner, AnythingBeyondThePlainFormIsLeftToTheGeneralReader) {
    const std::string positions = [] {
        std::string list = "[";
        for (size_t i = 0; i <= BitmapMapGrid::MaxPositions; ++i) list += i ? ",[0,0,0]" : "[0,0,0]";
        return list + "]";
    }();
    const std::vector<std::string> documents = {
        "",
        "[]",
        R"({"BitMapHash":"h","grid":[]})",
        R"({"BitMapHash":"h","grid":[],"wall":[],"extra":1})",
        R"({"BitMapHash":"h","grid":[],"grid":[]})",
        R"({"BitMapHash":"h\u0041","grid":[],"wall":[]})",
        "{\"BitMapHash\":\"h\xc3\xa9\",\"grid\":[],\"wall\":[]}",
        "{\"BitMapHash\":\"h\tx\",\"grid\":[],\"wall\":[]}",
        R"({"BitMapHash":1,"grid":[],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[01,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[1.,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[.5,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[+1,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[1e,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[-,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[NaN,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[10000.001,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[1234567890,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[1e400,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[0,0,0,0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[0,0,0],],"wall":[]})",
        R"({"BitMapHash":"h","grid":[[0 0 0]],"wall":[]})",
        R"({"BitMapHash":"h","grid":{},"wall":[]})",
        R"({"BitMapHash":"h","grid":[],"wall":[]}x)",
        R"({"BitMapHash":"h","grid":[],"wall":[])",
        R"({"BitMapHash":"h","grid":)" + positions + R"(,"wall":[]})",
    };
    for (const std::string& json : documents) {
        SCOPED_TRACE(json.substr(0, 80));
        EXPECT_FALSE(PlainMapScanner(json).Scan().has_value());
    }
}
