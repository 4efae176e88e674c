// Particle systems: emission, lifetime, playback state, motion and determinism, all without a
// window (the simulation runs headless).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Steps particle systems through frames of 1/60 s and inspects the live particles directly.
// MakeSystem configures a system while its object is inactive and then shows it, which starts it
// playing unless playOnAwake is off. Nothing is emitted until the next frame, so a burst can be
// seen only after Run(1). That frame leaves the new particles at age zero, and n more frames make
// them n/60 s old.
class ParticleSystemTest : public ::testing::Test {
protected:
    /// A system on an inactive object, set up by `configure`, then shown (which plays it).
    template <class F>
    ParticleSystem* MakeSystem(F configure) {
        GameObject* object = GameObject::Create("Effects_smoke");
        // The object has to be inactive before the component is added, or the system could start
        // with default settings before configure runs.
        object->SetActive(false);
        ParticleSystem* system = object->AddComponent<ParticleSystem>();
        configure(*system);
        object->SetActive(true);
        return system;
    }

    /// Frames of 1/60 s.
    void Run(int frames) { app.RunFrames(frames); }

    Application app{ApplicationSettings{.seed = 7}};
};

TEST_F(ParticleSystemTest, BurstArrivesWithTheFirstUpdateWhereTheEffectStands) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) { s.burstCount = 12; });
    // Moving the object between showing it and the first frame checks that the burst uses the
    // position at emission, not at Play.
    system->transform().SetPosition({3, 0, 4});  // placed after being shown
    EXPECT_TRUE(system->isPlaying());
    EXPECT_TRUE(system->particles().empty());
    Run(1);
    ASSERT_EQ(system->particles().size(), 12u);
    for (const auto& particle : system->particles()) {
        EXPECT_NEAR(particle.position.x, 3, 0.1f);
        EXPECT_NEAR(particle.position.z, 4, 0.1f);
    }
}

TEST_F(ParticleSystemTest, OneShotEndsWhenItsLastParticleDies) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.burstCount = 5;
        s.duration = 0.5f;
        s.startLifetime = 1;
    });
    Run(1);
    EXPECT_EQ(system->particles().size(), 5u);
    Run(57);  // the burst is 57/60 s old
    EXPECT_EQ(system->particles().size(), 5u);
    EXPECT_TRUE(system->isPlaying());
    // Ages now reach 62/60 s, past the lifetime of 1. The cycle ended at half a second, but the
    // system counted as playing while its particles lived.
    Run(5);
    EXPECT_TRUE(system->particles().empty());
    EXPECT_FALSE(system->isPlaying());
    Run(120);
    EXPECT_TRUE(system->particles().empty()) << "a one-shot bursts once";
}

TEST_F(ParticleSystemTest, LoopingBurstsAtEveryCycle) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.looping = true;
        s.duration = 0.25f;
        s.burstCount = 3;
        s.startLifetime = 10;
    });
    // Cycles end at 0.25, 0.5, 0.75 and 1 s, so five bursts of 3 make 15. Stopping at 1.1 s keeps
    // clear of the next end at 1.25 s, and a lifetime of 10 lets none die.
    Run(66);  // 1.1 seconds: the first burst and four cycle ends
    EXPECT_EQ(system->particles().size(), 15u);
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(ParticleSystemTest, RateEmitsSteadilyDuringTheCycle) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.burstCount = 0;
        s.rateOverTime = 30;
        s.duration = 2;
        s.startLifetime = 10;
    });
    Run(30);
    EXPECT_NEAR(static_cast<double>(system->particles().size()), 15, 1);
    // Three seconds have now passed, but emission lasts only for the 2 s cycle: 30 * 2 = 60. The
    // margin of one allows for rounding when a particle is due right at a frame's edge.
    Run(150);
    EXPECT_NEAR(static_cast<double>(system->particles().size()), 60, 1) << "emission ends with the cycle";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesLiveOut) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.looping = true;
        s.rateOverTime = 60;
        s.burstCount = 0;
        s.startLifetime = 0.5f;
    });
    Run(10);
    const size_t alive = system->particles().size();
    ASSERT_GT(alive, 5u);
    system->Stop();
    // Stop clears the playing state at once although particles are still alive, whereas a one-shot
    // left to itself counts as playing until the last one dies.
    EXPECT_FALSE(system->isPlaying());
    Run(1);
    EXPECT_LE(system->particles().size(), alive);
    EXPECT_FALSE(system->particles().empty());
    Run(30);
    EXPECT_TRUE(system->particles().empty());
}

TEST_F(ParticleSystemTest, HidingClearsAndShowingReplays) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) { s.burstCount = 4; });
    Run(1);
    system->gameObject().SetActive(false);
    EXPECT_TRUE(system->particles().empty());
    EXPECT_FALSE(system->isPlaying());
    system->gameObject().SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    Run(1);
    EXPECT_EQ(system->particles().size(), 4u);
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeOnlyPlayStarts) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) { s.playOnAwake = false; });
    Run(5);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->particles().empty());
    system->Play();
    Run(1);
    // No burst count is set here, so 10 is the default. Changing that default breaks this test and
    // the one that compares equal seeds.
    EXPECT_EQ(system->particles().size(), 10u);
}

TEST_F(ParticleSystemTest, ParticleCountNeverPassesTheCap) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.burstCount = 50;
        s.maxParticles = 20;
        s.startLifetime = 5;
    });
    Run(1);
    // The burst of 50 was cut to 20, so Emit finds no room and adds nothing.
    system->Emit(10);
    EXPECT_EQ(system->particles().size(), 20u);
}

TEST_F(ParticleSystemTest, ZeroSpreadRisesAlongTheObjectsUpAxisAndGravityBendsIt) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.spreadAngle = 0;
        s.startSpeed = 6;
        s.gravity = 10;
        s.burstCount = 1;
    });
    system->transform().SetEulerAngles({0, 0, -90});  // up turns to +x
    Run(1);
    ASSERT_EQ(system->particles().size(), 1u);
    const ParticleSystem::Particle launched = system->particles()[0];
    EXPECT_NEAR(launched.velocity.x, 6, 1e-4f);
    EXPECT_NEAR(launched.velocity.y, 0, 1e-4f);
    Run(30);
    // Half a second on: thrown at 6 along x, fallen by 10 * 0.5^2 / 2.
    const ParticleSystem::Particle flown = system->particles()[0];
    EXPECT_NEAR(flown.age, 0.5f, 1e-4f);
    EXPECT_NEAR(flown.velocity.y, -5, 1e-3f);
    EXPECT_NEAR(flown.position.x, 3, 1e-3f);
    // Gravity pulls along world -y, not the object's turned axis. Moving by the new speed each
    // frame would give about -1.29, and by the old speed about -1.21, so each step has to include
    // half of gravity times time squared.
    EXPECT_NEAR(flown.position.y, -1.25f, 1e-3f);
}

TEST_F(ParticleSystemTest, EachParticleDiesAtTheEndOfItsOwnLifetime) {
    // Lifetimes set between emissions: the younger, shorter-lived particles die first, and the
    // cap counts only the living.
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.burstCount = 0;
        s.maxParticles = 6;
        s.playOnAwake = false;
    });
    struct Emission {
        int frame;
        float lifetime;
        int32_t count;
    };
    const Emission emissions[] = {{0, 1.0f, 2}, {6, 0.25f, 3}, {12, 0.5f, 1}};
    struct Expected {
        int frame;
        size_t alive;
    };
    // Deaths: the three 0.25 s particles at frame 21, the 0.5 s one at frame 42, the 1 s ones at 60.
    const Expected expected[] = {{12, 6}, {20, 6}, {21, 3}, {41, 3}, {42, 2}, {59, 2}, {60, 0}};
    size_t next = 0;
    for (int frame = 0; frame <= 60; ++frame) {
        // Emission comes before the check and the frame runs after it. Row 12 therefore counts the
        // particle emitted at frame 12, and those emitted at frame 6 have lived exactly 15 frames,
        // or 0.25 s, at frame 21. The expected rows must stay in frame order, because next only
        // moves forward.
        for (const Emission& emission : emissions)
            if (emission.frame == frame) {
                // Lifetime is fixed at emission, so changing this setting must leave living
                // particles alone. The three emissions add up to 6, exactly the cap.
                system->startLifetime = emission.lifetime;
                system->Emit(emission.count);
            }
        if (next < std::size(expected) && expected[next].frame == frame) {
            EXPECT_EQ(system->particles().size(), expected[next].alive) << "frame " << frame;
            ++next;
        }
        Run(1);
    }
    system->Emit(10);
    EXPECT_EQ(system->particles().size(), 6u) << "room again for the cap's worth";
}

TEST_F(ParticleSystemTest, DirectionsStayWithinTheSpreadAngle) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.spreadAngle = 25;
        s.burstCount = 200;
        s.maxParticles = 200;
    });
    Run(1);
    ASSERT_EQ(system->particles().size(), 200u);
    float widest = 0;
    for (const auto& particle : system->particles()) {
        const float angle = Vector3::Angle(particle.velocity, Vector3::up());
        EXPECT_LE(angle, 25.01f);
        widest = std::max(widest, angle);
    }
    // Spread evenly over the cap, 200 directions reach near its rim (all within 20 degrees of up
    // has odds of about 0.64^200); a system that ignored the angle and rose straight up would not.
    EXPECT_GT(widest, 20);
}

TEST_F(ParticleSystemTest, GameRandomnessDoesNotDependOnParticleCounts) {
    // Each Play draws one seed, whatever the system then emits.
    auto drawAfter = [&](int32_t burst) {
        Random::InitState(99);
        ParticleSystem* system = MakeSystem([&](ParticleSystem& s) { s.burstCount = burst; });
        // These frames let the burst of 1 or 100 happen before the next draw from the shared
        // generator. A draw made for each particle would give different values.
        Run(3);
        Object::Destroy(&system->gameObject());
        return Random::value();
    };
    EXPECT_EQ(drawAfter(1), drawAfter(100));
}

TEST_F(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    auto positions = [&] {
        Random::InitState(5);
        ParticleSystem* system = MakeSystem([](ParticleSystem& s) { s.spreadAngle = 180; });
        Run(10);
        std::vector<Vector3> found;
        for (const auto& particle : system->particles()) found.push_back(particle.position);
        Object::Destroy(&system->gameObject());
        Run(1);
        return found;
    };
    const std::vector<Vector3> first = positions();
    // Guards the comparison below, which would also hold for two empty lists.
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(first, positions());
}

TEST_F(ParticleSystemTest, BillboardsFaceTheViewerAndFadeWithAge) {
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.burstCount = 1;
        s.startSpeed = 0;
        s.startSize = 1;
        s.endSize = 3;
        s.startLifetime = 1;
        s.startColor = {1, 1, 1, 1};
        s.endColor = {1, 1, 1, 0};
    });
    Run(1);
    Run(30);  // half its life
    std::vector<ColoredVertex> out;
    // The caller passes the viewer's right and up axes, so here the square lies in the xy plane.
    // At half life the size is halfway from 1 to 3, which is 2, so the corners sit 1 from the
    // centre on each axis, and alpha is halfway from 1 to 0.
    system->AppendBillboards(out, Vector3::right(), Vector3::up());
    ASSERT_EQ(out.size(), 6u);
    for (const ColoredVertex& vertex : out) {
        EXPECT_NEAR(std::fabs(vertex.position.x), 1, 1e-3f);  // size 2 at half life
        EXPECT_NEAR(std::fabs(vertex.position.y), 1, 1e-3f);
        EXPECT_FLOAT_EQ(vertex.position.z, 0);
        EXPECT_NEAR(vertex.color.a, 0.5f, 1e-3f);
        EXPECT_EQ(std::fabs(vertex.spritePosition.x), 1);
    }
}

}  // namespace
