// Prefabs are read once: the first copy reads the JSON tree, later copies are built from what that
// read decoded and equal a fresh read in every field, component, flag and hook.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TestComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/storage/Paths.h"

using namespace engine;

namespace {

/// Counts its frames, to show that a copy's per-frame hooks are registered.
class Ticker : public Behaviour {
public:
    int32_t updates = 0;
    void Update() override { ++updates; }
};

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents();
        ComponentRegistry::Register<Ticker>("Ticker");
        Paths::SetDataPath(LAWNSHOT_SOURCE_DIR "/tests/engine/assets/fixtures");
    }
    void TearDown() override { Paths::SetDataPath(""); }

    std::shared_ptr<Prefab> Load(const char* path) {
        std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(path);
        EXPECT_NE(prefab, nullptr) << path;
        return prefab;
    }

    Application app;
};

/// `root` and every object under it, depth first.
std::vector<GameObject*> Objects(GameObject& root) {
    std::vector<GameObject*> objects;
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        objects.push_back(&object);
        for (int i = 0; i < object.transform().childCount(); ++i) walk(object.transform().GetChild(i)->gameObject());
    };
    walk(root);
    return objects;
}

/// Where `object` stands in `objects` (-1: not there), to compare references between two trees.
int IndexIn(const std::vector<GameObject*>& objects, const GameObject* object) {
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i] == object) return static_cast<int>(i);
    return -1;
}

/// Everything two trees built from the same data must share: the serialised form (names, ids,
/// tags, layers, active flags, placement, components in order, every field, references within the
/// tree) and what the hooks did: enabled flags, Awake, OnEnable, what Awake saw, Update.
void ExpectSameTree(GameObject& actual, GameObject& expected) {
    EXPECT_EQ(ObjectTreeWriter::Write(actual), ObjectTreeWriter::Write(expected));
    const std::vector<GameObject*> actualObjects = Objects(actual);
    const std::vector<GameObject*> expectedObjects = Objects(expected);
    ASSERT_EQ(actualObjects.size(), expectedObjects.size());
    for (size_t i = 0; i < actualObjects.size(); ++i) {
        GameObject& a = *actualObjects[i];
        GameObject& e = *expectedObjects[i];
        EXPECT_EQ(a.activeInHierarchy(), e.activeInHierarchy()) << e.name();
        ASSERT_EQ(a.components().size(), e.components().size()) << e.name();
        for (size_t c = 0; c < a.components().size(); ++c) {
            Component& ac = *a.components()[c];
            Component& ec = *e.components()[c];
            ASSERT_EQ(typeid(ac), typeid(ec)) << e.name();
            if (auto* behaviour = dynamic_cast<Behaviour*>(&ec)) {
                EXPECT_EQ(dynamic_cast<Behaviour&>(ac).enabled(), behaviour->enabled()) << e.name();
            }
            if (auto* marker = dynamic_cast<Marker*>(&ec)) {
                EXPECT_EQ(dynamic_cast<Marker&>(ac).awakeCalls, marker->awakeCalls) << e.name();
                EXPECT_EQ(dynamic_cast<Marker&>(ac).enableCalls, marker->enableCalls) << e.name();
            }
            if (auto* ticker = dynamic_cast<Ticker*>(&ec)) {
                EXPECT_EQ(dynamic_cast<Ticker&>(ac).updates, ticker->updates);
            }
            if (auto* probe = dynamic_cast<Probe*>(&ec)) {
                const Probe::AtAwake& seen = dynamic_cast<Probe&>(ac).atAwake;
                EXPECT_EQ(seen.calls, probe->atAwake.calls);
                EXPECT_EQ(seen.count, probe->atAwake.count);
                EXPECT_EQ(seen.label, probe->atAwake.label);
                EXPECT_EQ(IndexIn(actualObjects, seen.target), IndexIn(expectedObjects, probe->atAwake.target));
                EXPECT_EQ(dynamic_cast<Probe&>(ac).text, probe->text) << "the asset is the store's, shared";
            }
        }
    }
}

TEST_F(PrefabTest, ManyCopiesReadThePrefabsTreeOnce) {
    std::shared_ptr<Prefab> prefab = Load("Prefabs/Yard");
    const int64_t before = ObjectTreeReader::ObjectsRead();

    for (int copy = 0; copy < 10; ++copy) ASSERT_NE(Instantiate(*prefab), nullptr);

    EXPECT_EQ(ObjectTreeReader::ObjectsRead() - before, 4) << "Yard, Gate, Hinge and Shed, each read once";
}

TEST_F(PrefabTest, ACopyBuiltFromTheFirstReadEqualsAFreshReadOfTheTree) {
    std::shared_ptr<Prefab> prefab = Load("Prefabs/Yard");
    Instantiate(*prefab);  // reads the tree
    GameObject* copy = Instantiate(*prefab, Vector3(4, 0, 4), Quaternion::Euler(0, 30, 0));
    GameObject* fresh = ObjectTreeReader::Read(prefab->tree(), nullptr, "Prefabs/Yard.json");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(fresh, nullptr);
    fresh->SetName("Yard(Clone)");
    fresh->transform().SetPosition({4, 0, 4});
    fresh->transform().SetRotation(Quaternion::Euler(0, 30, 0));
    app.Frame();

    ExpectSameTree(*copy, *fresh);
    // The fixture reaches every kind of value, so a kind the copy dropped would show above; these
    // make sure the comparison compares something.
    auto* probe = copy->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->enabled());
    EXPECT_EQ(probe->label, "yard");
    EXPECT_EQ(probe->moods, (std::vector<Mood>{Mood::Busy, Mood::Calm}));
    GameObject& gate = copy->transform().Find("Gate")->gameObject();
    EXPECT_EQ(probe->target.get(), &gate);
    EXPECT_EQ(probe->marker.get(), gate.GetComponents<Marker>()[1]);
    EXPECT_EQ(probe->targets[2].get(), copy);
    EXPECT_EQ(probe->markers[1].get(), copy->transform().Find("Shed")->gameObject().GetComponent<Marker>());
    EXPECT_NE(probe->text, nullptr);
    EXPECT_FALSE(gate.activeSelf());
    EXPECT_EQ(gate.layer(), 8);
    EXPECT_EQ(copy->tag(), "Mower");
    EXPECT_EQ(copy->transform().Find("Shed")->gameObject().GetComponent<Ticker>()->updates, 1);
}

TEST_F(PrefabTest, DataProblemsAreLoggedByTheReadAndAMissingTargetByEveryCopy) {
    std::shared_ptr<Prefab> prefab = Load("Prefabs/Faulty");
    LogCapture log;

    GameObject* first = Instantiate(*prefab);
    GameObject* second = Instantiate(*prefab);

    EXPECT_EQ(log.Count(LogLevel::Error, "Probe.count of 'Faulty' expects a whole number"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Probe.target of 'Faulty' refers to 'nowhere'"), 2);
    ASSERT_NE(second, nullptr);
    ExpectSameTree(*second, *first);
    EXPECT_EQ(second->GetComponent<Probe>()->count, 3) << "the rejected value leaves the constructor's";
    EXPECT_EQ(second->GetComponent<Probe>()->label, "kept");
}

}  // namespace
