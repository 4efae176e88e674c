// The mower's pooled effects in whole shots: every hit on a wall or a bystander leaves a puff of
// smoke and cut grass throws clippings, yet once a shot has filled the pools no later shot makes
// another effect object; the objects shown are handed out again.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "e2e/support/GameWorld.h"
#include "engine/core/GameObject.h"
#include "framework/res/EffectObject.h"
#include "framework/res/EffectPoolManager.h"
#include "game/play/GameEffects.h"
#include "game/play/GrassCell2.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MowerItem.h"

namespace {

/// Watches the pooled effect objects frame by frame: how many exist of each effect and how often
/// one was shown (it is new, or it was hidden in the frame before).
class EffectTally {
public:
    void Observe() {
        for (rkFW::EffectObject* effect : engine::FindObjectsOfType<rkFW::EffectObject>(true)) {
            const std::string& name = effect->gameObject().name();
            const bool active = effect->gameObject().activeSelf();
            auto [seen, isNew] = wasActive.try_emplace(effect->GetInstanceID(), active);
            if (isNew) ++objects[name];
            if (active && (isNew || !seen->second)) ++shows[name];
            seen->second = active;
        }
    }

    std::map<std::string, int> objects;
    std::map<std::string, int> shows;

private:
    std::map<int32_t, bool> wasActive;
};

int CutTufts(const LevelSceneMgr& level) {
    int cut = 0;
    for (const engine::Ref<GrassCell2>& cell : level.GrassList()) cut += cell ? cell->GetCutedCount() : 0;
    return cut;
}

}  // namespace

TEST(EffectsTest, ShotsThatMowManyTuftsAndHitWallsReuseThePooledEffects) {
    GameWorld world;  // level 1: an open lawn, three shots
    world.Play();
    ASSERT_NE(rkFW::EffectPoolManager::Instance().FindPool(GameEffects::HitSmoke), nullptr);
    ASSERT_NE(rkFW::EffectPoolManager::Instance().FindPool(GameEffects::GrassClippings), nullptr);
    const std::string smoke = "HitSmoke(Clone)";
    const std::string clippings = "GrassClippings(Clone)";

    EffectTally tally;
    int hits = 0;
    std::vector<std::map<std::string, int>> objectsAfterShot;
    for (float yaw : {30.0f, -30.0f, 18.0f}) {
        world.Drag(GameWorld::PixelsForYaw(yaw));
        int shotHits = 0;
        for (int frame = 0; frame < 60 * 20 && world.phase() == GameMain::Phase::Running; ++frame) {
            world.Step();
            tally.Observe();
            shotHits = std::max(shotHits, world.mower().ColliderNum());
        }
        hits += shotHits;
        objectsAfterShot.push_back(tally.objects);
    }
    ASSERT_EQ(objectsAfterShot.size(), 3u);
    EXPECT_GT(CutTufts(world.level()), 300);
    EXPECT_GE(hits, 6);

    EXPECT_EQ(tally.shows[smoke], hits) << "one puff for each hit";
    EXPECT_GT(tally.shows[clippings], 5 * tally.objects[clippings]) << "each clippings object thrown many times";
    for (const std::string& effect : {smoke, clippings}) {
        EXPECT_GT(objectsAfterShot[0][effect], 0) << effect;
        EXPECT_LT(objectsAfterShot[0][effect], tally.shows[effect]) << effect;
        EXPECT_EQ(objectsAfterShot[2][effect], objectsAfterShot[0][effect])
            << effect << ": the first shot's objects served every later one";
    }
}
