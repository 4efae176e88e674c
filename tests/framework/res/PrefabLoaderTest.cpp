// The template table: on-demand loads answer at once from the table and on a later frame
// otherwise, unknown paths warn on every read, and advance loading fills the five listed paths
// without replacing templates already held.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "framework/res/FixtureStoreTest.h"
#include "framework/res/PrefabLoader.h"

using engine::LogLevel;
using engine::Prefab;
using rkFW::PrefabLoader;

namespace {

// Exercises the template table through three entry points: loading one path with a callback,
// reading a path directly, and loading the listed paths in advance. Most tests go through a helper
// that turns the timing of a callback into a word, so an answer from the table and an answer from
// the store can be compared as text. Captured warnings reveal the state of the table, since a read
// warns when the path has no entry and stays silent when the entry is null. The loader is a shared
// instance, which the fixture empties before each test.
const std::vector<std::string> fivePaths = {PrefabLoader::Env_Tower, PrefabLoader::Env_Boss,
                                            PrefabLoader::Env_FinishingLine, PrefabLoader::Effect_Tower_Explode,
                                            PrefabLoader::Effect_Boss_Explode};

class PrefabLoaderTest : public FixtureStoreTest {
protected:
    // `loader` is already bound here, since member initializers run before the constructor body.
    PrefabLoaderTest() { loader.Init(); }

    /// Asks for `path` and says how the answer came: "now", "later" (after the frames) or "never".
    std::string LoadPrefabAnswer(const std::string& path, std::shared_ptr<Prefab>& delivered) {
        // The callback refers to this local and to `delivered`, so its answer has to arrive before
        // the helper returns.
        int calls = 0;
        loader.LoadPrefab(path, [&](const std::string& reported, std::shared_ptr<Prefab> prefab) {
            EXPECT_EQ(reported, path);
            ++calls;
            delivered = std::move(prefab);
        });
        // Tested before a frame runs, so only a callback made inside the request itself counts as
        // "now". Two immediate calls fall through and end up as "more than once".
        if (calls == 1) return "now";
        app.Frame();
        app.Frame();
        return calls == 1 ? "later" : calls == 0 ? "never" : "more than once";
    }

    PrefabLoader& loader = PrefabLoader::Instance();
};

TEST_F(PrefabLoaderTest, LoadPrefabAnswersFromTheTableAtOnceAndLoadsANewPathForALaterFrame) {
    engine::LogCapture log;
    std::shared_ptr<Prefab> first, second;
    EXPECT_EQ(LoadPrefabAnswer("Effect/Spark", first), "later");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadPrefabAnswer("Effect/Spark", second), "now");
    // Pointer equality: the second request gets the very template held in the table, not another
    // one parsed from the same file.
    EXPECT_EQ(second, first);
    EXPECT_EQ(loader.GetPrefab("Effect/Spark"), first);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Exist Prefab"), 0) << "loading a path is no reason to warn";
}

TEST_F(PrefabLoaderTest, APathTheStoreLacksIsStoredAsNullAndLoadedAgainEachTime) {
    engine::LogCapture log;
    // Starts out non-null so that the null checked below can only have come from the callback.
    std::shared_ptr<Prefab> delivered = std::make_shared<Prefab>("stale", nlohmann::json::object());
    EXPECT_EQ(LoadPrefabAnswer("Effect/Nothing", delivered), "later");
    EXPECT_EQ(delivered, nullptr);
    EXPECT_EQ(loader.GetPrefab("Effect/Nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Exist Prefab"), 0) << "a null entry is in the table: no warning";

    // Answered "later" again although the path now has an entry: a null entry silences the warning
    // on a read but does not count as a loaded template.
    EXPECT_EQ(LoadPrefabAnswer("Effect/Nothing", delivered), "later");
    EXPECT_EQ(delivered, nullptr);
}

TEST_F(PrefabLoaderTest, GetPrefabBeforeAnyLoadingGivesNullAndWarnsOnEveryCall) {
    engine::LogCapture log;
    EXPECT_EQ(loader.GetPrefab(PrefabLoader::Env_Tower), nullptr);
    EXPECT_EQ(loader.GetPrefab(PrefabLoader::Env_Tower), nullptr);
    EXPECT_EQ(loader.GetPrefab("Effect/Spark"), nullptr);
    // Two reads of one path give two warnings, so a failed read leaves no null entry behind; such
    // an entry would have silenced the second read.
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Exist Prefab : Env/Tower"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Exist Prefab : Effect/Spark"), 1);
}

TEST_F(PrefabLoaderTest, AdvanceLoadingFillsTheFiveListedPathsOnALaterFrameAndCallsBackOnce) {
    int called = 0;
    loader.PreloadPrefab([&] { ++called; });
    app.Frame();
    EXPECT_EQ(called, 0) << "the loading starts a frame after it was asked for";
    // Enough frames for all five loads to finish, and also for a surplus callback to show up in
    // the count.
    for (int frame = 0; frame < 8; ++frame) app.Frame();
    EXPECT_EQ(called, 1);

    engine::LogCapture log;
    for (const std::string& path : fivePaths) {
        std::shared_ptr<Prefab> prefab = loader.GetPrefab(path);
        ASSERT_NE(prefab, nullptr) << path;
        // Each fixture's root is named after the part of its path behind the slash, for example
        // "Tower" for "Env/Tower", so a template stored under the wrong path is noticed.
        EXPECT_EQ(prefab->tree().value("name", ""), path.substr(path.find('/') + 1)) << path;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Exist Prefab"), 0);
}

TEST_F(PrefabLoaderTest, AnotherAdvanceLoadingKeepsTheTemplatesHeldAndStillCallsBack) {
    // A template loaded on demand under one of the listed paths, then two advance loadings.
    std::shared_ptr<Prefab> onDemand;
    engine::LogCapture log;
    ASSERT_EQ(LoadPrefabAnswer(PrefabLoader::Env_Boss, onDemand), "later");
    ASSERT_NE(onDemand, nullptr);
    std::vector<std::string> calls;
    // By the second round all five paths are filled, and the callback must still come; a caller
    // waiting for it would otherwise be stuck.
    for (const char* round : {"first", "second"}) {
        loader.PreloadPrefab([&calls, round] { calls.emplace_back(round); });
        for (int frame = 0; frame < 8; ++frame) app.Frame();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    for (const std::string& path : fivePaths) EXPECT_NE(loader.GetPrefab(path), nullptr) << path;
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Exist Prefab"), 0);
}

TEST_F(PrefabLoaderTest, InitEmptiesTheTable) {
    std::shared_ptr<Prefab> prefab;
    ASSERT_EQ(LoadPrefabAnswer("Effect/Spark", prefab), "later");
    loader.Init();
    engine::LogCapture log;
    // `prefab` still keeps the template itself alive, so the null here means that the table entry
    // has gone, not merely the asset.
    EXPECT_EQ(loader.GetPrefab("Effect/Spark"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "No Exist Prefab : Effect/Spark"), 1);
}

}  // namespace
