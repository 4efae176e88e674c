// The level model: level numbers mapped onto the table, the stored level number, shots, the
// drawn target, start, replay, failure and win reports, and levels whose data are missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "config/LevelConfigDataMgr.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/ForeignLock.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"
#include "framework/core/EventManager.h"
#include "game/play/LevelModel.h"
#include "game/play/MapLoader.h"
#include "game/play/PlayTestSupport.h"
#include "services/EventLog.h"

using engine::LogCapture;
using engine::LogLevel;

namespace {

// Takes the LevelModel singleton through loading, starting, shooting and the end of a level, and
// checks its state against the preferences store, the log and the analytics events. The fixture
// gives each test its own folder and store, the maps, three level records and a config before the
// body runs. LevelDataInit takes up the stored level number with its record and map, so a test
// that changes the store or the records calls it afterwards. LevelStart then sets the shots and
// the target, and LevelFailed or LevelFinish ends the level.
struct LevelIdCase {
    int32_t index;
    int32_t id;
};

class LevelModelTest : public ::testing::Test {
protected:
    LevelModelTest() {
        engine::Paths::SetPersistentDataPath(folder.File("data"));
        engine::Prefs::Open(folder.File("data/prefs.sqlite"));
        MapLoader::Instance().LoadLevelMap();
        // Three records are few enough for a small level number to pass the end of the table:
        // level 5 plays record 2.
        play_test::RegisterLevels(3);
        config = play_test::MakeConfig();
        // The two limits between which LevelStart draws its target; the test of LevelStart checks
        // against the same numbers.
        config->LevelPassMin = 0.4f;
        config->LevelPassMax = 0.7f;
    }
    ~LevelModelTest() override {
        // The store is closed while its folder still exists: members are destroyed only after this
        // body has run.
        engine::Prefs::Close();
        engine::Paths::SetPersistentDataPath("");
    }

    LevelModel& model() { return LevelModel::Instance(); }

    /// The game-analytics events so far as "<event> <level_id>".
    static std::vector<std::string> LevelEvents() {
        std::vector<std::string> events;
        for (const auto& line : services::EventLog::Read()) {
            // The event log holds lines of several services, so the others are passed over before
            // their parameters are read.
            if (line["service"] != "game_analytics") continue;
            const auto& parameters = line["parameters"];
            events.push_back(parameters["eventId"].get<std::string>() + " " +
                             parameters["customFields"]["level_id"].get<std::string>());
        }
        return events;
    }

    // Declared before the application and so destroyed after it: the folder is still there while
    // the application shuts down.
    TemporaryFolder folder;
    engine::Application app;
    SimpleConfig* config = nullptr;
};

}  // namespace

TEST_F(LevelModelTest, GetRealLevelIdStartsTheTableAgainAfterItsLastLevel) {
    play_test::RegisterLevels(30);
    // The last level of each round is the edge: 30 and 60 must give 30, where a plain remainder
    // would give 0, and 31 and 61 begin again at 1.
    const LevelIdCase cases[] = {{1, 1}, {29, 29}, {30, 30}, {31, 1}, {59, 29}, {60, 30}, {61, 1}};
    for (const LevelIdCase& testCase : cases) {
        EXPECT_EQ(LevelModel::GetRealLevelId(testCase.index), testCase.id) << "level " << testCase.index;
    }
}

TEST_F(LevelModelTest, GetRealLevelIdOfAnEmptyTableIsLoggedAndZero) {
    LevelConfigDataMgr::Clear();
    LogCapture log;
    // Ids begin at 1, so 0 can't be mistaken for a level.
    EXPECT_EQ(LevelModel::GetRealLevelId(7), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "GetRealLevelId: there are no level records: the level table is loaded "
                                         "by the boot scene, which has not run (start from the boot scene)"),
              1);
}

TEST_F(LevelModelTest, AFreshPlayerPlaysLevelOneWithNoDiamonds) {
    // This body does not call LevelDataInit: the model must have its level ready when it is first
    // asked.
    EXPECT_EQ(model().LevelIndex(), 1);
    EXPECT_EQ(model().diamond(), 0);
    ASSERT_NE(model().CurLevelConfig(), nullptr);
    EXPECT_EQ(model().CurLevelConfig()->id(), 1);
    EXPECT_EQ(model().CurrMapGrid(), MapLoader::Instance().GetMapGrid("Level1"));
}

TEST_F(LevelModelTest, TheStoredLevelNumberAndDiamondsAreRead) {
    engine::Prefs::SetInt("Level_Index_Key", 5);
    engine::Prefs::SetInt("Level_Diamond_Key", 12);
    model().LevelDataInit();
    EXPECT_EQ(model().LevelIndex(), 5);
    EXPECT_EQ(model().diamond(), 12);
    // Only the record wraps round: level 5 of a table of three plays record 2, while LevelIndex
    // stays 5.
    EXPECT_EQ(model().CurLevelConfig()->id(), 2);
}

TEST_F(LevelModelTest, AStoredLevelNumberBelowOneIsReportedAndPlayedAndStoredAsLevelOne) {
    struct StoredCase {
        int32_t stored;
        int32_t played;
    };
    // Both ends of the integer range and both sides of the limit at 1. The largest number is kept,
    // as it is a valid level: with three records it plays record 1, since 2147483646 is a multiple
    // of 3.
    const StoredCase cases[] = {{std::numeric_limits<int32_t>::min(), 1}, {-5, 1}, {0, 1}, {1, 1}, {3, 3},
                                {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()}};
    for (const StoredCase& testCase : cases) {
        SCOPED_TRACE(testCase.stored);
        engine::Prefs::SetInt("Level_Index_Key", testCase.stored);
        LogCapture log;
        model().LevelDataInit();
        // The first call has already replaced a number below 1 in the store, so the second reads a
        // valid one and the warning is not repeated.
        model().LevelDataInit();
        EXPECT_EQ(model().LevelIndex(), testCase.played);
        EXPECT_EQ(engine::Prefs::GetInt("Level_Index_Key", 0), testCase.played);
        EXPECT_NE(model().CurLevelConfig(), nullptr);
        const std::string warning =
            "the stored level number " + std::to_string(testCase.stored) + " is below 1; play goes on from level 1";
        EXPECT_EQ(log.Count(LogLevel::Warning, warning), testCase.stored < 1 ? 1 : 0);
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    }
}

TEST_F(LevelModelTest, WinningAtTheHighestLevelNumberKeepsItWithAWarning) {
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    engine::Prefs::SetInt("Level_Index_Key", highest);
    model().LevelDataInit();
    model().LevelStart();
    LogCapture log;
    // One more than the highest number would overflow the 32-bit integer, so the win leaves the
    // number as it is.
    model().LevelFinish();
    EXPECT_EQ(model().LevelIndex(), highest);
    EXPECT_EQ(engine::Prefs::GetInt("Level_Index_Key", 0), highest);
    EXPECT_EQ(log.Count(LogLevel::Warning, "LevelFinish: level 2147483647 is the highest level number there is"), 1);
    // The number that was kept must still load a record.
    model().LevelDataInit();
    EXPECT_NE(model().CurLevelConfig(), nullptr);
}

TEST_F(LevelModelTest, ARebuiltLevelRegistryLeavesTheCurrentRecordAsItWasUntilTheNextLevelDataInit) {
    // A second table load rebuilds the registry: every record the model could have pointed at goes.
    play_test::RegisterLevels(3, "Level1", "[5|6]", 3);
    model().LevelDataInit();
    // Map, blank cells and shots all differ from the first table, so each value below tells which
    // record the model is using.
    play_test::RegisterLevels(3, "Level2", "[9]", 2);
    const LevelConfigData* kept = model().CurLevelConfig();
    ASSERT_NE(kept, nullptr);
    // Reads through the pointer after the registry was rebuilt: the current record must not live
    // in storage that the rebuild frees.
    EXPECT_EQ(kept->mapRes(), "Level1");
    EXPECT_EQ(kept->GetBlankList(), (std::vector<int32_t>{5, 6}));
    model().LevelStart();
    // The start still takes its shots from the old record, 3 and not 2, so a level in play keeps
    // to one set of data.
    EXPECT_EQ(model().bullet(), 3);

    model().LevelDataInit();
    ASSERT_NE(model().CurLevelConfig(), nullptr);
    EXPECT_EQ(model().CurLevelConfig()->mapRes(), "Level2");
    EXPECT_EQ(model().CurrMapGrid(), MapLoader::Instance().GetMapGrid("Level2"));
    model().LevelStart();
    EXPECT_EQ(model().bullet(), 2);
}

// Another program locking the store while a level loads must not send the player back: the level
// number read then is the stored one, and the win after the lock is saved on top of it (the level
// used to read as 1 under the lock, and the next win stored 2 over a committed 8).
TEST_F(LevelModelTest, ALockOnTheStoreWhileALevelLoadsNeverSendsThePlayerBack) {
    engine::Prefs::SetInt("Level_Index_Key", 8);
    {
        // The lock is held only inside this block: loading happens under it, the win after it is
        // gone.
        ForeignLock lock(engine::Prefs::Path());
        model().LevelDataInit();
    }
    EXPECT_EQ(model().LevelIndex(), 8);
    model().LevelStart();
    model().LevelFinish();
    // Closing and opening the store again makes sure that the 9 comes from what was saved.
    engine::Prefs::Close();
    engine::Prefs::Open(folder.File("data/prefs.sqlite"));
    EXPECT_EQ(engine::Prefs::GetInt("Level_Index_Key", 1), 9);
}

TEST_F(LevelModelTest, WinningAdvancesTheStoredLevelByOneAndLosingKeepsIt) {
    model().LevelStart();
    model().LevelFailed();
    // A player who has never won has no stored number, and the default of 1 stands in for it.
    // After the win the default is 0, so the 2 must have been stored.
    EXPECT_EQ(engine::Prefs::GetInt("Level_Index_Key", 1), 1);
    EXPECT_EQ(model().LevelIndex(), 1);
    model().LevelFinish();
    EXPECT_EQ(engine::Prefs::GetInt("Level_Index_Key", 0), 2);
    EXPECT_EQ(model().LevelIndex(), 2);
    // The win also clears the memory of the failure; 0 stands for no failed level.
    EXPECT_FALSE(model().isFailLevel());
    EXPECT_EQ(model().FailLevelId(), 0);
}

TEST_F(LevelModelTest, AStartAfterLosingTheSameLevelIsAReplay) {
    model().LevelStart();
    model().LevelFailed();
    EXPECT_TRUE(model().isFailLevel());
    EXPECT_EQ(model().FailLevelId(), 1);
    // The failed level must outlive this reload, because the start after it is reported as a
    // replay by comparing the two levels.
    model().LevelDataInit();
    model().LevelStart();
    model().LevelFinish();
    model().LevelDataInit();
    model().LevelStart();
    // The win adds no game-analytics line here, and as it clears the failure the last start is a
    // plain one for level 2.
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_start 1", "level_fail 1", "level_replay 1",
                                                        "level_start 2"}));
}

TEST_F(LevelModelTest, AStartOfAnotherLevelThanTheFailedOneIsAStart) {
    model().LevelStart();
    model().LevelFailed();
    // The failure of level 1 is still remembered, but the level started is now 2, so it is no
    // replay.
    engine::Prefs::SetInt("Level_Index_Key", 2);
    model().LevelDataInit();
    model().LevelStart();
    EXPECT_EQ(LevelEvents(), (std::vector<std::string>{"level_start 1", "level_fail 1", "level_start 2"}));
}

TEST_F(LevelModelTest, LevelStartResetsShotsAndProgressAndDrawsATargetInRangeEachTime) {
    std::vector<float> targets;
    for (int start = 0; start < 20; ++start) {
        // Progress and shots are changed before each start; otherwise the checks could not tell a
        // reset from values never touched.
        model().SetLevelProgress(0.3f);
        model().Shot();
        model().LevelStart();
        EXPECT_EQ(model().bullet(), 3);
        EXPECT_EQ(model().LevelProgress(), 0);
        EXPECT_GE(model().LevelTarget(), 0.4f);
        EXPECT_LE(model().LevelTarget(), 0.7f);
        targets.push_back(model().LevelTarget());
    }
    std::sort(targets.begin(), targets.end());
    // Sorting puts equal targets side by side, as std::unique needs, and the difference is then
    // the number of distinct ones. More than 10 of 20 leaves room for chance repeats but fails a
    // target that is drawn once and kept.
    EXPECT_GT(std::unique(targets.begin(), targets.end()) - targets.begin(), 10);
}

TEST_F(LevelModelTest, AShotIsAnnouncedAfterTheShotCountWentDown) {
    model().LevelStart();
    std::vector<int32_t> seen;
    // The handler reads the model during the event, so it records the count that a listener sees:
    // 2 after the first of three shots, not 3.
    const rkFW::EventManager::Handler record = [&seen] { seen.push_back(LevelModel::Instance().bullet()); };
    rkFW::EventManager::Instance().RegisterEvent("LevelShotStartEvent", record);
    model().Shot();
    model().Shot();
    // The handler holds a reference to the local vector, so it must be gone before the test
    // returns.
    rkFW::EventManager::Instance().RemoveEvent("LevelShotStartEvent", record);
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 1}));
}

TEST_F(LevelModelTest, AMissingLevelRecordIsLoggedOnceWithTheLevel) {
    // Two records with ids 1 and 3: level 2 is within the count of two and so stays id 2, which
    // has no record.
    LevelConfigDataMgr::Clear();
    LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{.Id = 1, .MapRes = "Level1", .Blank = "", .Bullet = 3,
                                                                  .DoorType = 0, .DoorWidth = 0}));
    LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{.Id = 3, .MapRes = "Level1", .Blank = "", .Bullet = 3,
                                                                  .DoorType = 0, .DoorWidth = 0}));
    engine::Prefs::SetInt("Level_Index_Key", 2);
    LogCapture log;
    model().LevelDataInit();
    // Loading the same level again must not repeat the error.
    model().LevelDataInit();
    EXPECT_EQ(model().CurLevelConfig(), nullptr);
    EXPECT_EQ(model().CurrMapGrid(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "no level record for level 2 (level id 2)"), 1);
    // Starting without a record must not fail; it leaves the level with no shots.
    model().LevelStart();
    EXPECT_EQ(model().bullet(), 0);
}

TEST_F(LevelModelTest, AMapNameWithoutAMapIsLoggedOnceWithTheLevelAndTheName) {
    play_test::RegisterLevels(1, "NoSuchMap");
    LogCapture log;
    model().LevelDataInit();
    model().LevelDataInit();
    // The record itself is found, so only the map is null, and callers have to check the two
    // separately.
    ASSERT_NE(model().CurLevelConfig(), nullptr);
    EXPECT_EQ(model().CurrMapGrid(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "no map \"NoSuchMap\" for level 1"), 1);
}
