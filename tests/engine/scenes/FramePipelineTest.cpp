// The real subsystems run in the frame's declared order whichever of them a game touches first: in
// one step a web request and a resource load complete before Update, routines follow, a tween
// moves a ball into a trigger and physics reports that touch in the same step, then LateUpdate
// runs and the UI hears the click last.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/net/WebRequest.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScene.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr Vector2 buttonCentre{270, 480};
const std::string readableFile = LAWNSHOT_SOURCE_DIR "/assets/ProjectSettings.json";

struct Journal {
    bool recording = false;
    std::vector<std::string> entries;
    void Note(const std::string& entry) {
        if (recording) entries.push_back(entry);
    }
};

class StepWitness : public Behaviour {
public:
    Journal* journal = nullptr;
    void Start() override { StartCoroutine(EveryStep()); }
    void Update() override { journal->Note("Update"); }
    void LateUpdate() override { journal->Note("LateUpdate"); }
    Routine EveryStep() {
        for (;;) {
            co_await NextFrame();
            journal->Note("routine");
        }
    }
};

class TriggerWitness : public Behaviour {
public:
    Journal* journal = nullptr;
    void OnTriggerEnter(Collider&) override { journal->Note("trigger"); }
};

enum class Subsystem { Input, Tweens, Physics, UIEvents, WebRequests, ResourceLoads };

/// Starts `subsystem` for the running application, as the first use of it in a game would.
void Touch(Subsystem subsystem) {
    switch (subsystem) {
        case Subsystem::Input: InputSystem::SetScreenSize(540, 960); break;
        case Subsystem::Tweens: TweenRunner::Current(); break;
        // Any use of physics starts its world; the two layers collide already.
        case Subsystem::Physics: Physics::IgnoreLayerCollision(30, 31, false); break;
        case Subsystem::UIEvents: EventSystem::Attach(); break;
        case Subsystem::WebRequests: WebRequest::Get("file://" + readableFile); break;
        case Subsystem::ResourceLoads: Resources::LoadAsync<TextAsset>("Texts/absent"); break;
    }
}

struct TouchOrder {
    const char* name;
    std::vector<Subsystem> order;
    friend void PrintTo(const TouchOrder& c, std::ostream* out) { *out << c.name; }
};

class FramePipelineTest : public engine::ui::testing::UiScene, public ::testing::WithParamInterface<TouchOrder> {};

TEST_P(FramePipelineTest, OneStepRunsTheSubsystemsInTheDeclaredOrder) {
    for (Subsystem subsystem : GetParam().order) Touch(subsystem);
    Journal journal;

    Canvas* canvas = MakeCanvas();
    Image* image = Make<Image>("Button", *canvas, {0, 0}, {200, 100});
    auto* button = image->gameObject().AddComponent<Button>();
    button->targetGraphic = image;
    button->onClick += [&journal] { journal.Note("click"); };

    GameObject* box = GameObject::Create("box");
    box->transform().SetPosition({5, 0, 0});
    box->AddComponent<BoxCollider>()->isTrigger = true;
    box->AddComponent<TriggerWitness>()->journal = &journal;
    GameObject* ball = GameObject::Create("ball");
    ball->transform().SetPosition({3.9f, 0, 0});
    ball->AddComponent<Rigidbody>()->isKinematic = true;
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    GameObject::Create("witness")->AddComponent<StepWitness>()->journal = &journal;

    app.Frame();
    Pointer(PointerAction::Down, buttonCentre);

    // All of this lands in the next step: the release, both completions, and a one-step tween
    // that carries the ball into the box.
    InputSystem::Queue({.action = PointerAction::Up, .device = PointerDevice::Mouse, .position = buttonCentre});
    WebRequest::Get("file://" + readableFile)->OnCompleted([&journal](AsyncOperation&) {
        journal.Note("request completed");
    });
    Resources::LoadAsync<TextAsset>("Texts/absent")->OnCompleted([&journal](AsyncOperation&) {
        journal.Note("resource loaded");
    });
    Transform& ballPlacement = ball->transform();
    Tween::To(
        ballPlacement, [&ballPlacement] { return ballPlacement.position(); },
        [&ballPlacement, &journal](Vector3 at) {
            ballPlacement.SetPosition(at);
            journal.Note("tween");
        },
        Vector3{4.1f, 0, 0}, 1.0f / 60.0f);
    journal.recording = true;
    app.Frame();

    EXPECT_EQ(journal.entries, (std::vector<std::string>{"request completed", "resource loaded", "Update", "routine",
                                                         "tween", "trigger", "LateUpdate", "click"}));
}

INSTANTIATE_TEST_SUITE_P(
    TouchOrders, FramePipelineTest,
    ::testing::Values(TouchOrder{"FrameOrder",
                                 {Subsystem::Input, Subsystem::WebRequests, Subsystem::ResourceLoads,
                                  Subsystem::Tweens, Subsystem::Physics, Subsystem::UIEvents}},
                      TouchOrder{"Reversed",
                                 {Subsystem::UIEvents, Subsystem::Physics, Subsystem::Tweens,
                                  Subsystem::ResourceLoads, Subsystem::WebRequests, Subsystem::Input}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
