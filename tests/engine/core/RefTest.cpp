// Checked handles: a handle reads as gone once its object is deleted, also when a later object
// sits at the same address or in the same slot, and not before the deferred destroy has run.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <optional>
#include <ostream>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

/// Always built in one fixed storage, so each new one takes the address of the one before: the
/// reuse an allocator does at will, made certain (a sanitizer holds freed memory back).
class SameAddress : public Behaviour {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void*) {}
};

alignas(SameAddress) std::byte sameAddressStorage[sizeof(SameAddress)];

void* SameAddress::operator new(std::size_t size) {
    if (size > sizeof(sameAddressStorage)) throw std::bad_alloc();
    return sameAddressStorage;
}

/// Notes in LateUpdate whether `watched` still reads as live.
class Watcher : public Behaviour {
public:
    Ref<GameObject> watched;
    std::vector<bool> seen;
    void LateUpdate() override { seen.push_back(static_cast<bool>(watched)); }
};

/// How the first SameAddress goes, and the object the next one is built on.
struct Ending {
    const char* name;
    GameObject* (*end)(std::optional<Application>& app, GameObject& holder, SameAddress& first);
    /// The next one takes the slot the first one freed, so only the generation tells them apart.
    bool sameSlot;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class RefTest : public ::testing::Test {
protected:
    std::optional<Application> app{std::in_place};
};

class RefReuseTest : public RefTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RefReuseTest, AHandleToAGoneObjectStaysGoneWhenTheNextTakesItsAddress) {
    GameObject* holder = GameObject::Create("holder");
    auto* first = holder->AddComponent<SameAddress>();
    const Ref<SameAddress> old(first);
    const ObjectHandle oldHandle = first->handle();
    ASSERT_EQ(old.get(), first);

    GameObject* nextHolder = GetParam().end(app, *holder, *first);
    auto* next = nextHolder->AddComponent<SameAddress>();
    const Ref<SameAddress> fresh(next);

    ASSERT_EQ(static_cast<void*>(next), static_cast<void*>(first)) << "the address is reused";
    if (GetParam().sameSlot) {
        ASSERT_EQ(next->handle().index, oldHandle.index) << "the slot is reused";
    }
    EXPECT_FALSE(old);
    EXPECT_EQ(old.get(), nullptr);
    EXPECT_FALSE(old == next);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(fresh.get(), next);
    EXPECT_FALSE(old == fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RefReuseTest,
    ::testing::Values(
        Ending{"DestroyedComponent",
               [](std::optional<Application>& app, GameObject& holder, SameAddress& first) {
                   Object::Destroy(&first);
                   app->Frame();
                   return &holder;
               },
               true},
        Ending{"DestroyedObject",
               [](std::optional<Application>& app, GameObject& holder, SameAddress&) {
                   Object::Destroy(&holder);
                   app->Frame();
                   return GameObject::Create("next");
               },
               false},
        // A handle kept in a static (a singleton's) outlives the Application that made its object.
        Ending{"EndedApplication",
               [](std::optional<Application>& app, GameObject&, SameAddress&) {
                   app.reset();
                   app.emplace();
                   return GameObject::Create("next");
               },
               false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST_F(RefTest, HandlesIntoADestroyedTreeReadAsGoneOnlyAfterTheFramesDeferredDestroys) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    const Ref<GameObject> rootHandle(root);
    const Ref<GameObject> childHandle(child);
    const Ref<SameAddress> component(root->AddComponent<SameAddress>());
    const Ref<Transform> childTransform(&child->transform());
    auto* watcher = GameObject::Create("watcher")->AddComponent<Watcher>();
    watcher->watched = root;
    app->Frame();

    Object::Destroy(root);
    EXPECT_TRUE(rootHandle && childHandle && component && childTransform) << "Destroy only queues";
    app->Frame();
    app->Frame();

    EXPECT_EQ(watcher->seen, (std::vector<bool>{true, true, false})) << "live through the frame of the Destroy";
    for (bool live : {bool(rootHandle), bool(childHandle), bool(component), bool(childTransform)}) EXPECT_FALSE(live);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_FALSE(component.IsEmpty()) << "a gone object's handle still differs from one never set";
    EXPECT_TRUE(Ref<GameObject>().IsEmpty());
    EXPECT_TRUE(Ref<GameObject>(nullptr).IsEmpty());
}

}  // namespace
