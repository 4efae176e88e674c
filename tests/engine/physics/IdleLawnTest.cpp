// A lawn of 10,000 trigger tufts whose behaviours override no per-frame hook, crossed by one
// mower: the frame's passes visit the mower alone, and the step looks only at what moved.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestScene.h"
#include "engine/core/Application.h"
#include "engine/core/World.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr int lawnSide = 100;

/// Like a grass tuft: it only answers to being touched.
class IdleTuft : public Behaviour {
public:
    int touches = 0;
    void Awake() override {}
    void OnTriggerEnter(Collider&) override { ++touches; }
};

class Ticker : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class IdleLawnTest : public ::testing::Test {
protected:
    Application app;
    std::vector<IdleTuft*> tufts;
    GameObject* mower = nullptr;
    Ticker* ticker = nullptr;

    void SetUp() override {
        for (int row = 0; row < lawnSide; ++row)
            for (int column = 0; column < lawnSide; ++column) {
                GameObject* tuft = MakeObject("Tuft", {static_cast<float>(column), 0, static_cast<float>(row)});
                AddBox(tuft, {0.5f, 0.5f, 0.5f}, true);
                tufts.push_back(tuft->AddComponent<IdleTuft>());
            }
        mower = MakeObject("Mower", {-5, 0, 50});
        AddSphere(mower, 0.4f, true);
        AddBody(mower, true);
        ticker = mower->AddComponent<Ticker>();
    }
};

TEST_F(IdleLawnTest, OnlyTheBehaviourWithAPerFrameHookIsVisitedEachFrame) {
    for (int frame = 0; frame < 3; ++frame) app.Frame();
    EXPECT_EQ(ticker->updates, 3);
    struct Expected {
        FramePass pass;
        size_t visited;
    };
    // The colliders and tufts take part in none; the mower's Ticker in Update only (its Start
    // is over after the first frame).
    for (const Expected& expected : {Expected{FramePass::Start, 0}, Expected{FramePass::Update, 1},
                                     Expected{FramePass::LateUpdate, 0}, Expected{FramePass::OnGUI, 0},
                                     Expected{FramePass::Routines, 0}})
        EXPECT_EQ(World::PassSize(expected.pass), expected.visited) << static_cast<int>(expected.pass);
}

TEST_F(IdleLawnTest, AStillTuftMovedIntoTheMowersWayIsTouchedAtTheNextStep) {
    app.Frame();
    GameObject& far = tufts.back()->gameObject();  // at (99, 0, 99), far from the mower
    far.transform().SetPosition({-5, 0, 50});
    app.Frame();
    EXPECT_EQ(tufts.back()->touches, 1);
}

TEST_F(IdleLawnTest, TheMowerCrossingARowTouchesEachTuftOfItOnce) {
    for (int step = 0; step < 40; ++step) {
        mower->transform().SetPosition({-2 + step * 0.25f, 0, 50});
        app.Frame();
    }
    // x from -2 to 7.75, reaching 0.4 + 0.25 beyond the centre: tufts 0..8 of row 50.
    for (int column = 0; column < lawnSide; ++column)
        EXPECT_EQ(tufts[50 * lawnSide + column]->touches, column <= 8 ? 1 : 0) << column;
}

}  // namespace
