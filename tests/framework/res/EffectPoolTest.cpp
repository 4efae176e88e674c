// Effect pools: one pool per path, nothing without one, and an effect shown for some seconds
// returns to its pool in the first frame in which they have passed, to be handed out again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/res/EffectObject.h"
#include "framework/res/EffectPool.h"
#include "framework/res/EffectPoolManager.h"
#include "framework/res/FixtureStoreTest.h"
#include "framework/res/PrefabLoader.h"

using engine::Vector3;
using rkFW::EffectObject;
using rkFW::EffectPoolManager;

namespace {

// Drives a headless app frame by frame and judges pooling by object identity: the same pointer
// handed out again means reuse, and the number of effect objects in the scene, hidden ones
// included, shows whether another was built. The constructor gets the effect's template into the
// loader's table before a test body runs, because a pool looks its template up there when it is
// created. A test then creates the pool, takes or shows an effect, lets frames pass and looks at
// what came back.
class EffectPoolTest : public FixtureStoreTest {
protected:
    EffectPoolTest() {
        // Emptying the table first makes the load below start from nothing, whatever an earlier
        // test left in the shared loader.
        rkFW::PrefabLoader::Instance().Init();
        rkFW::PrefabLoader::Instance().LoadPrefab(sparkPath, {});
        // The load is answered on a later frame, so these two frames must pass before a test
        // creates a pool.
        app.Frame();
        app.Frame();
    }

    static size_t EffectObjects() { return engine::FindObjectsOfType<EffectObject>(true).size(); }

    EffectPoolManager& manager = EffectPoolManager::Instance();
};

TEST_F(EffectPoolTest, CreatingAPoolTwiceKeepsTheFirst) {
    manager.CreatePool(sparkPath);
    rkFW::EffectPool* first = manager.FindPool(sparkPath);
    ASSERT_NE(first, nullptr);
    EffectObject* shown = manager.GetEffect(sparkPath);
    ASSERT_NE(shown, nullptr);
    // Puts the object back so that the first pool has something idle; a replacement pool would
    // have to build a different object, and the pointer comparison below would fail.
    first->Recycle(*shown);

    manager.CreatePool(sparkPath);
    EXPECT_EQ(manager.FindPool(sparkPath), first);
    EXPECT_EQ(manager.GetEffect(sparkPath), shown) << "the first pool's idle object is still there";
}

TEST_F(EffectPoolTest, WithoutAPoolNothingIsHandedOutOrShown) {
    EXPECT_EQ(manager.GetEffect(sparkPath), nullptr);
    manager.ShowEffect(sparkPath, Vector3{1, 0, 2}, 2);
    app.Frame();
    EXPECT_EQ(EffectObjects(), 0u);
}

TEST_F(EffectPoolTest, APoolWhoseTemplateIsMissingHandsOutNothing) {
    engine::LogCapture log;
    manager.CreatePool("Effect/Nothing");
    // Counted straight after the creation: the pool reads the table once, and a path that was not
    // loaded has no entry there.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No Exist Prefab : Effect/Nothing"), 1);
    EXPECT_EQ(manager.GetEffect("Effect/Nothing"), nullptr);
    manager.ShowEffect("Effect/Nothing", Vector3::zero(), 1);
    EXPECT_EQ(EffectObjects(), 0u);
}

TEST_F(EffectPoolTest, AShownEffectReturnsInTheFirstFrameInWhichItsSecondsHavePassed) {
    struct Case {
        const char* name;
        double frameSeconds;
        int framesToReturn;
    };
    // Every effect is shown for 2 seconds, so the expected count is the first whole number of
    // frames that reaches 2: 4 x 0.5 = 2, while 0.3 needs 7 because 6 x 0.3 = 1.8. At 50 Hz the
    // float nearest 0.02 lies slightly below it, so 100 exact float lengths add up to just under
    // 2, yet the return is still due in frame 100 and not 101.
    const std::vector<Case> cases = {
        {"half-second frames", 0.5, 4},
        {"60 Hz frames", 1.0 / 60.0, 120},
        {"50 Hz frames, whose float length is a little short", 1.0 / 50.0, 100},
        {"0.3 s frames: 1.8 s is not enough, 2.1 s is", 0.3, 7},
    };
    manager.CreatePool(sparkPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectObject* effect = manager.GetEffect(sparkPath);
        ASSERT_NE(effect, nullptr);
        effect->transform().SetPosition({3, 0, 4});
        effect->Show(2);
        int frames = 0;
        // The limit of 1000 ends the loop if the effect stays active; the count then fails the
        // comparison instead of hanging the test.
        while (effect->gameObject().activeSelf() && frames < 1000) {
            app.StepBy(c.frameSeconds);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToReturn);
        EXPECT_EQ(manager.GetEffect(sparkPath), effect) << "the returned object is handed out next";
        rkFW::EffectPool& pool = *manager.FindPool(sparkPath);
        // The check above took the object out again. Without this return the next case would find
        // the pool empty and get a second object, breaking the final count of one.
        pool.Recycle(*effect);
        ASSERT_EQ(pool.IdleCount(), 1u);
    }
    EXPECT_EQ(EffectObjects(), 1u) << "one object served every showing";
}

TEST_F(EffectPoolTest, ShowEffectPlacesTheEffectAndReplaysItsParticles) {
    manager.CreatePool(sparkPath);
    manager.ShowEffect(sparkPath, Vector3{5, 0, -2}, 1);
    // Looks the object up in the scene. The pointer stays usable through the rest of the test
    // because hiding an effect deactivates its object and keeps it alive.
    std::vector<EffectObject*> effects = engine::FindObjectsOfType<EffectObject>(true);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->transform().position(), (Vector3{5, 0, -2}));
    auto* particles = effects[0]->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(particles, nullptr);
    app.Frame();
    EXPECT_EQ(particles->particles().size(), 6u) << "the burst of a fresh playback";

    // Gives the one-second effect up to 70 frames to hide and stops early once it has; the
    // assertion after the loop tells the two endings apart.
    for (int frame = 0; frame < 70 && effects[0]->gameObject().activeSelf(); ++frame) app.Frame();
    ASSERT_FALSE(effects[0]->gameObject().activeSelf());
    EXPECT_TRUE(particles->particles().empty()) << "a hidden effect keeps no particles";
    manager.ShowEffect(sparkPath, Vector3{-1, 0, 1}, 1);
    app.Frame();
    // Read through the pointer from the first showing, so the new position also shows that the
    // same object was used again.
    EXPECT_EQ(effects[0]->transform().position(), (Vector3{-1, 0, 1}));
    EXPECT_EQ(particles->particles().size(), 6u) << "shown again, it plays from the beginning";
}

TEST_F(EffectPoolTest, ADestroyedIdleEffectLeavesItsPool) {
    manager.CreatePool(sparkPath);
    EffectObject* effect = manager.GetEffect(sparkPath);
    ASSERT_NE(effect, nullptr);
    manager.FindPool(sparkPath)->Recycle(*effect);
    engine::Object::Destroy(&effect->gameObject());
    // The destruction goes through during this frame. From here on `effect` points at a dead
    // object and must not be read, so only the pool and the fresh object are examined.
    app.Frame();
    EXPECT_EQ(manager.FindPool(sparkPath)->IdleCount(), 0u);
    EffectObject* fresh = manager.GetEffect(sparkPath);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject().activeSelf());
    EXPECT_EQ(EffectObjects(), 1u);
}

}  // namespace
