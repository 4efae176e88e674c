// The shipped level data: every level of the generated level table names a generated map asset
// that is up to date with its bitmap, and its blank cells fall where the level controller can use
// them: bystander groups on one row clear of walls, and the split door's way free.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "config/ConfigDataInit.h"
#include "config/LevelConfigData.h"
#include "config/LevelConfigDataMgr.h"
#include "config/LevelConfigMgr.h"
#include "engine/assets/TextFile.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "game/play/MapLoader.h"
#include "mapgen/MapBitmap.h"

namespace fs = std::filesystem;
using engine::Vector3;

namespace {

/// Where the scene places the split door across the lawn.
constexpr float doorRowZ = 2;

// Loads the built level table and the maps once for each test, then lets the tests compare table,
// maps and bitmaps with each other. The constructor hands the table's bytes to LevelConfigMgr
// first, then runs InitConfigData, then loads the maps.
class LevelMapsTest : public ::testing::Test {
protected:
    LevelMapsTest() {
        // Opened before the loading starts, so an error logged by one of its steps fails the test.
        engine::LogCapture log;
        const std::string tablePath = engine::Paths::StreamingAssetsPath() + "/Config/LevelConfig.bytes";
        const std::optional<std::string> table = engine::TextFile::Read(tablePath).bytes;
        EXPECT_TRUE(table.has_value()) << "the build generates " << tablePath;
        // The EXPECT above does not leave the constructor, so the missing table has to be stepped
        // over here.
        if (table) {
            // The span only views the bytes of the local string, which lives until the constructor
            // ends and so through the two calls below as well.
            LevelConfigMgr::InitData(std::span(reinterpret_cast<const std::uint8_t*>(table->data()), table->size()));
        }
        ConfigDataInit::InitConfigData();
        MapLoader::Instance().LoadLevelMap();
        EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    }

    std::vector<const LevelConfigData*> Levels() const {
        std::vector<const LevelConfigData*> levels;
        // Ids are taken to run from 1 to the count without gaps; the test of the blank cells
        // asserts that no entry is null.
        for (int32_t id = 1; id <= LevelConfigDataMgr::Count(); ++id) levels.push_back(LevelConfigDataMgr::GetLevelConfig(id));
        return levels;
    }

    engine::Application app;
};

// Goes from a half the distance towards b: from x = -2 to x = 0 the distance is 2, so the result
// is x = -1.
Vector3 Midpoint(Vector3 a, Vector3 b) { return a + (b - a).normalized() * (Vector3::Distance(a, b) * 0.5f); }

}  // namespace

TEST_F(LevelMapsTest, EveryGeneratedMapIsUpToDateWithItsBitmap) {
    const fs::path sources = fs::path(LAWNSHOT_SOURCE_DIR) / "assets" / "source" / "maps";
    int bitmaps = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(sources)) {
        if (entry.path().extension() != ".txt") continue;
        ++bitmaps;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::ostringstream errors;
        std::optional<MapBitmap> bitmap =
            MapBitmap::Parse(*engine::TextFile::Read(entry.path().string()).bytes, entry.path().string(), errors);
        ASSERT_TRUE(bitmap.has_value()) << errors.str();
        const BitmapMapGrid* map = MapLoader::Instance().GetMapGrid(name);
        ASSERT_NE(map, nullptr) << "the build generates MapData/" << name << ".json";
        // The asset carries the hash of the bitmap it was made from, so a bitmap edited without a
        // new build shows up here.
        EXPECT_EQ(map->BitMapHash, bitmap->Hash()) << "the generated asset is stale";
        EXPECT_EQ(map->grid.size(), bitmap->Grass().size());
        EXPECT_EQ(map->wall.size(), bitmap->Walls().size());
    }
    // Each bitmap has its map by now, so equal counts mean that no loaded map lacks a bitmap.
    EXPECT_EQ(static_cast<size_t>(bitmaps), MapLoader::Instance().mapDict().size());
}

TEST_F(LevelMapsTest, EveryLevelNamesAMapWhoseBlankCellsLieInsideIt) {
    ASSERT_EQ(LevelConfigDataMgr::Count(), 30);
    for (const LevelConfigData* level : Levels()) {
        ASSERT_NE(level, nullptr) << "level ids run from 1 to the number of levels";
        SCOPED_TRACE(level->mapRes());
        const BitmapMapGrid* map = MapLoader::Instance().GetMapGrid(level->mapRes());
        ASSERT_NE(map, nullptr);
        for (int32_t cell : level->GetBlankList()) {
            EXPECT_GE(cell, 0);
            // Blank cells are indices into the grid, so the last valid one is its size less 1.
            EXPECT_LT(cell, static_cast<int32_t>(map->grid.size()));
        }
    }
}

TEST_F(LevelMapsTest, BystanderGroupsLieOnOneGrassRowClearOfWalls) {
    for (const LevelConfigData* level : Levels()) {
        SCOPED_TRACE(level->mapRes());
        const BitmapMapGrid& map = *MapLoader::Instance().GetMapGrid(level->mapRes());
        int bystanders = 0;
        for (const std::vector<int32_t>& group : level->blankList()) {
            // Only groups of three or more cells count as bystanders; shorter ones are plain gaps
            // in the grass.
            if (group.size() < 3) continue;
            ++bystanders;
            for (size_t i = 1; i < group.size(); ++i) {
                EXPECT_EQ(group[i], group[i - 1] + 1) << "a bystander's cells are neighbours";
                // Consecutive numbers can run on from the end of one row to the start of the next,
                // so the row is compared too.
                EXPECT_EQ(map.grid[group[i]].z, map.grid[group[0]].z) << "on one row";
            }
            const Vector3 middle = Midpoint(map.grid[group.front()], map.grid[group.back()]);
            for (const Vector3& wall : map.wall) {
                // The height is set to 0 to measure along the ground. A wall 1.5 from the middle
                // fails, one exactly 2 away passes.
                EXPECT_GE(Vector3::Distance(wall, {middle.x, 0, middle.z}), 2.0f) << "bystander at " << middle;
            }
            EXPECT_GE(middle.z, -12.0f) << "not at the mower's feet";
        }
        EXPECT_GE(bystanders, 1) << "a level without bystanders is lost at its first shot";
    }
}

TEST_F(LevelMapsTest, LevelsWithASplitDoorKeepItsRowAndTheRowsBesideItFree) {
    int doorLevels = 0;
    for (const LevelConfigData* level : Levels()) {
        if (!level->HasSplitDoor()) continue;
        ++doorLevels;
        SCOPED_TRACE(level->mapRes());
        const BitmapMapGrid& map = *MapLoader::Instance().GetMapGrid(level->mapRes());
        // Half the door's width and 1.5 more on each side: a width of 3 gives 3, so a wall at x =
        // 2.5 is in the way and one at 3.5 is not.
        const float gateReach = level->doorWitdh() / 2 + 1.5f;
        for (const Vector3& wall : map.wall) {
            EXPECT_FALSE(std::abs(wall.x) < gateReach && wall.z == doorRowZ) << "a wall in the gate's way at " << wall;
        }
        for (int32_t cell : level->GetBlankList()) {
            // With rows 1 apart this rules out z = 1, 2 and 3; the nearest rows allowed are 0 and
            // 4.
            EXPECT_GT(std::abs(map.grid[cell].z - doorRowZ), 1.0f) << "blank cell " << cell << " beside the door";
        }
    }
    // A fixed number, so adding or removing a door level in the table means changing it here too.
    EXPECT_EQ(doorLevels, 13);
}
