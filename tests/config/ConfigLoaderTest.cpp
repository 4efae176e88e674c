// The loader's registration table and what it does with the outcome of each table read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/ConfigLoader.h"
#include "config/DataInitTab.h"
#include "config/LanguageConfigMgr.h"
#include "config/LevelConfigMgr.h"
#include "config/PlatformPathUtils.h"
#include "config/support/TestTables.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

using engine::LogCapture;
using engine::LogLevel;

// Follows table bytes from a read to the manager that serves them. The registration list pairs
// each table name with an init function, HandleTableRead uses that pairing for one finished read,
// and LoadAllConfig does the reads as a coroutine and then calls back. The managers keep their
// data between calls and tests, so the tests that look for a change, or for none, first load known
// contents. The coroutine tests also need an application, whose frames they run by hand.
TEST(DataInitTab, RegistersTheLevelTableThenTheLanguageTable) {
    const auto& table = DataInitTab::dataInitFuncTab();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].first, "LevelConfig");
    ASSERT_TRUE(table[0].second);
    table[0].second(TestTables::LevelBytes({TestTables::Level(4)}));
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"4"});
    EXPECT_EQ(table[1].first, "Language");
    ASSERT_TRUE(table[1].second);
    table[1].second(TestTables::LanguageBytes({{"win_next", "下一关", "Next", "次へ"}}));
    ASSERT_NE(LanguageConfigMgr::GetData().GetColume("win_next"), nullptr);
    EXPECT_EQ(LanguageConfigMgr::GetData().GetColume("win_next")->Japanese, "次へ");
}

TEST(ConfigLoader, SuccessfulReadGoesToTheTablesInitFunction) {
    // Emptied first, so the keys 1 and 2 below can only come from this read.
    LevelConfigMgr::InitData(TestTables::LevelBytes({}));
    LogCapture log;
    ConfigLoader::HandleTableRead("LevelConfig", "",
                                  TestTables::LevelBytes({TestTables::Level(1), TestTables::Level(2)}));
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ConfigLoader, FailedReadIsLoggedWithTheAddressAndSkipsTheTable) {
    // Level 3 is stored and level 8 arrives with the failed read; a key list that still reads 3
    // shows that bytes handed over beside an error are not used.
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(3)}));
    LogCapture log;
    ConfigLoader::HandleTableRead("LevelConfig", "Couldn't read a file:// file",
                                  TestTables::LevelBytes({TestTables::Level(8)}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"LoadAllConfig Error @ " +
                                       PlatformPathUtils::GetStreamingFilePath("Config/LevelConfig.bytes") +
                                       " : Couldn't read a file:// file"});
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"3"});
}

TEST(ConfigLoader, ReadOfAnUnregisteredTableIsLoggedAndIgnored) {
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(3)}));
    LogCapture log;
    // The error text is empty here, so the name alone stops the read: names are matched by case,
    // and levelconfig is not LevelConfig.
    ConfigLoader::HandleTableRead("levelconfig", "", TestTables::LevelBytes({TestTables::Level(8)}));
    EXPECT_EQ(log.Count(LogLevel::Error, "no table is registered under the name levelconfig"), 1);
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"3"});
}

namespace {

// Starts the boot's table loading the way the boot driver does: as a routine on a scene component.
class BootDriver : public engine::Behaviour {
public:
    std::vector<std::string> steps;
    void Begin() {
        // The callback holds this, so the component must stay alive until loading is done. The
        // frame number it notes shows when that was.
        auto done = [this] { steps.push_back("loaded@" + std::to_string(engine::Time::frameCount())); };
        StartCoroutine(ConfigLoader::LoadAllConfig(done));
    }
};

class LoadAllConfigTest : public ::testing::Test {
protected:
    // The data path is shared by the whole process, so it is reset after each test, even one that
    // an assertion ended early; otherwise the temporary folder would carry over into later tests.
    void TearDown() override { engine::Paths::SetDataPath(""); }
    engine::Application app;
    // Members are initialised in the order they are declared, so the application above exists
    // before this object is created. Keep that order.
    BootDriver* driver = engine::GameObject::Create("GameStart")->AddComponent<BootDriver>();
};

TEST_F(LoadAllConfigTest, ReadsTheLevelTableFromTheStreamingPathThenCallsBack) {
    LevelConfigMgr::InitData(TestTables::LevelBytes({}));
    LogCapture log;
    driver->Begin();
    EXPECT_TRUE(driver->steps.empty());  // the read completes on a later frame, never at once
    // The limit of ten frames turns a load that never finishes into a failure of the next
    // assertion instead of a hang.
    for (int frame = 0; frame < 10 && driver->steps.empty(); ++frame) app.Frame();
    ASSERT_EQ(driver->steps.size(), 1u);
    EXPECT_NE(driver->steps[0], "loaded@0");
    EXPECT_FALSE(LevelConfigMgr::GetData().GetKeyList().empty());  // the init ran before the callback
    EXPECT_FALSE(LanguageConfigMgr::GetData().GetKeyList().empty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // Five more frames would show a callback that ran a second time.
    app.RunFrames(5);
    EXPECT_EQ(driver->steps.size(), 1u);
}

TEST_F(LoadAllConfigTest, AMissingFileIsLoggedAndLoadingStillCompletes) {
    TemporaryFolder empty;
    // With the data path on an empty folder, no table file can be found.
    engine::Paths::SetDataPath(empty.Path().string());
    LevelConfigMgr::InitData(TestTables::LevelBytes({TestTables::Level(3)}));
    LogCapture log;
    driver->Begin();
    for (int frame = 0; frame < 10 && driver->steps.empty(); ++frame) app.Frame();
    EXPECT_EQ(driver->steps.size(), 1u);
    // The folder has no Language file either, so this counts the level table's own message instead
    // of comparing the whole error list.
    EXPECT_EQ(log.Count(LogLevel::Error, "LoadAllConfig Error @ " +
                                             PlatformPathUtils::GetStreamingFilePath("Config/LevelConfig.bytes") + " : "),
              1);
    // The table that could not be read keeps its earlier contents, while the callback still comes.
    EXPECT_EQ(LevelConfigMgr::GetData().GetKeyList(), std::vector<std::string>{"3"});
}

}  // namespace
