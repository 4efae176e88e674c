// A frame runs the stages in the order FrameStage declares them, each simulation step from Time to
// SceneActivation and then, once per rendered frame, the rendering stages; the order in which the
// stages got their work does not change it. A stage has one owner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

/// What the stages of one step did, each written as the name of its stage. The clock is seen to
/// move ("Time") by whichever stage first reads the new step.
class StageJournal {
public:
    void Note(FrameStage stage) {
        if (!recording) return;
        if (Time::frameCount() != lastStep_) entries.emplace_back(FrameStageName(FrameStage::Time));
        lastStep_ = Time::frameCount();
        entries.emplace_back(FrameStageName(stage));
    }
    void Record() {
        recording = true;
        lastStep_ = Time::frameCount();
    }

    bool recording = false;
    std::vector<std::string> entries;

private:
    int64_t lastStep_ = 0;
};

/// Writes the application's own stages into the journal through the behaviour hooks, routines,
/// destroys and scene activation that run in them.
class StageWitness : public Behaviour {
public:
    StageJournal* journal = nullptr;
    GameObject* doomed = nullptr;

    void Start() override {
        StartCoroutine(EveryStep());
        StartCoroutine(EveryEndOfStep());
    }
    void Update() override {
        journal->Note(FrameStage::StartAndUpdate);
        if (journal->recording) Destroy(doomed);
    }
    void LateUpdate() override { journal->Note(FrameStage::LateUpdate); }
    void OnGUI() override { journal->Note(FrameStage::OnGUI); }

    Routine EveryStep() {
        for (;;) {
            co_await NextFrame();
            journal->Note(FrameStage::Routines);
        }
    }
    Routine EveryEndOfStep() {
        for (;;) {
            co_await EndOfFrame();
            journal->Note(FrameStage::EndOfStepRoutines);
        }
    }
};

class DestroyWitness : public Behaviour {
public:
    StageJournal* journal = nullptr;
    void OnDestroy() override { journal->Note(FrameStage::Destroys); }
};

/// The stages whose work belongs to subsystems outside the core, in some registration order.
struct RegistrationCase {
    const char* name;
    std::vector<FrameStage> order;
    friend void PrintTo(const RegistrationCase& c, std::ostream* out) { *out << c.name; }
};

const std::vector<FrameStage> subsystemStages = {
    FrameStage::Input,   FrameStage::WebRequests, FrameStage::ResourceLoads, FrameStage::ServiceCallbacks,
    FrameStage::Tweens,  FrameStage::Physics,     FrameStage::UIEvents,      FrameStage::Render3D,
    FrameStage::RenderCanvases,
};

std::vector<FrameStage> Reversed(std::vector<FrameStage> stages) {
    std::reverse(stages.begin(), stages.end());
    return stages;
}

class FrameOrderTest : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(FrameOrderTest, OneRenderedStepRunsEveryStageOnceInTheDeclaredOrder) {
    Application app({.renderHeadless = true});
    StageJournal journal;
    for (FrameStage stage : GetParam().order) app.RegisterStage(stage, [&journal, stage] { journal.Note(stage); });
    GameObject* witnessObject = GameObject::Create("witness");
    auto* witness = witnessObject->AddComponent<StageWitness>();
    witness->journal = &journal;
    witness->doomed = GameObject::Create("doomed");
    witness->doomed->AddComponent<DestroyWitness>()->journal = &journal;
    SceneManager::RegisterScene("StageTestScene", [&journal](const std::string&, Scene&) {
        journal.Note(FrameStage::SceneActivation);
        return true;
    });
    app.Frame();
    // Asked for between steps, the scene is read and activated in the next one.
    SceneManager::LoadSceneAsync("StageTestScene", LoadSceneMode::Additive);

    journal.Record();
    app.Frame();

    std::vector<std::string> declared;
    for (size_t index = 0; index < frameStageCount; ++index)
        declared.emplace_back(FrameStageName(static_cast<FrameStage>(index)));
    EXPECT_EQ(journal.entries, declared);
}

INSTANTIATE_TEST_SUITE_P(
    Registrations, FrameOrderTest,
    ::testing::Values(RegistrationCase{"InDeclaredOrder", subsystemStages},
                      RegistrationCase{"InReverse", Reversed(subsystemStages)},
                      // As a game touches them: the pointer first, the renderer, then whatever a
                      // scene's first frames use.
                      RegistrationCase{"AsAGameStarts",
                                       {FrameStage::Input, FrameStage::Render3D, FrameStage::UIEvents,
                                        FrameStage::RenderCanvases, FrameStage::Tweens, FrameStage::ResourceLoads,
                                        FrameStage::Physics, FrameStage::WebRequests, FrameStage::ServiceCallbacks}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameStageTest, AStageHasOneOwnerAndASecondRegistrationIsABug) {
    Application app;
    int physicsSteps = 0;
    app.RegisterStage(FrameStage::Physics, [&physicsSteps] { ++physicsSteps; });
    EXPECT_THROW(app.RegisterStage(FrameStage::Physics, [] {}), std::logic_error);
    EXPECT_THROW(app.RegisterStage(FrameStage::StartAndUpdate, [] {}), std::logic_error)
        << "the world's stages are the application's own";
    app.Frame();
    EXPECT_EQ(physicsSteps, 1) << "the owner's work stays";
}

TEST(FrameStageTest, WorkThatUnregistersItsStageFinishesThisRunAndRunsNoMore) {
    Application app;
    int runs = 0;
    // Large enough to live on the heap: if the work were destroyed while it runs, reading it
    // afterwards would read freed memory.
    const std::string payload(64, 'x');
    app.RegisterStage(FrameStage::ServiceCallbacks, [&app, &runs, payload] {
        app.UnregisterStage(FrameStage::ServiceCallbacks);
        runs += payload.size() == 64 ? 1 : 0;
    });
    app.RunFrames(3);
    EXPECT_EQ(runs, 1);
    app.RegisterStage(FrameStage::ServiceCallbacks, [&runs] { runs += 10; });
    app.Frame();
    EXPECT_EQ(runs, 11) << "an unregistered stage takes new work";
}

}  // namespace
