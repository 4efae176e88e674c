// The UI's asset loads: reported on a later frame with the asset or null, and a failing callback
// is logged instead of breaking the frame.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "framework/ui/UIAssetLoader.h"
#include "framework/ui/UiRootTest.h"

using engine::ui::Sprite;

namespace {

// Adds nothing to the UI root fixture but a suite name. The tests queue several loads, step a
// single frame and check what the callbacks received, and in which order.
class UIAssetLoaderTest : public UiRootTest {};

TEST_F(UIAssetLoaderTest, ReportsEachLoadOnALaterFrameWithTheAssetOrNull) {
    std::vector<std::string> reports;
    // One callback serves all three loads, so the list also shows their order. The width is cast
    // to int to be written as "96" without decimals.
    auto record = [&](const std::string& path, std::shared_ptr<Sprite> sprite) {
        reports.push_back(path + (sprite ? " " + std::to_string(static_cast<int>(sprite->rect().width)) : " none"));
    };
    rkFW::UIAssetLoader::Load<Sprite>("UI/Demo/Images/badge", record);
    rkFW::UIAssetLoader::Load<Sprite>("UI/Demo/Images/missing", record);
    rkFW::UIAssetLoader::Load<Sprite>("UI/Demo/DemoPanel", record);
    // Even the load that will succeed has not called back inside Load.
    EXPECT_TRUE(reports.empty());

    Frames(1);
    // One frame delivers all three, in the order they were asked for.
    EXPECT_EQ(reports, (std::vector<std::string>{"UI/Demo/Images/badge 96", "UI/Demo/Images/missing none",
                                                 "UI/Demo/DemoPanel none"}))
        << "a path holding another kind of asset gives null";
}

TEST_F(UIAssetLoaderTest, AFailingCallbackIsLoggedAndTheNextLoadsStillReport) {
    engine::LogCapture log;
    int reported = 0;
    // Queued first, so an exception that escaped the frame would keep the second load from being
    // counted.
    rkFW::UIAssetLoader::Load<engine::Prefab>(
        "UI/Demo/DemoPanel",
        [](const std::string&, std::shared_ptr<engine::Prefab>) { throw std::runtime_error("broken"); });
    rkFW::UIAssetLoader::Load<engine::Prefab>("UI/Demo/DemoPanel",
                                              [&](const std::string&, std::shared_ptr<engine::Prefab> prefab) {
                                                  // Counts a real prefab; a null result would leave
                                                  // the count at 0.
                                                  if (prefab) ++reported;
                                              });
    Frames(1);
    // The exception's own text reaches the log, once.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "broken"), 1);
    EXPECT_EQ(reported, 1);
}

}  // namespace
