// Instantiate: copies through the object-tree format keep serialised fields, start the rest from
// the constructor, remap references inside the copy and keep those that leave it.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TestComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/Paths.h"
#include "support/ExpectNear.h"

using namespace engine;

namespace {

/// Same rotation up to float error (q and -q are the same rotation).
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so an
    // absolute value of 1 means no turn is left between the two.
    EXPECT_NEAR(std::abs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f);
}

// Gives each test its own Application, which exists before SetUp runs and lasts until after
// TearDown, so objects of one test do not reach the next.
class InstantiateTest : public ::testing::Test {
protected:
    // The copy is built through registered component types, so they must be known before a test
    // calls Instantiate. Repeating the registration for each test does no harm.
    void SetUp() override { RegisterTestComponents(); }
    // Some tests point the data path at the fixtures folder. Clearing it here keeps that choice
    // from leaking into later tests.
    void TearDown() override { Paths::SetDataPath(""); }
    Application app;
};

// Sets one field of each serialised kind to a telling value, copies the object and compares field
// by field.
TEST_F(InstantiateTest, CopiesSerialisedFieldsAndStartsTheOthersFromTheConstructor) {
    GameObject* original = GameObject::Create("Source");
    auto* probe = original->AddComponent<Probe>();
    probe->flag = true;
    probe->count = -42;
    // 0.1 has no exact binary form, and the copy is compared with exact equality, so the trip
    // through the tree format must preserve every bit of the float.
    probe->speed = 0.1f;
    probe->label = "copied";
    probe->size = {3, 4};
    probe->offset = {1, -2, 3.25f};
    probe->turn = Quaternion::Euler(10, 200, 30);
    // An alpha of 0.5 would be 127.5 of 255, which no byte can hold, so the exact comparison below
    // fails if the colour is squeezed into hex digits on the way.
    probe->tint = {0.2f, 0.4f, 0.6f, 0.5f};
    probe->mood = Mood::Angry;
    probe->grade = Grade::High;
    probe->numbers = {1, 2, 3};
    // The empty text in the middle shows that empty elements keep their place in a list.
    probe->words = {"a", "", "c"};
    probe->points = {{1, 2, 3}, {4, 5, 6}};
    probe->moods = {Mood::Busy, Mood::Calm};
    // The field is not serialised, and 99 differs from the constructor's 7, so the check below can
    // tell a copied value from a fresh one.
    probe->runtimeCounter = 99;

    GameObject* clone = Instantiate(*original);

    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Source(Clone)");
    auto* copy = clone->GetComponent<Probe>();
    ASSERT_NE(copy, nullptr);
    // Without this check a call that handed back the original would pass all the comparisons that
    // follow.
    ASSERT_NE(copy, probe);
    EXPECT_EQ(copy->flag, true);
    EXPECT_EQ(copy->count, -42);
    EXPECT_EQ(copy->speed, 0.1f);
    EXPECT_EQ(copy->label, "copied");
    EXPECT_EQ(copy->size, Vector2(3, 4));
    EXPECT_EQ(copy->offset, Vector3(1, -2, 3.25f));
    // Rotations pass through the format as Euler angles and are rebuilt from them, so the result
    // may differ by rounding or by sign and cannot be compared exactly.
    ExpectSameRotation(copy->turn, probe->turn);
    EXPECT_EQ(copy->tint, probe->tint);
    EXPECT_EQ(copy->mood, Mood::Angry);
    EXPECT_EQ(copy->grade, Grade::High);
    EXPECT_EQ(copy->numbers, probe->numbers);
    EXPECT_EQ(copy->words, probe->words);
    EXPECT_EQ(copy->points, probe->points);
    EXPECT_EQ(copy->moods, probe->moods);
    EXPECT_EQ(copy->runtimeCounter, 7) << "fields that are not serialised start from the constructor";
    EXPECT_EQ(original->name(), "Source");
}

// Mixes references to the root itself, to its children, to an object outside the tree and to
// nothing, because each of these takes a different way through the copy.
TEST_F(InstantiateTest, ReferencesIntoTheTreeAreRemappedAndReferencesOutOfItAreKept) {
    GameObject* outside = GameObject::Create("Outside");
    auto* outsideMarker = outside->AddComponent<Marker>();
    GameObject* root = GameObject::Create("Root");
    GameObject* first = GameObject::Create("First", &root->transform());
    GameObject* second = GameObject::Create("Second", &root->transform());
    second->AddComponent<Marker>()->value = 1;
    // With two Markers on one object, a reference has to record which of them it means. A copy
    // that took the first would show the value 1 instead of 2.
    auto* secondMarker = second->AddComponent<Marker>();  // the second Marker on that object
    secondMarker->value = 2;
    auto* probe = root->AddComponent<Probe>();
    probe->target = first;
    probe->marker = secondMarker;
    // The null in the third place must survive as an element, otherwise the last entry would move
    // up.
    probe->targets = {root, outside, nullptr, second};
    probe->markers = {outsideMarker, secondMarker};

    GameObject* clone = Instantiate(*root);

    ASSERT_NE(clone, nullptr);
    // Looking the children up under the clone gives the expected addresses without relying on the
    // references under test.
    GameObject* cloneFirst = &clone->transform().Find("First")->gameObject();
    GameObject* cloneSecond = &clone->transform().Find("Second")->gameObject();
    auto* copy = clone->GetComponent<Probe>();
    EXPECT_EQ(copy->target, cloneFirst);
    ASSERT_NE(copy->marker, nullptr);
    EXPECT_EQ(copy->marker, cloneSecond->GetComponents<Marker>().at(1));
    EXPECT_EQ(copy->marker->value, 2);
    // References to the root and its child now name their copies, while the outside object is the
    // very same one and the empty entry is still empty.
    EXPECT_EQ(copy->targets, (std::vector<Ref<GameObject>>{clone, outside, nullptr, cloneSecond}));
    EXPECT_EQ(copy->markers, (std::vector<Ref<Marker>>{outsideMarker, cloneSecond->GetComponents<Marker>().at(1)}));
    // The original is untouched.
    EXPECT_EQ(probe->target, first);
    EXPECT_EQ(probe->marker, secondMarker);
}

TEST_F(InstantiateTest, TheCopysHandlesNameTheCopysObjectsAndLiveOnTheirOwn) {
    GameObject* root = GameObject::Create("Root");
    GameObject* first = GameObject::Create("First", &root->transform());
    auto* probe = root->AddComponent<Probe>();
    probe->target = first;
    probe->marker = first->AddComponent<Marker>();

    // Passing a component copies its whole object and returns the matching component. The handle
    // is kept instead of a plain pointer so that the next line can test that it is alive.
    const Ref<Probe> copy(Instantiate(*probe));
    ASSERT_TRUE(copy);
    GameObject& cloneFirst = copy->transform().Find("First")->gameObject();
    ASSERT_NE(&cloneFirst, first);
    EXPECT_EQ(copy->target, &cloneFirst);
    EXPECT_EQ(copy->marker, cloneFirst.GetComponent<Marker>());

    // Each tree's handles follow their own targets only.
    Object::Destroy(first);
    // Destroy takes effect at the end of a frame, so the handles are checked after one has run.
    app.Frame();
    // Destroying the child takes its Marker along, which empties both handles of the original,
    // although only the GameObject was named in the call.
    EXPECT_FALSE(probe->target);
    EXPECT_FALSE(probe->marker);
    EXPECT_EQ(copy->target, &cloneFirst);
    EXPECT_EQ(copy->marker, cloneFirst.GetComponent<Marker>());
    // This time a single component is destroyed, so the marker handle empties while the handle to
    // the object that carried it stays valid.
    Object::Destroy(copy->marker.get());
    app.Frame();
    EXPECT_FALSE(copy->marker);
    EXPECT_EQ(copy->target, &cloneFirst);
}

TEST_F(InstantiateTest, ChildrenKeepOrderNamesTagsLayersAndActiveFlags) {
    GameObject* root = GameObject::Create("Mower");
    root->SetLayer(11);
    const char* names[] = {"LM", "Liner", "Effects_bomb", "Unnamed layer"};
    // Creation order decides the child index, and the lines below address the children by that
    // index.
    for (const char* name : names) GameObject::Create(name, &root->transform());
    root->transform().GetChild(0)->gameObject().SetTag("Mower");
    root->transform().GetChild(1)->gameObject().SetActive(false);
    root->transform().GetChild(2)->gameObject().SetLayer(8);
    root->transform().GetChild(3)->gameObject().SetLayer(20);  // a slot without a name
    // A grandchild shows that the copy goes below the first level and carries a tag there too.
    GameObject::Create("Deep", root->transform().GetChild(2))->SetTag("Player");

    GameObject* clone = Instantiate(*root);

    // The loop below indexes four children, so a wrong count has to stop the test here.
    ASSERT_EQ(clone->transform().childCount(), 4);
    EXPECT_EQ(clone->layer(), 11);
    for (int i = 0; i < 4; ++i) {
        const GameObject& original = root->transform().GetChild(i)->gameObject();
        const GameObject& copy = clone->transform().GetChild(i)->gameObject();
        // Adds the child's name to any failure message from inside the loop.
        SCOPED_TRACE(original.name());
        EXPECT_EQ(copy.name(), original.name());
        EXPECT_EQ(copy.tag(), original.tag());
        EXPECT_EQ(copy.layer(), original.layer());
        EXPECT_EQ(copy.activeSelf(), original.activeSelf());
    }
    Transform* deep = clone->transform().Find("Effects_bomb/Deep");
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->gameObject().tag(), "Player");
}

// The probe records in atAwake what its fields and position were when Awake ran, so the test can
// see the state at that moment and not just the final one.
TEST_F(InstantiateTest, AwakeOfTheCopyRunsOnceAfterEveryFieldAndReferenceIsSet) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", &root->transform());
    auto* probe = root->AddComponent<Probe>();
    probe->count = 12;
    probe->label = "ready";
    probe->target = child;  // a later object than the probe's own
    probe->marker = child->AddComponent<Marker>();
    // The original stands somewhere else than the placement passed to Instantiate, so a position
    // of (1, 2, 3) in the record proves that the placement was applied before Awake.
    root->transform().SetPosition({5, 0, 5});

    GameObject* clone = Instantiate(*root, Vector3(1, 2, 3), Quaternion::identity());

    auto* copy = clone->GetComponent<Probe>();
    // The probe's target is created after the probe's own object, so Awake has to wait until the
    // whole tree is built and its references are resolved.
    GameObject* cloneChild = &clone->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copy->atAwake.calls, 1) << "Awake ran before Instantiate returned, once";
    EXPECT_EQ(copy->atAwake.count, 12);
    EXPECT_EQ(copy->atAwake.label, "ready");
    EXPECT_EQ(copy->atAwake.target, cloneChild);
    EXPECT_EQ(copy->atAwake.marker, cloneChild->GetComponent<Marker>());
    ExpectNear(copy->atAwake.position, {1, 2, 3});
    EXPECT_EQ(cloneChild->GetComponent<Marker>()->awakeCalls, 1);
}

TEST_F(InstantiateTest, InactiveAndDisabledPartsStayAsleepLikeTheirOriginals) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden", &root->transform());
    // The object is inactive before it gets its Marker, and the copy must be built in the same
    // state, without waking anything on it first.
    hidden->SetActive(false);
    hidden->AddComponent<Marker>();
    auto* disabled = root->AddComponent<Marker>();
    disabled->SetEnabled(false);

    GameObject* clone = Instantiate(*root);

    auto* copy = clone->GetComponent<Marker>();
    EXPECT_FALSE(copy->enabled());
    EXPECT_EQ(copy->awakeCalls, 1) << "Awake runs on a disabled behaviour of an active object";
    EXPECT_EQ(copy->enableCalls, 0);
    GameObject& hiddenCopy = clone->transform().GetChild(0)->gameObject();
    EXPECT_FALSE(hiddenCopy.activeSelf());
    EXPECT_EQ(hiddenCopy.GetComponent<Marker>()->awakeCalls, 0);
    // Activating the copy later runs the Awake that was held back, so the inactive state delays
    // the call and does not lose it.
    hiddenCopy.SetActive(true);
    EXPECT_EQ(hiddenCopy.GetComponent<Marker>()->awakeCalls, 1);
}

// The parent's yaw of 90 degrees turns the child's local (0, 0, 2) into a world offset of (2, 0,
// 0), so the child stands at (12, 0, 0). A copy that merely kept the local values would stand at
// (0, 0, 2) and face another way.
TEST_F(InstantiateTest, WithoutAParentTheCopyTakesTheOriginalsWorldPlacement) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    GameObject* original = GameObject::Create("Child", &parent->transform());
    original->transform().SetLocalPosition({0, 0, 2});
    original->transform().SetLocalScale({2, 2, 2});

    GameObject* clone = Instantiate(*original);

    EXPECT_EQ(clone->transform().parent(), nullptr);
    EXPECT_EQ(clone->scene(), &SceneManager::GetActiveScene());
    ExpectNear(clone->transform().position(), original->transform().position());
    ExpectSameRotation(clone->transform().rotation(), original->transform().rotation());
    // The parent has no scale of its own, so the local scale carries over unchanged.
    EXPECT_EQ(clone->transform().localScale(), Vector3(2, 2, 2));
}

TEST_F(InstantiateTest, UnderAParentTheCopyKeepsTheOriginalsLocalPlacement) {
    GameObject* original = GameObject::Create("Original");
    original->transform().SetLocalPosition({1, 2, 3});
    original->transform().SetLocalEulerAngles({0, 45, 0});
    GameObject* holder = GameObject::Create("Holder");
    // An earlier child takes index 0, so index 1 for the copy tells appending from inserting at
    // the front.
    GameObject::Create("Earlier", &holder->transform());
    holder->transform().SetPosition({100, 0, 0});

    GameObject* clone = Instantiate(*original, &holder->transform());

    EXPECT_EQ(clone->transform().parent(), &holder->transform());
    EXPECT_EQ(clone->transform().GetSiblingIndex(), 1) << "the copy is the parent's last child";
    ExpectNear(clone->transform().localPosition(), {1, 2, 3});
    // The local (1, 2, 3) is kept and the holder's offset of 100 on x is added, which gives 101.
    ExpectNear(clone->transform().position(), {101, 2, 3});
    ExpectSameRotation(clone->transform().localRotation(), Quaternion::Euler(0, 45, 0));
}

TEST_F(InstantiateTest, ACopyOfAComponentIsTheCopysCorrespondingComponent) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Marker>()->value = 1;
    auto* second = root->AddComponent<Marker>();
    second->value = 2;

    Marker* copy = Instantiate(*second);

    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, second);
    EXPECT_EQ(copy->gameObject().name(), "Root(Clone)");
    // The result has to be the second Marker of the new object, matching the position of the one
    // passed in.
    EXPECT_EQ(copy, copy->gameObject().GetComponents<Marker>().at(1));
    EXPECT_EQ(copy->value, 2);
    // A Transform can be passed like any other component. The name is again Root(Clone), because
    // the first copy left the original's name alone.
    Transform* transformCopy = Instantiate(root->transform());
    EXPECT_EQ(transformCopy->gameObject().name(), "Root(Clone)");
}

// Compares the asset pointers themselves, so equality means one shared asset and not two with the
// same text.
TEST_F(InstantiateTest, AssetsAreSharedByTheCopyWhetherOrNotTheStoreLoadedThem) {
    Paths::SetDataPath(LAWNSHOT_SOURCE_DIR "/tests/engine/assets/fixtures");
    GameObject* packaged = GameObject::Create("Packaged");
    packaged->AddComponent<Probe>()->text = Resources::Load<TextAsset>("Texts/hello");
    // Two null pointers would compare equal further down, so a failed load must end the test here.
    ASSERT_NE(packaged->GetComponent<Probe>()->text, nullptr);
    GameObject* made = GameObject::Create("Made");
    // This asset has no path in the resource store, so it cannot be found again by name and must
    // be handed to the copy directly.
    made->AddComponent<Probe>()->text = std::make_shared<TextAsset>("made in code");

    EXPECT_EQ(Instantiate(*packaged)->GetComponent<Probe>()->text, packaged->GetComponent<Probe>()->text);
    EXPECT_EQ(Instantiate(*made)->GetComponent<Probe>()->text, made->GetComponent<Probe>()->text);
}

TEST_F(InstantiateTest, AReferenceToADestroyedObjectIsCopiedAsEmpty) {
    GameObject* root = GameObject::Create("Root");
    GameObject* doomed = GameObject::Create("Doomed");
    auto* probe = root->AddComponent<Probe>();
    probe->target = doomed;
    probe->marker = doomed->AddComponent<Marker>();
    Object::Destroy(doomed);
    app.Frame();  // the destroy happens at the end of the frame; the fields' handles then name nothing

    Probe* copy = Instantiate(*probe);

    EXPECT_EQ(copy->target, nullptr);
    EXPECT_EQ(copy->marker, nullptr);
}

// Leaves out a component type that the registry does not know, without giving up the rest of the
// object.
TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithAWarning) {
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Unlisted>();
    root->AddComponent<Tracer>();
    // The capture has to exist before the call whose warning it should hold.
    LogCapture log;

    GameObject* clone = Instantiate(*root);

    EXPECT_EQ(clone->GetComponent<Unlisted>(), nullptr);
    EXPECT_NE(clone->GetComponent<Tracer>(), nullptr) << "a type registered without fields is still copied";
    EXPECT_EQ(log.Count(LogLevel::Warning, "component Unlisted on 'Root' is not registered"), 1);
}

TEST_F(InstantiateTest, APrefabIsBuiltWithItsOwnPlacementOrTheOneGiven) {
    Paths::SetDataPath(LAWNSHOT_SOURCE_DIR "/tests/engine/assets/fixtures");
    std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>("Prefabs/Crate");
    ASSERT_NE(prefab, nullptr);

    // Without arguments the prefab's own position, (1, 0, 2), is used. The second build overrides
    // position and rotation.
    GameObject* first = Instantiate(*prefab);
    GameObject* second = Instantiate(*prefab, Vector3(0, 0, -16), Quaternion::Euler(0, 180, 0));

    EXPECT_EQ(first->name(), "Crate(Clone)");
    ExpectNear(first->transform().position(), {1, 0, 2});
    ExpectNear(second->transform().position(), {0, 0, -16});
    ExpectSameRotation(second->transform().rotation(), Quaternion::Euler(0, 180, 0));
    ASSERT_NE(first->GetComponent<Probe>(), nullptr);
    EXPECT_NE(first->GetComponent<Probe>(), second->GetComponent<Probe>());
    // A reference stored in the prefab resolves to the Lid of the instance it was built for.
    EXPECT_EQ(first->GetComponent<Probe>()->target, &first->transform().Find("Lid")->gameObject());
}

// Does not use the fixture, so it registers the types itself.
TEST(ComponentRegistryTest, CreatesByNameAndRefusesAReusedNameOrType) {
    RegisterTestComponents();
    RegisterTestComponents();  // registering the same pairs again is harmless

    std::unique_ptr<Component> created = ComponentRegistry::Create("Probe");
    EXPECT_NE(dynamic_cast<Probe*>(created.get()), nullptr);
    EXPECT_EQ(ComponentRegistry::Create("Nope"), nullptr);
    EXPECT_EQ(*ComponentRegistry::TypeNameOf(*created), "Probe");
    // The name belongs to Probe already, so a second type may not take it. The next line tries the
    // reverse, a second name for a type that has one.
    EXPECT_THROW(ComponentRegistry::Register<Unlisted>("Probe"), std::invalid_argument);
    EXPECT_THROW(ComponentRegistry::Register<Probe>("ProbeAgain"), std::invalid_argument);
    // The refused registration must leave nothing behind, so the new name still creates nothing.
    EXPECT_EQ(ComponentRegistry::Create("ProbeAgain"), nullptr);
}

}  // namespace
