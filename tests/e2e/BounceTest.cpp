// Bounces in a whole level: the cutting volume spans several wall blocks at each bounce, yet a
// bounce is one hit, with one puff of smoke.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "e2e/support/GameWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/MowerItem.h"

using engine::Vector3;

namespace {

/// The particle system of one of the mower's effects.
engine::ParticleSystem& Effect(MowerItem& mower, const char* name) {
    engine::Transform* effect = mower.transform().Find(name);
    if (!effect || !effect->gameObject().GetComponent<engine::ParticleSystem>())
        throw std::logic_error(std::string("the mower has no effect ") + name);
    return *effect->gameObject().GetComponent<engine::ParticleSystem>();
}

/// Whether the system emitted its burst in the last frame: the steady rate adds at most one
/// particle a frame.
bool Puffed(const engine::ParticleSystem& system) {
    const std::vector<engine::ParticleSystem::Particle> live = system.particles();
    const auto newborn = std::count_if(live.begin(), live.end(),
                                       [](const engine::ParticleSystem::Particle& particle) { return particle.age == 0; });
    return newborn >= system.burstCount;
}

}  // namespace

TEST(BounceTest, EachBounceOfAShotIsOneHitWithOnePuffOfSmoke) {
    GameWorld world;  // level 1: an open lawn, its bystander straight ahead
    ASSERT_TRUE(world.Play());
    world.Drag(GameWorld::PixelsForYaw(30));
    MowerItem& mower = world.mower();
    // The aim: off the right wall, the far wall and the left wall, then out over the open near edge.
    const std::vector<Vector3> path = mower.Path();
    ASSERT_EQ(path.size(), 5u);
    EXPECT_NEAR(path[1].x, 10, 1e-3f);
    EXPECT_NEAR(path[2].z, 16.5f, 1e-3f);
    EXPECT_NEAR(path[3].x, -10, 1e-3f);
    EXPECT_LT(path[4].z, -16);

    engine::ParticleSystem& firstSmoke = Effect(mower, "Effects_smoke");
    engine::ParticleSystem& laterSmoke = Effect(mower, "Effects_smoke2");
    std::vector<int32_t> counts;
    std::vector<Vector3> hitPlaces;
    int firstPuffs = 0;
    int laterPuffs = 0;
    bool firstSmokeUntilSecondHit = true;
    for (int frame = 0; frame < 60 * 10 && world.phase() == GameMain::Phase::Running; ++frame) {
        world.Step();
        if (mower.ColliderNum() > (counts.empty() ? 0 : counts.back())) {
            counts.push_back(mower.ColliderNum());
            hitPlaces.push_back(mower.transform().position());
        }
        if (counts.size() == 1 && !firstSmoke.gameObject().activeSelf()) firstSmokeUntilSecondHit = false;
        firstPuffs += Puffed(firstSmoke) ? 1 : 0;
        laterPuffs += Puffed(laterSmoke) ? 1 : 0;
    }
    EXPECT_EQ(world.phase(), GameMain::Phase::Aiming);

    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3}));
    ASSERT_EQ(hitPlaces.size(), 3u);
    // Each hit is counted as the mower's cutting volume first touches the wall at that bounce's
    // corner: within about two cutting radii of it, where the corners lie about 10 units apart.
    for (size_t i = 0; i < hitPlaces.size(); ++i) {
        EXPECT_LT(Vector3::Distance(hitPlaces[i], path[i + 1]), 2.5f) << "hit " << i + 1;
    }
    EXPECT_TRUE(firstSmokeUntilSecondHit) << "the first bounce's smoke must last until the second bounce";
    EXPECT_EQ(firstPuffs, 1);
    EXPECT_EQ(laterPuffs, 2);
}
