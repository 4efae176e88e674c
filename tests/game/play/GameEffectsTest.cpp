// The game's effect templates: each shipped one makes a pool of particle effects when the game
// starts; a missing one is logged once with its path and leaves its effect out.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"
#include "framework/res/EffectObject.h"
#include "framework/res/EffectPoolManager.h"
#include "game/GameComponents.h"
#include "game/play/GameEffects.h"

using engine::LogLevel;
using rkFW::EffectPoolManager;

namespace {
// Runs GameEffects::Load in a small application and checks what EffectPoolManager holds for each
// template path afterwards. The list below is walked by both tests, so the pool, the effect and
// the log text are all looked up by the same path. Each test registers the game components and
// opens its log capture before Load, then steps a few frames before it checks.
const char* const effectPaths[] = {GameEffects::HitSmoke, GameEffects::GrassClippings, GameEffects::Confetti};
}  // namespace

TEST(GameEffectsTest, EachShippedTemplateMakesAPoolOfParticleEffects) {
    engine::Application app;
    RegisterGameComponents();
    engine::LogCapture log;
    GameEffects::Load();
    app.RunFrames(3);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size() + log.Texts(LogLevel::Error).size(), 0u);
    for (const char* path : effectPaths) {
        rkFW::EffectObject* effect = EffectPoolManager::Instance().GetEffect(path);
        ASSERT_NE(effect, nullptr) << path;
        EXPECT_FALSE(effect->gameObject().GetComponentsInChildren<engine::ParticleSystem>(true).empty()) << path;
    }
}

TEST(GameEffectsTest, AMissingTemplateIsLoggedOnceWithItsPathAndItsEffectIsLeftOut) {
    TemporaryFolder empty;
    // The data path is switched to an empty folder before the application is built, so Load finds
    // none of the templates.
    engine::Paths::SetDataPath(empty.Path().string());
    {
        engine::Application app;
        RegisterGameComponents();
        engine::LogCapture log;
        GameEffects::Load();
        app.RunFrames(3);
        for (const char* path : effectPaths) {
            EXPECT_EQ(log.Count(LogLevel::Error, std::string("effect template ") + path + " is missing"), 1) << path;
            EXPECT_EQ(EffectPoolManager::Instance().FindPool(path), nullptr) << path;
            // Showing an effect that has no pool must do nothing: the checks after the next frame
            // find no effect object and still three errors, one for each path.
            EffectPoolManager::Instance().ShowEffect(path, engine::Vector3::zero(), 1);
        }
        app.RunFrames(1);
        EXPECT_TRUE(engine::FindObjectsOfType<rkFW::EffectObject>(true).empty());
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 3u);
    }
    engine::Paths::SetDataPath("");
}
