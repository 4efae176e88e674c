// The tuning values as the game scene's data gives them: a target share the level model cannot
// draw from is replaced with one warning naming the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "game/play/SimpleConfig.h"

namespace {

// Builds the component the way a scene does: a JSON description goes into a prefab, the prefab is
// instantiated, and the values are read back through SimpleConfig::Instance(). Each case gives the
// two raw shares, the values they should end up as, and the exact warnings in order. A pair that
// is already usable has to come through without any warning.
TEST(SimpleConfig, ATargetShareOutOfRangeBecomesOneTheLevelsCanUse) {
    RegisterGameComponents();
    struct Case {
        double min, max;
        float readMin, readMax;
        std::vector<std::string> warnings;
    };
    // Both ends of the range, 0 and 1, count as valid. In the third case each field is corrected
    // separately, so two warnings are expected. In the last, 0.8 and 0.4 are both shares but in
    // the wrong order: the minimum comes down to 0.4 and the maximum stays.
    const std::vector<Case> cases = {
        {0.5, 0.6, 0.5f, 0.6f, {}},
        {0, 1, 0, 1, {}},
        {-0.2, 1.5, 0, 1,
         {"SimpleConfig: LevelPassMin -0.2 is not a share from 0 to 1; it becomes 0",
          "SimpleConfig: LevelPassMax 1.5 is not a share from 0 to 1; it becomes 1"}},
        {0.8, 0.4, 0.4f, 0.4f, {"SimpleConfig: LevelPassMin 0.8 is above LevelPassMax 0.4; it becomes 0.4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " to " + std::to_string(c.max));
        engine::Application app;
        nlohmann::json component = {{"type", "SimpleConfig"}, {"LevelPassMin", c.min}, {"LevelPassMax", c.max}};
        // Capturing has to start before Instantiate, since the warnings are expected from loading
        // the component.
        engine::LogCapture log;
        engine::GameObject* object = engine::Instantiate(
            engine::Prefab("Scenes/Main.json", {{"name", "SimpleConfig"}, {"components", {component}}}));
        ASSERT_NE(object, nullptr);
        const SimpleConfig* config = SimpleConfig::Instance();
        ASSERT_NE(config, nullptr);
        EXPECT_FLOAT_EQ(config->LevelPassMin, c.readMin);
        EXPECT_FLOAT_EQ(config->LevelPassMax, c.readMax);
        EXPECT_EQ(log.Texts(engine::LogLevel::Warning), c.warnings);
    }
}

}  // namespace
