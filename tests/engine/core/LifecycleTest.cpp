// Lifecycle order, activation, deferred destroy and the frame order of behaviour hooks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

using namespace engine;

namespace {

// Shared by every Recorder and by all the tests here. The fixture clears it before each test; a
// test without the fixture has to clear it itself.
std::vector<std::string> journal;

// Writes each hook call as label and hook name, so that one comparison checks which hooks ran, on
// which object and in what order.
class Recorder : public Behaviour {
public:
    std::string label = "?";
    void Awake() override { journal.push_back(label + ".Awake"); }
    void OnEnable() override { journal.push_back(label + ".OnEnable"); }
    void Start() override { journal.push_back(label + ".Start"); }
    void Update() override { journal.push_back(label + ".Update"); }
    void LateUpdate() override { journal.push_back(label + ".LateUpdate"); }
    void OnDisable() override { journal.push_back(label + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ".OnDestroy"); }
};

// The label is set only after AddComponent returns. On an active object Awake and OnEnable have
// already run and were written with "?"; on an inactive one they are still to come and will carry
// the given label.
Recorder* AddRecorder(GameObject* go, const std::string& label) {
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // Made anew for each test and destroyed after its body. Hooks that run during that shutdown
    // still write to the journal, which outlives the application.
    Application app;
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunWhenAddedStartBeforeFirstUpdate) {
    // Awake runs inside AddComponent, before the label is set, so it shows the default label.
    GameObject* go = GameObject::Create("a");
    AddRecorder(go, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    journal.clear();
    app.Frame();
    app.Frame();
    // Start appears once although two frames ran, and it comes before the first Update.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActiveInHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    // The parent is inactive, so no hook runs while the component is added and the first entries
    // already carry the child's label.
    Recorder* r = AddRecorder(child, "child");
    r->label = "child";
    app.Frame();
    EXPECT_TRUE(journal.empty());
    parent->SetActive(true);
    // Activating the parent runs the hooks at once; no frame is needed in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(journal.back(), "child.OnDisable");
    parent->SetActive(true);
    EXPECT_EQ(journal.back(), "child.OnEnable");  // Awake only once
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.Awake"), 1);
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoUpdateAndStartWaitsForEnable) {
    GameObject* go = GameObject::Create("a");
    Recorder* r = AddRecorder(go, "a");
    r->SetEnabled(false);
    // Drops the entries for Awake, OnEnable and OnDisable, so that what follows shows only the
    // effect of enabling again.
    journal.clear();
    app.Frame();
    EXPECT_TRUE(journal.empty());
    r->SetEnabled(true);
    app.Frame();
    // OnEnable comes from SetEnabled itself and the rest from the frame. Awake is not repeated.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    std::vector<GameObject*> objects;
    for (const char* name : {"first", "second", "third"}) AddRecorder(GameObject::Create(name), name);
    // The first frame gets the Start calls out of the way, leaving only the two update hooks in
    // the next.
    app.Frame();
    journal.clear();
    app.Frame();
    // Every Update runs before the first LateUpdate; the objects are not finished one by one.
    EXPECT_EQ(journal, (std::vector<std::string>{"first.Update", "second.Update", "third.Update", "first.LateUpdate",
                                                 "second.LateUpdate", "third.LateUpdate"}));
}

class Spawner : public Behaviour {
public:
    void Update() override {
        // Spawns once only; otherwise the second frame would add another recorder and its entries
        // would mix with those expected.
        if (!spawned) {
            spawned = true;
            AddRecorder(GameObject::Create("late"), "late");
        }
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    app.Frame();
    // Awake and OnEnable did run during the spawning frame, under the label "?", so only Start and
    // Update are looked for here.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Start"), 0);
    journal.clear();
    app.Frame();
    // Spawner writes nothing to the journal, so the whole of it belongs to the new behaviour.
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("doomed");
    AddRecorder(go, "doomed");
    Ref<GameObject> ref(go);
    app.Frame();
    journal.clear();

    Object::Destroy(go);
    // Until the frame ends the object counts as alive, both through the reference and by name.
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("doomed"), go);
    app.Frame();
    // The frame still runs the object's hooks; it goes at the frame's end.
    EXPECT_EQ(journal, (std::vector<std::string>{"doomed.Update", "doomed.LateUpdate", "doomed.OnDisable",
                                                 "doomed.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST_F(LifecycleTest, DestroyRunsChildrenFirstLaterSiblingsFirst) {
    GameObject* root = GameObject::Create("root");
    AddRecorder(root, "root");
    GameObject* a = GameObject::Create("a", &root->transform());
    AddRecorder(a, "a");
    GameObject* b = GameObject::Create("b", &root->transform());
    AddRecorder(b, "b");
    // a1 gives the earlier sibling a child, so the test sees both rules at once: children before
    // parents and later siblings before earlier ones.
    AddRecorder(GameObject::Create("a1", &a->transform()), "a1");
    journal.clear();
    Object::Destroy(root);
    app.Frame();
    std::vector<std::string> destroys;
    // Keeps only the OnDestroy lines, since the OnDisable calls that come with a destroy are not
    // part of this check.
    for (const auto& line : journal)
        if (line.find("OnDestroy") != std::string::npos) destroys.push_back(line);
    // Below root the later sibling b goes first, then a's subtree with a1 before a, and root last.
    EXPECT_EQ(destroys, (std::vector<std::string>{"b.OnDestroy", "a1.OnDestroy", "a.OnDestroy", "root.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("keeper");
    Ref<GameObject> keeper(go);
    Recorder* r = AddRecorder(go, "r");
    Ref<Recorder> ref(r);
    Object::Destroy(r);
    app.Frame();
    EXPECT_FALSE(ref);
    // Asserted rather than expected because the next line uses the object.
    ASSERT_TRUE(keeper);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

class Thrower : public Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    GameObject::Create("bad")->AddComponent<Thrower>();
    // Made after the throwing one, so its Update comes later in the same pass and shows that the
    // exception did not end the pass.
    AddRecorder(GameObject::Create("good"), "good");
    app.Frame();
    // The message names the hook, the class, the object and the exception's text. One frame ran,
    // so there is exactly one entry.
    EXPECT_EQ(log.Count(LogLevel::Error, "Update of Thrower on 'bad' failed: boom"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "good.Update"), 1);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAboveIt) {
    GameObject* root = GameObject::Create("root");
    GameObject* middle = GameObject::Create("middle", &root->transform());
    GameObject* leaf = GameObject::Create("leaf", &middle->transform());
    GameObject* other = GameObject::Create("other");
    struct Step {
        const char* change;
        void (*apply)(GameObject* root, GameObject* middle, GameObject* leaf, GameObject* other);
        bool middleActive, leafActive;
    };
    // The steps build on each other: each starts from the hierarchy the one before left, so their
    // order matters. Switching leaf off under the inactive root changes nothing visible at first,
    // but shows one step later, when root is on again and leaf stays inactive.
    const Step steps[] = {
        {"root off", [](GameObject* r, GameObject*, GameObject*, GameObject*) { r->SetActive(false); }, false, false},
        {"leaf off under an inactive root", [](GameObject*, GameObject*, GameObject* l, GameObject*) { l->SetActive(false); }, false, false},
        {"root on, leaf still off", [](GameObject* r, GameObject*, GameObject*, GameObject*) { r->SetActive(true); }, true, false},
        {"leaf on", [](GameObject*, GameObject*, GameObject* l, GameObject*) { l->SetActive(true); }, true, true},
        {"other off, middle moved under it", [](GameObject*, GameObject* m, GameObject*, GameObject* o) {
             // The new parent is already inactive when middle moves under it, so it is the move
             // alone that must turn middle and leaf inactive.
             o->SetActive(false);
             m->transform().SetParent(&o->transform());
         }, false, false},
        {"middle back to the root", [](GameObject* r, GameObject* m, GameObject*, GameObject*) { m->transform().SetParent(&r->transform()); }, true, true},
        {"middle to the scene's top", [](GameObject*, GameObject* m, GameObject*, GameObject*) { m->transform().SetParent(nullptr); }, true, true},
    };
    for (const Step& step : steps) {
        step.apply(root, middle, leaf, other);
        EXPECT_EQ(middle->activeInHierarchy(), step.middleActive) << step.change;
        EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.change;
    }
    // other has been inactive since the fifth step, so the child takes its state from the parent
    // at creation, with no later change to bring it about.
    GameObject* born = GameObject::Create("born", &other->transform());
    EXPECT_FALSE(born->activeInHierarchy()) << "a child made under an inactive object";
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAmongLiveObjects) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Recorder* r = AddRecorder(a, "r");
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), r->GetInstanceID());
    // Read now because b is gone after the frame.
    int32_t old = b->GetInstanceID();
    Object::Destroy(b);
    app.Frame();
    // An object made after b's death must not get b's number, or an id kept from before would name
    // the wrong object.
    EXPECT_NE(GameObject::Create("c")->GetInstanceID(), old);
}

// Uses no fixture, because the application has to be destroyed inside the test for its shutdown to
// be observed. The inner block does that, and the journal is cleared just before the block ends so
// that only the shutdown's hooks remain.
TEST(LifecycleShutdown, ShutdownDestroysEverythingWithHooks) {
    journal.clear();
    {
        Application app;
        AddRecorder(GameObject::Create("x"), "x");
        app.Frame();
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"x.OnDisable", "x.OnDestroy"}));
}

}  // namespace

namespace {

// Input comes before WebRequests and the update stage in the frame, so both the counter and the
// recorder show work done after the failure.
TEST(FrameStages, AFailingStageIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    Application app;
    int later = 0;
    app.RegisterStage(FrameStage::Input, [] { throw std::runtime_error("subsystem broke"); });
    app.RegisterStage(FrameStage::WebRequests, [&] { ++later; });
    AddRecorder(GameObject::Create("after"), "after");
    // Removes what adding the recorder wrote, so the count below concerns this frame alone.
    journal.clear();
    app.Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "Frame stage Input failed: subsystem broke"), 1);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "after.Update"), 1);
}

}  // namespace
