// The map loader: every map asset under "MapData/" by file name, later assets of a name winning,
// unreadable assets skipped with one line, and lookups of unknown names answered with null.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"
#include "game/play/MapLoader.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Each test writes small assets into a temporary data folder, lets the shared MapLoader read them
// and looks the maps up by name. MapJson gives an asset one grass cell and a hash that serves as a
// label, so a test can tell which file a map came from. The hash is inserted without escaping and
// must be plain text. The loader is a single shared instance, and the checks on the size of its
// dictionary count on it being empty when a test starts.
std::string MapJson(const std::string& hash, float firstX) {
    return R"({"BitMapHash": ")" + hash + R"(", "grid": [[)" + std::to_string(firstX) + R"(, 0, -15]], "wall": []})";
}

// The data path is redirected before a test writes or loads anything and is cleared afterwards, so
// the temporary folder does not stay in use once it is gone.
class MapLoaderTest : public ::testing::Test {
protected:
    MapLoaderTest() { engine::Paths::SetDataPath(folder.Path().string()); }
    ~MapLoaderTest() override { engine::Paths::SetDataPath(""); }

    // The path is relative to the Resources folder. Missing parent folders are created first
    // because opening an output stream does not create them, and the stream is closed on return,
    // so a load right after sees the full text.
    void WriteAsset(const std::string& path, const std::string& text) {
        const std::filesystem::path file = folder.Path() / "Resources" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    TemporaryFolder folder;
    engine::Application app;
};

}  // namespace

TEST_F(MapLoaderTest, LoadsEveryMapAssetOfTheMapFolderUnderItsFileName) {
    WriteAsset("MapData/Level1.json", MapJson("one", 1));
    WriteAsset("MapData/Level2.json", MapJson("two", 2));
    // Neither of the next two files may be loaded: this one is in the map folder but is not JSON,
    // the other is a valid map in a different folder.
    WriteAsset("MapData/notes.txt", "not a map");
    WriteAsset("Prefabs/Level3.json", MapJson("elsewhere", 3));

    MapLoader& loader = MapLoader::Instance();
    LogCapture log;
    loader.LoadLevelMap();
    // An empty log means that the text file was passed over silently and not tried as a map and
    // rejected.
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(loader.mapDict().size(), 2u);
    ASSERT_NE(loader.GetMapGrid("Level1"), nullptr);
    EXPECT_EQ(loader.GetMapGrid("Level1")->BitMapHash, "one");
    EXPECT_EQ(loader.GetMapGrid("Level2")->grid.front().x, 2);
    EXPECT_EQ(MapLoader::mapDataPath, "MapData/");
}

TEST_F(MapLoaderTest, AnAssetThatDoesNotParseIsSkippedWithOneLineNamingIt) {
    // The grid cell has two numbers where three are needed, so the JSON itself is well formed but
    // the map is not.
    WriteAsset("MapData/Broken.json", R"({"BitMapHash": "b", "grid": [[1, 2]], "wall": []})");
    WriteAsset("MapData/Good.json", MapJson("good", 0));

    LogCapture log;
    MapLoader::Instance().LoadLevelMap();
    // The comparison covers all errors, so the good asset beside the broken one must not cause
    // any.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "BitmapMapGrid: bad map asset 'MapData/Broken.json': grid[0] is not a list of three numbers from -10000 to 10000"}));
    EXPECT_EQ(MapLoader::Instance().mapDict().count("Broken"), 0u);
    EXPECT_NE(MapLoader::Instance().GetMapGrid("Good"), nullptr);
}

TEST_F(MapLoaderTest, OfTwoAssetsWithOneNameTheOneDeliveredLaterIsUsed) {
    // Delivery is in path order: "MapData/Level1.json" comes before "MapData/more/Level1.json".
    WriteAsset("MapData/Level1.json", MapJson("top", 1));
    // The subfolder is not part of the name, so both assets claim "Level1" and the dictionary can
    // keep just one of them.
    WriteAsset("MapData/more/Level1.json", MapJson("nested", 5));
    MapLoader::Instance().LoadLevelMap();
    ASSERT_EQ(MapLoader::Instance().mapDict().size(), 1u);
    EXPECT_EQ(MapLoader::Instance().GetMapGrid("Level1")->BitMapHash, "nested");
}

TEST_F(MapLoaderTest, AnUnknownNameGivesNullWithAnErrorLine) {
    WriteAsset("MapData/Level1.json", MapJson("one", 1));
    MapLoader::Instance().LoadLevelMap();
    // The capture opens after the load, so it sees the lookups alone.
    LogCapture log;
    EXPECT_EQ(MapLoader::Instance().GetMapGrid("Level9"), nullptr);
    EXPECT_EQ(MapLoader::Instance().GetMapGrid(""), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "MapLoader: no map asset named 'Level9' in MapData/"), 1);
}

TEST_F(MapLoaderTest, WithoutAMapFolderNothingIsLoaded) {
    // The temporary folder has no Resources folder at all here, which must count as nothing to
    // load and not as an error.
    LogCapture log;
    MapLoader::Instance().LoadLevelMap();
    EXPECT_TRUE(MapLoader::Instance().mapDict().empty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(MapLoaderTest, ALaterLoadKeepsTheMapsLoadedBefore) {
    WriteAsset("MapData/Level1.json", MapJson("one", 1));
    MapLoader::Instance().LoadLevelMap();
    const BitmapMapGrid* map = MapLoader::Instance().GetMapGrid("Level1");
    // With the assets deleted, the second load finds no file, so whatever is still there must come
    // from the first.
    std::filesystem::remove_all(folder.Path() / "Resources");
    MapLoader::Instance().LoadLevelMap();  // loads nothing, forgets nothing
    // The address is compared, not just the content: a pointer obtained earlier stays valid across
    // a load that finds nothing.
    EXPECT_EQ(MapLoader::Instance().GetMapGrid("Level1"), map);
    EXPECT_EQ(map->BitMapHash, "one");
}
