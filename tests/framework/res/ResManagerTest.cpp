// The resource manager over the packaged store: every completion on a later frame, with the asset
// or null, batch results index by index, sprites into images, the development loader's checks
// and the two address routines.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIComponents.h"
#include "framework/core/CoroutineTool.h"
#include "framework/core/HeadlessAppTest.h"
#include "framework/res/EditorLoader.h"
#include "framework/res/ResManager.h"

using engine::ui::Sprite;
using rkFW::Res::EResType;
using rkFW::Res::ResManager;

namespace {

// Sends requests to the resource manager, lets frames pass and compares what the callbacks
// recorded. Most tests check that nothing has been reported before the first frame or count the
// calls afterwards, so a callback that comes too early, twice or not at all is caught. Results are
// turned into short texts of name and sprite width, which lets order, index and missing assets be
// compared in a single step. The callbacks write into locals of the test, so each test runs its
// frames before those locals go out of scope. The last two tests leave the manager's load calls
// aside and use the development loader and the coroutine-based address requests.
class ResManagerTest : public HeadlessAppTest {
protected:
    ResManagerTest() { engine::RegisterUiComponents(); }

    // Gives "path 96" for a sprite 96 wide and "path none" for null, so a wrong asset and an
    // absent one read differently in a failure message.
    static std::string Describe(const std::string& name, const std::shared_ptr<Sprite>& sprite) {
        return name + (sprite ? " " + std::to_string(static_cast<int>(sprite->rect().width)) : " none");
    }
};

TEST_F(ResManagerTest, EachLoadIsReportedOnALaterFrameWithTheAssetOrNull) {
    std::vector<std::string> reports;
    ResManager::Loaded<Sprite> record = [&](const std::string& name, std::shared_ptr<Sprite> sprite) {
        reports.push_back(Describe(name, sprite));
    };
    ResManager& manager = ResManager::Instance();
    manager.LoadAsset<Sprite>("UI/Demo/Images/badge", EResType::UIImage, record);
    manager.LoadAsset<Sprite>("UI/Demo/Images/missing", EResType::UIImage, record);
    // This path does exist in the store, but it holds a panel prefab; asking for it as a sprite
    // must give null and not a wrongly typed asset.
    manager.LoadAsset<Sprite>("UI/Demo/DemoPanel", EResType::UIImage, record);
    // Same path as the first request under another resource type: it gets a report of its own and
    // is not merged with the earlier one.
    manager.LoadAsset<Sprite>("UI/Demo/Images/badge", EResType::Icon, record);
    EXPECT_TRUE(reports.empty()) << "never reported within the requesting call";

    app.Frame();
    app.Frame();
    // The order matters as well: reports come in the order of the requests, with the failed ones
    // keeping their place.
    EXPECT_EQ(reports, (std::vector<std::string>{"UI/Demo/Images/badge 96", "UI/Demo/Images/missing none",
                                                 "UI/Demo/DemoPanel none", "UI/Demo/Images/badge 96"}))
        << "a path holding another kind of asset gives null; two loads of one path each report";
}

TEST_F(ResManagerTest, ABatchKeepsEachAssetAtItsNamesIndex) {
    struct Case {
        std::vector<std::string> names;
        std::vector<std::string> expected;
    };
    // Covers the empty batch, which still has to call back once with two empty lists, a batch with
    // a gap in the middle and a repeated name, and a batch in which nothing is found. The gap must
    // stay as a null at index 1; dropping it would move the second badge from index 2 to 1.
    const std::vector<Case> cases = {
        {{}, {}},
        {{"UI/Demo/Images/badge", "UI/Demo/Images/missing", "UI/Demo/Images/badge"},
         {"UI/Demo/Images/badge 96", "UI/Demo/Images/missing none", "UI/Demo/Images/badge 96"}},
        {{"nothing/here"}, {"nothing/here none"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> reported;
        int calls = 0;
        ResManager::Instance().LoadAssets<Sprite>(
            c.names, EResType::Icon,
            [&](const std::vector<std::string>& names, std::vector<std::shared_ptr<Sprite>> sprites) {
                ++calls;
                // Guards the indexing below. Inside a lambda this assertion leaves only the
                // lambda, so the checks after the frames still run.
                ASSERT_EQ(names.size(), sprites.size());
                for (size_t i = 0; i < names.size(); ++i) reported.push_back(Describe(names[i], sprites[i]));
            });
        // Holds for the empty batch too: having nothing to load is no reason to answer within the
        // call.
        EXPECT_EQ(calls, 0);
        for (int frame = 0; frame < 8; ++frame) app.Frame();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(reported, c.expected);
    }
}

TEST_F(ResManagerTest, ASynchronousLoadAnswersAtOnce) {
    ResManager& manager = ResManager::Instance();
    EXPECT_NE(manager.LoadAsset<engine::Prefab>("UI/Demo/DemoPanel", EResType::UI), nullptr);
    EXPECT_EQ(manager.LoadAsset<engine::Prefab>("UI/Demo/NoPanel", EResType::UI), nullptr);
    // The typed check applies here as well: the prefab found two lines earlier is not handed out
    // as a sprite.
    EXPECT_EQ(manager.LoadAsset<Sprite>("UI/Demo/DemoPanel", EResType::UI), nullptr);
}

TEST_F(ResManagerTest, PathsOutsideTheStoreAreRefused) {
    engine::LogCapture log;
    int calls = 0;
    std::shared_ptr<Sprite> delivered;
    // The path climbs out of the folder and comes straight back to a sprite that exists, so the
    // refusal rests on the form of the path and not on a missing file.
    ResManager::Instance().LoadAsset<Sprite>("../Resources/UI/Demo/Images/badge", EResType::Icon,
                                             [&](const std::string&, std::shared_ptr<Sprite> sprite) {
                                                 ++calls;
                                                 delivered = sprite;
                                             });
    app.Frame();
    app.Frame();
    // The count is what proves the callback ran, because `delivered` is null from the start.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(delivered, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "outside the resource folder"), 1);
}

TEST_F(ResManagerTest, AFailingCallbackIsLoggedAndTheNextLoadsStillReport) {
    engine::LogCapture log;
    int reported = 0;
    ResManager& manager = ResManager::Instance();
    // Both requests are queued before a frame runs, and the throwing one comes first, so its
    // exception would cut off the second report if it escaped the manager.
    manager.LoadAsset("UI/Demo/DemoPanel", EResType::UI,
                      [](const std::string&, std::shared_ptr<engine::Prefab>) { throw std::runtime_error("broken"); });
    manager.LoadAsset("UI/Demo/DemoPanel", EResType::UI, [&](const std::string&, std::shared_ptr<engine::Prefab> prefab) {
        if (prefab) ++reported;
    });
    app.Frame();
    app.Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken"), 1);
    EXPECT_EQ(reported, 1);
}

TEST_F(ResManagerTest, ASpriteGoesIntoItsImageAtItsOwnSizeUnlessTheImageHasGone) {
    engine::GameObject* kept = engine::GameObject::Create("kept");
    kept->AddComponent<engine::ui::RectTransform>();
    engine::ui::Image& keptImage = *kept->AddComponent<engine::ui::Image>();
    engine::GameObject* gone = engine::GameObject::Create("gone");
    gone->AddComponent<engine::ui::RectTransform>();
    engine::ui::Image& goneImage = *gone->AddComponent<engine::ui::Image>();
    ResManager& manager = ResManager::Instance();
    // The last argument asks for the image to take the sprite's own size, which is why the width
    // ends up as 96.
    manager.LoadSprite("UI/Demo/Images/badge", keptImage, true);
    manager.LoadSprite("UI/Demo/Images/badge", goneImage, true);
    // Destroyed at once, after the request and before the frames that deliver the sprite. The
    // pending load must notice that its image has gone; `goneImage` is a dangling reference from
    // here on and is not touched again.
    engine::World::DestroyImmediate(gone);
    app.Frame();
    app.Frame();
    ASSERT_NE(keptImage.sprite, nullptr);
    EXPECT_FLOAT_EQ(kept->GetComponent<engine::ui::RectTransform>()->sizeDelta.x, 96);
}

TEST_F(ResManagerTest, TheDevelopmentLoaderOnlyChecksThatTheFileExists) {
    engine::LogCapture log;
    // Built directly over the resource folder, so its behaviour is seen without the manager in
    // between.
    rkFW::Res::EditorLoader loader(engine::Paths::DataPath() + "/Resources");
    std::vector<std::string> reports;
    auto record = [&](const std::string& name, rkFW::Res::AnyAsset asset) {
        reports.push_back(name + (asset ? " asset" : " null"));
    };
    loader.Load("UI/Demo/Images/badge", EResType::UIImage, typeid(Sprite), record);
    loader.Load("UI/Demo/Images/missing", EResType::UIImage, typeid(Sprite), record);
    loader.Load("../Resources/UI/Demo/Images/badge", EResType::UIImage, typeid(Sprite), record);
    // The form without a callback gives null even for a file that exists, since this loader checks
    // files and does not read them into assets.
    EXPECT_EQ(loader.Load("UI/Demo/Images/badge", EResType::UIImage, typeid(Sprite)), nullptr);
    app.Frame();
    app.Frame();
    // Of the three requests with a callback, only the one whose file exists is reported, and with
    // a null asset. The missing file and the outside path each end in a logged error and no
    // callback, unlike the manager, which reports null for both.
    EXPECT_EQ(reports, std::vector<std::string>{"UI/Demo/Images/badge null"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "file not found: 'UI/Demo/Images/missing'"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "outside the resource folder"), 1);
}

TEST_F(ResManagerTest, TheAddressRoutinesReportAFailedRequestAsNotOk) {
    const std::string file = ::testing::TempDir() + "res-manager-body.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // request reads it.
    std::ofstream(file) << "grass";
    struct Result {
        bool ok = false;
        std::string text;
        // Starts at 99 so that the 0 expected for the failed request must have been written by its
        // callback.
        size_t bytes = 99;
        int calls = 0;
    };
    Result found, missing;
    auto& runner = rkFW::CoroutineTool::Instance();
    runner.DoCoroutine(ResManager::WebRequestGetText("file://" + file, [&](bool ok, std::string text) {
        // Each callback fills only the fields it knows and carries the others over; adding one to
        // the old call count exposes a second call.
        found = {ok, std::move(text), found.bytes, found.calls + 1};
    }));
    // No file is created under the ".none" name, so this request has to fail, and it must still
    // call back once, with empty data.
    runner.DoCoroutine(ResManager::WebRequestGetBytes("file://" + file + ".none", [&](bool ok, std::vector<uint8_t> data) {
        missing = {ok, missing.text, data.size(), missing.calls + 1};
    }));
    for (int frame = 0; frame < 5; ++frame) app.Frame();
    EXPECT_EQ(found.calls, 1);
    EXPECT_TRUE(found.ok);
    EXPECT_EQ(found.text, "grass");
    EXPECT_EQ(missing.calls, 1);
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.bytes, 0u);
}

}  // namespace
