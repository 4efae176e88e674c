// Building a level from its map and record: grass cells where the blank lists leave grass, wall
// blocks, one bystander on a mat per blank list of at least three cells, and nothing of the last
// level left once the next one is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "config/LevelConfigDataMgr.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"
#include "game/GameComponents.h"
#include "game/play/BaseRole.h"
#include "game/play/BitmapMapGrid.h"
#include "game/play/EventDispatch.h"
#include "game/play/GrassCell2.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MapLoader.h"
#include "game/play/MowerInput.h"
#include "game/play/PlayTestSupport.h"
#include "game/play/PrefabHolder.h"
#include "support/ExpectNear.h"

using engine::Vector3;

namespace {

// The fixture assembles a playable scene in a temporary folder: storage, registered components,
// maps, two level records, config, input, prefabs and, last, the level controller. A test raises
// LevelNewGame through EventDispatch and then reads back the controller's lists of grass, walls
// and bystanders. Records, maps and the level model are reached through shared instances, so a
// test that changes a record or the stored level number calls LevelDataInit before the next
// LevelNewGame. The events run without a frame in between; a frame is stepped just where old
// objects have to disappear.
class LevelSceneMgrTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the temporary folder and the application
    // already exist when the storage paths are set and objects are created.
    LevelSceneMgrTest() {
        engine::Paths::SetPersistentDataPath(folder.File("data"));
        engine::Prefs::Open(folder.File("data/prefs.sqlite"));
        RegisterGameComponents();
        // Only the persistent path was redirected above, so the maps come from the default data
        // path and not from the temporary folder.
        MapLoader::Instance().LoadLevelMap();
        // Level 1: two bystander areas (one of three cells that are not in a line) and a short
        // blank list; level 2: no blank cells at all.
        LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
            .Id = 1, .MapRes = "Level1", .Blank = "[329|330|331][10|31|50][600|601]", .Bullet = 3, .DoorType = 0,
            .DoorWidth = 0}));
        // An empty Blank column means that grass grows on the whole map and that no bystander is
        // placed.
        LevelConfigDataMgr::AddConfig(LevelConfigData(
            LevelConfigItem{.Id = 2, .MapRes = "Level2", .Blank = "", .Bullet = 3, .DoorType = 0, .DoorWidth = 0}));

        play_test::MakeConfig();
        engine::GameObject::Create("Input")->AddComponent<MowerInput>();
        engine::GameObject* holderObject = engine::GameObject::Create("PrefabHolder");
        // The holder stays inactive while its list is filled, so the component does not become
        // active with an empty prefab list.
        holderObject->SetActive(false);
        auto* holder = holderObject->AddComponent<PrefabHolder>();
        for (const char* path : {"Prefabs/Grass_Split2", "Prefabs/Wall", "Prefabs/girl", "Prefabs/YogaMat"}) {
            holder->prefabList.push_back(engine::Resources::Load<engine::Prefab>(path));
        }
        holderObject->SetActive(true);
        // The controller comes last, after the input, config and prefabs it works with. No mower
        // is assigned to it, which the last test relies on.
        level = engine::GameObject::Create("LevelSceneMgr")->AddComponent<LevelSceneMgr>();
    }
    ~LevelSceneMgrTest() override {
        // The database has to be closed while its folder still exists: the folder member is
        // destroyed only after this body has run.
        engine::Prefs::Close();
        engine::Paths::SetPersistentDataPath("");
    }

    // The name must be that of a loaded map, because the lookup answers null for an unknown one
    // and the result is dereferenced here.
    const BitmapMapGrid& map(const char* name) { return *MapLoader::Instance().GetMapGrid(name); }

    // Declared before the application, so it is destroyed after it and outlives whatever the
    // application still holds at shutdown.
    TemporaryFolder folder;
    engine::Application app;
    LevelSceneMgr* level = nullptr;
};

}  // namespace

TEST_F(LevelSceneMgrTest, GrassGrowsOnEveryCellThatNoBlankListNames) {
    EventDispatch::LevelNewGame();
    const BitmapMapGrid& grid = map("Level1");
    // The cells of the three lists together, in ascending order because the binary search below
    // needs it. The two-cell list counts too: it is too short for a bystander but still keeps its
    // cells free of grass.
    const std::vector<int32_t> blank = {10, 31, 50, 329, 330, 331, 600, 601};
    ASSERT_EQ(level->GrassList().size(), grid.grid.size() - blank.size());
    size_t next = 0;
    // The counter walks the map's cell indices in step with the grass list and jumps over blank
    // ones: after 9 comes 11, after 328 comes 332. The list therefore has to be in index order,
    // with no gap besides the blanks.
    for (const engine::Ref<GrassCell2>& cell : level->GrassList()) {
        while (std::binary_search(blank.begin(), blank.end(), static_cast<int32_t>(next))) ++next;
        ASSERT_EQ(cell->index(), static_cast<int32_t>(next));
        EXPECT_EQ(&cell->transform().parent()->gameObject(), &level->gameObject());
        ExpectNear(cell->transform().localPosition(), grid.grid[next]);
        const float yaw = cell->transform().localEulerAngles().y;
        // The yaw must be a multiple of 90 degrees. Shifting by 0.5 before the remainder keeps
        // rounding errors on one side: 89.999 becomes 90.499 and leaves 0.499, where the unshifted
        // remainder would be 89.999.
        EXPECT_NEAR(std::fmod(yaw + 0.5f, 90.0f), 0.5f, 1e-2f) << "yaw " << yaw;
        EXPECT_EQ(cell->count(), 4);
        ++next;
    }
    EXPECT_EQ(level->GetFullPercent(), 0);
}

TEST_F(LevelSceneMgrTest, AWallBlockStandsOnEveryWallPosition) {
    EventDispatch::LevelNewGame();
    const BitmapMapGrid& grid = map("Level1");
    ASSERT_EQ(level->WallList().size(), grid.wall.size());
    for (size_t i = 0; i < grid.wall.size(); ++i) {
        // Blocks and positions are paired by index, so this also fixes the order of the wall list.
        ExpectNear(level->WallList()[i]->transform().position(), grid.wall[i]);
    }
}

TEST_F(LevelSceneMgrTest, ABystanderOnAMatStandsBetweenTheFirstAndLastCellOfEachLongBlankList) {
    EventDispatch::LevelNewGame();
    const BitmapMapGrid& grid = map("Level1");
    // Two objects, bystander and mat, for each of the two lists with three cells; the list of 600
    // and 601 adds none. This is an assertion because indices 0 to 3 are read below.
    ASSERT_EQ(level->RoleGoList().size(), 4u);
    EXPECT_EQ(level->RoleList().size(), 2u);
    // Only the first and last cell of a list count. For 10, 31 and 50 the middle is the mean of
    // cells 10 and 50, and cell 31 has no say although it is off their line.
    const Vector3 middles[] = {(grid.grid[329] + grid.grid[331]) * 0.5f, (grid.grid[10] + grid.grid[50]) * 0.5f};
    for (size_t area = 0; area < 2; ++area) {
        // Bystanders sit at even indices and their mats right after them, so the second area uses
        // entries 2 and 3.
        const engine::Transform& role = level->RoleGoList()[area * 2]->transform();
        const engine::Transform& mat = level->RoleGoList()[area * 2 + 1]->transform();
        // A bystander is not a child of the level object, so destroying the level's children alone
        // would leave it in the scene.
        EXPECT_EQ(role.parent(), nullptr);
        ExpectNear(role.position(), {middles[area].x, 0.31f, middles[area].z});
        ExpectNear(role.forward(), {0, 0, -1});
        // The mat lies 0.3 below the bystander's position and 0.4 further toward +z, behind a
        // figure that faces -z.
        ExpectNear(mat.position(), {middles[area].x, 0.01f, middles[area].z + 0.4f});
        EXPECT_NE(role.gameObject().GetComponent<BaseRole>(), nullptr);
    }
}

TEST_F(LevelSceneMgrTest, ABlankListNamingACellOutsideTheMapIsLoggedWithItsLevelAndPlacesNoBystander) {
    // Level 1's map has 640 cells, 0 to 639. Only the last list lies wholly on the map; the
    // negative cells never get past the table, which leaves the first list too short for a
    // bystander and the second empty.
    engine::LogCapture log;
    // The log capture is already open, so lines written while the record is parsed are caught too.
    // The record reuses Id 1 and takes the place of the fixture's. Without the negative entries
    // its lists still name seven cells of the map: 2, 3, 638, 639, 329, 330 and 331.
    LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
        .Id = 1, .MapRes = "Level1", .Blank = "[-1|2|3][-9|-8|-7][638|639|640][329|330|331]", .Bullet = 3,
        .DoorType = 0, .DoorWidth = 0}));
    // The model has to take in the new record before the level is built from it.
    LevelModel::Instance().LevelDataInit();
    EventDispatch::LevelNewGame();

    // The four rejected entries come from two different lists but share a single warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "column Blank: not a cell index (a whole number, 0 or more), left "
                                                   "out: \"-1\", \"-9\", \"-8\", \"-7\""),
              1);
    // Comparing the whole list of errors proves that there is just one. Cells 638 and 639 are
    // valid, yet the single bad index 640 costs that list its bystander.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"LevelSceneMgr: a blank list of level 1 names cell 640, outside the 640 "
                                       "cells of map \"Level1\"; no bystander stands there"});
    ASSERT_EQ(level->RoleList().size(), 1u);
    ASSERT_EQ(level->RoleGoList().size(), 2u);
    const BitmapMapGrid& grid = map("Level1");
    const Vector3 middle = (grid.grid[329] + grid.grid[331]) * 0.5f;
    ExpectNear(level->RoleGoList()[0]->transform().position(), {middle.x, 0.31f, middle.z});
    // The cells of every list still go without grass.
    EXPECT_EQ(level->GrassList().size(), grid.grid.size() - 7);
}

TEST_F(LevelSceneMgrTest, BuildingTheNextLevelLeavesNothingOfTheLastOne) {
    EventDispatch::LevelNewGame();
    // A Ref turns false once its object is destroyed, so the old objects can be tested after they
    // are gone; plain pointers would dangle.
    std::vector<engine::Ref<engine::GameObject>> previous;
    for (const auto& cell : level->GrassList()) previous.emplace_back(&cell->gameObject());
    for (const auto& wall : level->WallList()) previous.push_back(wall);
    for (const auto& role : level->RoleGoList()) previous.push_back(role);
    // Without this check an empty collection would let the none_of test below pass without proving
    // anything.
    ASSERT_FALSE(previous.empty());

    // The stored number selects the level, LevelDataInit reads it into the model, and only then
    // does the new-game event build from it.
    engine::Prefs::SetInt("Level_Index_Key", 2);
    LevelModel::Instance().LevelDataInit();
    EventDispatch::LevelNewGame();
    // The old objects are checked after a full frame, which leaves room for destruction that takes
    // effect during the frame.
    app.Frame();
    EXPECT_TRUE(std::none_of(previous.begin(), previous.end(), [](const auto& object) { return bool(object); }));
    EXPECT_EQ(level->GrassList().size(), map("Level2").grid.size());
    EXPECT_EQ(level->WallList().size(), map("Level2").wall.size());
    EXPECT_TRUE(level->RoleGoList().empty());
    EXPECT_TRUE(level->RoleList().empty());
    // The child count finds old objects that were dropped from the lists but still hang under the
    // level object. It also shows that walls, like grass, are its children.
    EXPECT_EQ(level->transform().childCount(), static_cast<int>(map("Level2").grid.size() + map("Level2").wall.size()));
}

TEST_F(LevelSceneMgrTest, ALevelWhoseMapIsMissingBuildsNothing) {
    // The fixture's records are removed first, so the only record left is the one whose map does
    // not exist.
    LevelConfigDataMgr::Clear();
    LevelConfigDataMgr::AddConfig(LevelConfigData(
        LevelConfigItem{.Id = 1, .MapRes = "NoSuchMap", .Blank = "", .Bullet = 3, .DoorType = 0, .DoorWidth = 0}));
    engine::LogCapture log;
    LevelModel::Instance().LevelDataInit();
    EventDispatch::LevelNewGame();
    // Play is requested as well, to show that a level that was not built does not switch the
    // aiming input on.
    EventDispatch::LevelGamePlay();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Level data missing: no map \"NoSuchMap\" for level 1"), 1);
    // Further errors are allowed as long as they name the missing map, so a follow-up failure that
    // hides the cause is caught.
    for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
        EXPECT_NE(line.find("NoSuchMap"), std::string::npos) << "an error that does not name the missing map: " << line;
    }
    EXPECT_TRUE(level->GrassList().empty());
    EXPECT_TRUE(level->WallList().empty());
    EXPECT_FALSE(engine::GameObject::Find("Input")->GetComponent<MowerInput>()->isInput);
}

// A controller whose scene data names no mower (say, a second one left in the scene) says so when
// play should start, and ignores the shared aiming input instead of firing a shot with no mower.
TEST_F(LevelSceneMgrTest, AControllerWithoutItsMowerSaysSoAndIgnoresTheAimingInput) {
    // The level is built before the capture opens, so the line count below covers nothing but the
    // start of play.
    EventDispatch::LevelNewGame();
    engine::LogCapture log;
    EventDispatch::LevelGamePlay();
    EXPECT_EQ(log.Count(engine::LogLevel::Error,
                        "LevelSceneMgr on 'LevelSceneMgr': its field mowerItem names no MowerItem; the level cannot be "
                        "played"),
              1);
    // No other line of any level may accompany the error.
    EXPECT_EQ(log.Lines().size(), 1u);
    MowerInput* input = engine::GameObject::Find("Input")->GetComponent<MowerInput>();
    // The event is raised directly, in place of a real drag, to reach any listener the controller
    // might have left on the shared input.
    input->OnEndRotate.Invoke();
    EXPECT_TRUE(level->MowerHashList().empty());
    EXPECT_EQ(LevelModel::Instance().bullet(), 0) << "no shot was counted";
}
