// A behaviour takes part in the frame passes of the hooks its class overrides, and in the routine
// pass while it runs routines; the call order of the hooks stays as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Overrides only hooks that have no frame pass, so it must come out with no passes at all.
class Idle : public Behaviour {
public:
    void Awake() override {}
    void OnDestroy() override {}
};
class Updating : public Behaviour {
public:
    void Update() override {}
};
class Late : public Behaviour {
public:
    void LateUpdate() override {}
};
class Drawing : public Behaviour {
public:
    void OnGUI() override {}
};
// The override is protected: a hook counts whatever access the class gives it.
class HiddenStart : public Behaviour {
protected:
    void Start() override {}
};
class BelowUpdating : public Updating {};

// Each class is checked against all four passes, so a pass it wrongly joins fails the test just as
// one it misses does.
TEST(FrameHooks, AClassTakesPartInThePassesOfTheHooksItOrABaseOverrides) {
    struct Case {
        const char* name;
        FrameHooks hooks;
        std::vector<FramePass> passes;
    };
    const std::vector<Case> cases{
        {"Idle", FrameHooks::Of<Idle>(), {}},
        {"Updating", FrameHooks::Of<Updating>(), {FramePass::Update}},
        {"Late", FrameHooks::Of<Late>(), {FramePass::LateUpdate}},
        {"Drawing", FrameHooks::Of<Drawing>(), {FramePass::OnGUI}},
        {"HiddenStart", FrameHooks::Of<HiddenStart>(), {FramePass::Start}},
        {"BelowUpdating", FrameHooks::Of<BelowUpdating>(), {FramePass::Update}},
    };
    for (const Case& c : cases) {
        for (FramePass pass : {FramePass::Start, FramePass::Update, FramePass::LateUpdate, FramePass::OnGUI}) {
            const bool expected = std::find(c.passes.begin(), c.passes.end(), pass) != c.passes.end();
            EXPECT_EQ(c.hooks.Has(pass), expected) << c.name << " pass " << static_cast<int>(pass);
        }
        // Start is needed by a class in any of the four passes, not only by one that overrides
        // Start: Updating has only Update and still needs it, while Idle has none and does not.
        EXPECT_EQ(c.hooks.NeedsStart(), !c.passes.empty()) << c.name;
    }
}

class Entering : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override {}
};
class Leaving : public Behaviour {
public:
    void OnTriggerExit(Collider&) override {}
};
class HiddenEnter : public Behaviour {
protected:
    void OnTriggerEnter(Collider&) override {}
};
class BelowEntering : public Entering {};

// Either trigger message is enough, whether entering or leaving, inherited or protected.
// FrameHooks::All() stands for a class whose overrides are not known and must answer yes, so that
// no message is lost.
TEST(FrameHooks, AClassHearsTriggersWhenItOrABaseOverridesATriggerMessage) {
    struct Case {
        const char* name;
        FrameHooks hooks;
        bool hears;
    };
    const Case cases[] = {
        {"Idle", FrameHooks::Of<Idle>(), false},
        {"Updating", FrameHooks::Of<Updating>(), false},
        {"Entering", FrameHooks::Of<Entering>(), true},
        {"Leaving", FrameHooks::Of<Leaving>(), true},
        {"HiddenEnter", FrameHooks::Of<HiddenEnter>(), true},
        {"BelowEntering", FrameHooks::Of<BelowEntering>(), true},
        {"a class not known", FrameHooks::All(), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.hooks.HearsTriggers(), c.hears) << c.name;
    // NeedsStart follows the per-frame hooks alone, so a class that only hears triggers stays out
    // of the start pass.
    EXPECT_FALSE(FrameHooks::Of<Entering>().NeedsStart()) << "a trigger message is no per-frame hook";
}

class Counting : public Behaviour {
public:
    // The hooks use this without a null check, so it must be set before the first frame in which
    // the behaviour is enabled.
    std::vector<std::string>* journal = nullptr;
    void Start() override { journal->push_back("Start"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

TEST(FrameHooks, StartStillRunsBeforeTheFirstLateUpdateOfABehaviourWithoutUpdate) {
    Application app;
    std::vector<std::string> journal;
    auto* counting = GameObject::Create("a")->AddComponent<Counting>();
    counting->journal = &journal;
    // Disabled before any frame has run, so Start is still owed when the behaviour is enabled
    // again.
    counting->SetEnabled(false);
    app.Frame();
    EXPECT_TRUE(journal.empty());
    counting->SetEnabled(true);
    app.Frame();
    app.Frame();
    // The disabled frame adds nothing, the second frame gives Start and LateUpdate, and the third
    // gives LateUpdate alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"Start", "LateUpdate", "LateUpdate"}));
    // Start runs once, so the behaviour leaves that pass afterwards but stays in the one for
    // LateUpdate.
    EXPECT_EQ(World::PassSize(FramePass::Start), 0u);
    EXPECT_EQ(World::PassSize(FramePass::LateUpdate), 1u);
}

// Suspends twice, so it is still running after the frame that first resumes it.
Routine WaitTwoFrames() {
    co_await NextFrame();
    co_await NextFrame();
}

TEST(FrameHooks, ABehaviourIsInTheRoutinePassOnlyWhileItRunsRoutines) {
    Application app;
    auto* idle = GameObject::Create("a")->AddComponent<Idle>();
    EXPECT_EQ(World::PassSize(FramePass::Routines), 0u);
    idle->StartCoroutine(WaitTwoFrames());
    // Starting the routine puts the behaviour in the pass at once, without waiting for a frame.
    EXPECT_EQ(World::PassSize(FramePass::Routines), 1u);
    // Three frames are enough for a routine with two waits to run to its end and for the behaviour
    // to leave the pass.
    app.Frame();
    app.Frame();
    app.Frame();
    EXPECT_EQ(idle->RunningCoroutineCount(), 0u);
    EXPECT_EQ(World::PassSize(FramePass::Routines), 0u);
}

TEST(FrameHooks, ABehaviourBuiltFromDataTakesItsClassHooks) {
    Application app;
    // The names must match the "type" values in the JSON below, and both classes are registered
    // before the object is read.
    ComponentRegistry::Register<Updating>("FrameHooksUpdating");
    ComponentRegistry::Register<Idle>("FrameHooksIdle");
    GameObject* object = ObjectTreeReader::Read(
        nlohmann::json::parse(R"({"name": "a", "components": [{"type": "FrameHooksUpdating"}, {"type": "FrameHooksIdle"}]})"),
        nullptr, "test", nullptr);
    ASSERT_NE(object, nullptr);
    // Two behaviours were built, but only Updating joins: Idle overrides no frame hook.
    EXPECT_EQ(World::PassSize(FramePass::Update), 1u);
    // Updating waits here although it does not override Start, because any per-frame hook makes a
    // behaviour need the start pass.
    EXPECT_EQ(World::PassSize(FramePass::Start), 1u);
    // Destroy is deferred, so a frame has to run before the pass can be empty.
    Object::Destroy(object);
    app.Frame();
    EXPECT_EQ(World::PassSize(FramePass::Update), 0u);
}

}  // namespace
