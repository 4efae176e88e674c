// The mower: a run takes the segments' lengths over MoveSpeed plus the rests, plus a second to
// sink; it reports exactly once; hits on walls and bystanders switch the smokes, exit walls only
// count as a collision; the return for the next shot; a stopped run never reports.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/GrassCell2.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerItem.h"
#include "game/play/PlayTestSupport.h"

using engine::Vector3;

namespace {

// The mower is put together in code and given a config with round numbers, so the length of a run
// can be worked out by hand. A test starts a run along a list of points, steps frames until a
// time, a place or the report is reached, and then reads the position, the hit count and which
// effects are shown. The recorder callback stores each report and its game time in the fixture,
// and the stepping helper stops as soon as one is there. Walls, bystanders and exits are blocks
// placed across the path.
class MowerItemTest : public ::testing::Test {
protected:
    MowerItemTest() {
        SimpleConfig* config = play_test::MakeConfig();
        config->MoveSpeed = 10;
        // Turning adds nothing to the duration expected of a run; it has to fit within the rest at
        // a corner.
        config->RotateTime = 0.05f;
        config->dwellTime = 0.1f;
        config->mowerColliderRadius = 0.5f;
        config->IsAngleCorrection = false;
        mower = MakeMower();
    }

    // Children are found by name, so these names are part of what the mower needs. MowerItem is
    // added last, when the cutter, the line and the four effects are already in place for it to
    // find.
    static MowerItem* MakeMower() {
        engine::GameObject* root = engine::GameObject::Create("Mower");
        // A kinematic body is moved by its script and is not pushed around by the blocks it meets.
        root->AddComponent<engine::Rigidbody>()->isKinematic = true;
        engine::GameObject* cutter = engine::GameObject::Create("LM", &root->transform());
        cutter->SetTag("Mower");
        cutter->AddComponent<engine::SphereCollider>()->isTrigger = true;
        cutter->AddComponent<engine::MeshRenderer>();
        engine::GameObject* liner = engine::GameObject::Create("Liner", &root->transform());
        liner->AddComponent<engine::LineRenderer>();
        liner->AddComponent<MovePathCreator>();
        for (const char* effect : {"Effects_bomb", "Effects_cut_grass", "Effects_smoke", "Effects_smoke2"}) {
            engine::GameObject::Create(effect, &root->transform())->AddComponent<engine::ParticleSystem>();
        }
        return root->AddComponent<MowerItem>();
    }

    bool Shown(const char* effect) const { return mower->transform().Find(effect)->gameObject().activeSelf(); }

    /// Steps until the mower has reported, at most `seconds`; the game time of the report.
    float RunUntilReported(float seconds = 20) {
        // The wait is counted in steps of a sixtieth of a second and ends at the first report. If
        // none comes in time, the result is still the initial -1; if one is already recorded, no
        // frame runs.
        for (float waited = 0; waited < seconds && reports.empty(); waited += 1.0f / 60) app.Frame();
        return reportTime;
    }

    // The callback holds a pointer to the fixture, so it must not be called after the test has
    // ended.
    MowerItem::RunEndCallback Recorder() {
        return [this](int32_t identity) {
            reports.push_back(identity);
            reportTime = engine::Time::time();
        };
    }

    // This works for movement toward +z. The limit of 600 frames lets a test fail on its checks
    // instead of hanging when the mower never gets that far.
    void StepUntilZ(float z) {
        for (int frame = 0; frame < 600 && mower->transform().position().z < z; ++frame) app.Frame();
    }

    engine::Application app;
    MowerItem* mower = nullptr;
    std::vector<int32_t> reports;
    float reportTime = -1;
};

}  // namespace

TEST_F(MowerItemTest, EveryEffectIsHiddenWhenTheMowerIsCreated) {
    for (const char* effect : {"Effects_bomb", "Effects_cut_grass", "Effects_smoke", "Effects_smoke2"}) {
        EXPECT_FALSE(Shown(effect)) << effect;
    }
    EXPECT_TRUE(mower->IsMain());
}

TEST_F(MowerItemTest, ARunLastsItsSegmentsAndRestsPlusTheSinkAndReportsOnce) {
    const float start = engine::Time::time();
    // Two legs of 10 units at speed 10 take a second each.
    mower->StartRun({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, Recorder());
    EXPECT_TRUE(Shown("Effects_cut_grass"));
    const float end = RunUntilReported();
    ASSERT_EQ(reports, std::vector<int32_t>{mower->IdentityNumber()});
    // 10 / 10 + 0.1 twice, then a second of sinking.
    EXPECT_NEAR(end - start, 3.2f, 2.0f / 60);
    // The mower ends above or below the last point of the path: x and z match it, and sinking has
    // taken it 3 units down.
    const Vector3 position = mower->transform().position();
    EXPECT_NEAR(position.x, 10, 1e-3f);
    EXPECT_NEAR(position.y, -3, 1e-3f);
    EXPECT_NEAR(position.z, 10, 1e-3f);
    EXPECT_TRUE(Shown("Effects_bomb"));
    EXPECT_FALSE(Shown("Effects_cut_grass"));
    // Two more seconds would reveal a second report.
    for (int frame = 0; frame < 120; ++frame) app.Frame();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(MowerItemTest, ASplitCloneIsDestroyedAfterItReports) {
    // Clearing the main flag makes this mower count as a split clone, which does not outlive its
    // run.
    mower->SetIsMain(false);
    const engine::Ref<MowerItem> clone(mower);
    mower->StartRun({{0, 0, 0}, {0, 0, 5}}, Recorder());
    RunUntilReported();
    ASSERT_EQ(reports.size(), 1u);
    // The report comes first and the removal is checked a frame later, so the callback can still
    // use the mower.
    app.Frame();
    EXPECT_FALSE(clone);
}

TEST_F(MowerItemTest, TheFirstHitShowsTheFirstSmokeLaterHitsTheSecondAndExitWallsNeither) {
    // Positions are block centres and each block is 1 deep, so the wall's near face is at z = 4.5.
    // The run starts at -2, clear of all four blocks.
    play_test::MakeBlock("Wall", {0, 0, 5}, {4, 2, 1});
    play_test::MakeBlock("Role", {0, 0, 10}, {4, 2, 1});
    play_test::MakeBlock("ExitWall", {0, 0, 15}, {4, 2, 1});
    play_test::MakeBlock("Grass", {0, 0, 2}, {4, 2, 1});
    mower->StartRun({{0, 0, -2}, {0, 0, 20}}, Recorder());
    // By z = 3 the mower has passed through the grass block, which must not count as a collision.
    StepUntilZ(3);
    EXPECT_FALSE(mower->isHasCollision());
    StepUntilZ(5);
    EXPECT_TRUE(mower->isHasCollision());
    EXPECT_EQ(mower->ColliderNum(), 1);
    EXPECT_TRUE(Shown("Effects_smoke"));
    EXPECT_FALSE(Shown("Effects_smoke2"));
    StepUntilZ(10);
    EXPECT_EQ(mower->ColliderNum(), 2);
    EXPECT_FALSE(Shown("Effects_smoke"));
    EXPECT_TRUE(Shown("Effects_smoke2"));
    // The mower is now in the exit wall, and neither the count nor the smoke has changed.
    StepUntilZ(15.5f);
    EXPECT_EQ(mower->ColliderNum(), 2);
    EXPECT_TRUE(Shown("Effects_smoke2"));
    RunUntilReported();
    EXPECT_FALSE(Shown("Effects_smoke2"));
}

TEST_F(MowerItemTest, TouchingSeveralWallBlocksAtOnceIsOneHitAndComingBackIsAnother) {
    // A wall of three blocks, each its own volume, all within the cutting volume at the bounce.
    for (const float x : {-1.0f, 0.0f, 1.0f}) play_test::MakeBlock("Wall", {x, 0, 5}, {1, 2, 1});
    // With radius 1.2 the cutter touches the middle block from z = 3.3 and its two neighbours from
    // about 3.41, so the contacts can begin at slightly different moments and still have to be one
    // hit.
    mower->transform().Find("LM")->gameObject().GetComponent<engine::SphereCollider>()->radius = 1.2f;
    // Going back to z = 0 takes the cutter off the wall completely, which is what makes the second
    // approach a new hit.
    mower->StartRun({{0, 0, 0}, {0, 0, 4.5f}, {0, 0, 0}, {0, 0, 4.5f}, {0, 0, 0}}, Recorder());
    std::vector<int32_t> counts;
    for (int frame = 0; frame < 600 && reports.empty(); ++frame) {
        app.Frame();
        // A value is stored only when it changes, so the list shows each step of the count.
        // Counting per block would go beyond 2.
        if (counts.empty() || mower->ColliderNum() != counts.back()) counts.push_back(mower->ColliderNum());
    }
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(MowerItemTest, AnExitWallAloneCountsAsACollisionWithoutSmoke) {
    play_test::MakeBlock("ExitWall", {0, 0, 5}, {4, 2, 1});
    mower->StartRun({{0, 0, 0}, {0, 0, 10}}, Recorder());
    StepUntilZ(6);
    EXPECT_TRUE(mower->isHasCollision());
    EXPECT_EQ(mower->ColliderNum(), 0);
    EXPECT_FALSE(Shown("Effects_smoke"));
    EXPECT_FALSE(Shown("Effects_smoke2"));
}

TEST_F(MowerItemTest, GetReadySlidesFromTheReadyPlaceToTheStartAndCallsBackOnce) {
    int ready = 0;
    mower->GetReady(0.2f, [&ready] { ++ready; });
    // Read before any frame has run: the call itself puts the mower at the ready place.
    const Vector3 placed = mower->transform().position();
    EXPECT_NEAR(placed.z, MowerItem::readyPos.z, 1e-4f);
    const float start = engine::Time::time();
    while (ready == 0 && engine::Time::time() - start < 5) app.Frame();
    EXPECT_EQ(ready, 1);
    // The 0.2 seconds passed in come on top of a slide of two seconds.
    EXPECT_NEAR(engine::Time::time() - start, 2.2f, 2.0f / 60);
    const Vector3 position = mower->transform().position();
    EXPECT_NEAR(position.z, MowerItem::startPos.z, 1e-4f);
    EXPECT_NEAR(position.x, 0, 1e-4f);
    for (int frame = 0; frame < 120; ++frame) app.Frame();
    EXPECT_EQ(ready, 1);
}

TEST_F(MowerItemTest, GetReadyStartsTheHitCountAgain) {
    play_test::MakeBlock("Wall", {0, 0, 3}, {4, 2, 1});
    mower->StartRun({{0, 0, 0}, {0, 0, 6}}, Recorder());
    RunUntilReported();
    // A run without a hit would make the reset below meaningless, so the count is asserted first.
    ASSERT_EQ(mower->ColliderNum(), 1);
    // An empty callback is accepted, and the count and effects are reset by the call itself,
    // before the next frame.
    mower->GetReady(0, {});
    EXPECT_EQ(mower->ColliderNum(), 0);
    EXPECT_FALSE(Shown("Effects_smoke"));
    EXPECT_FALSE(Shown("Effects_bomb"));
}

TEST_F(MowerItemTest, AStoppedRunNeverReportsAndTheMowerStaysWhereItWas) {
    mower->StartRun({{0, 0, 0}, {0, 0, 10}}, Recorder());
    StepUntilZ(2);
    mower->StopMove();
    const Vector3 stopped = mower->transform().position();
    // Five seconds are well over the 2.1 that the full run would have taken, so a report that was
    // merely late would be caught.
    for (int frame = 0; frame < 300; ++frame) app.Frame();
    EXPECT_TRUE(reports.empty());
    EXPECT_NEAR(mower->transform().position().z, stopped.z, 1e-4f);
    EXPECT_FALSE(Shown("Effects_cut_grass"));
}

TEST_F(MowerItemTest, TheCuttingVolumeIsLiveOnlyDuringARun) {
    const auto* cutter = mower->transform().Find("LM")->gameObject().GetComponent<engine::SphereCollider>();
    EXPECT_FALSE(cutter->enabled());
    mower->StartRun({{0, 0, 0}, {0, 0, 2}}, Recorder());
    // The volume is switched on by StartRun itself, so the first frame of the run already cuts and
    // collides.
    EXPECT_TRUE(cutter->enabled());
    RunUntilReported();
    EXPECT_FALSE(cutter->enabled());
}
