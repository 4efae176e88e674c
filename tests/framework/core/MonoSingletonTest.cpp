/*
 * Checks where a component singleton comes from and how long it lives. Instance() first adopts a
 * component already present in the scene; if there is none, it creates a host object named after
 * the class and places it in the persistent scene. The tests follow both kinds through scene loads
 * and disposal, where the end of the host makes the next Instance() call start over. An adopted
 * component stays in its own scene and ends with it.
 */
#include "framework/core/MonoSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "HeadlessAppTest.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

class PlacedManager : public rkFW::MonoSingleton<PlacedManager> {};
class CreatedManager : public rkFW::MonoSingleton<CreatedManager> {};

constexpr const char* kOtherScene = "MonoSingletonTestOther";

class MonoSingletonTest : public HeadlessAppTest {
protected:
    // Runs after the application member has been constructed, so the scene is registered with the
    // running application. Its single object lets a test confirm that the load took place.
    MonoSingletonTest() {
        SceneManager::RegisterScene(kOtherScene, [](const std::string&, engine::Scene&) {
            GameObject::Create("OtherSceneObject");
            return true;
        });
    }

    /// Root objects of every loaded scene with this name.
    static int CountRootsNamed(const std::string& name) {
        int count = 0;
        engine::World::ForEachRoot([&](GameObject& root) {
            if (root.name() == name) ++count;
            return true;
        });
        return count;
    }
};

TEST_F(MonoSingletonTest, AdoptsAPlacedComponentWithoutCreatingAnObject) {
    GameObject* holder = GameObject::Create("Holder");
    PlacedManager* placed = holder->AddComponent<PlacedManager>();
    // Counted after Holder exists, so any root added by Instance() would raise the number.
    const int roots = SceneManager::GetActiveScene().rootCount();

    EXPECT_EQ(&PlacedManager::Instance(), placed);
    EXPECT_EQ(&PlacedManager::Instance(), placed);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), roots);
    EXPECT_EQ(CountRootsNamed("PlacedManager"), 0);
    // An adopted component is not made persistent.
    EXPECT_EQ(holder->scene(), &SceneManager::GetActiveScene());
}

TEST_F(MonoSingletonTest, CreatesOneHostNamedAfterTheClassThatSurvivesASceneChange) {
    CreatedManager& created = CreatedManager::Instance();
    // Tells whether the component is still alive after the scene change. It is asserted before the
    // plain reference is used again, which would be invalid if the object had been destroyed.
    const engine::Ref<CreatedManager> handle(&created);

    EXPECT_EQ(&CreatedManager::Instance(), &created);
    EXPECT_EQ(created.gameObject().name(), "CreatedManager");
    EXPECT_EQ(CountRootsNamed("CreatedManager"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<CreatedManager>().size(), 1u);

    ASSERT_TRUE(SceneManager::LoadScene(kOtherScene));
    app.Frame();

    ASSERT_NE(GameObject::Find("OtherSceneObject"), nullptr);
    ASSERT_TRUE(handle);
    EXPECT_EQ(&CreatedManager::Instance(), &created);
    // The persistent scene is what lets the host outlive the load of another scene.
    EXPECT_EQ(created.gameObject().scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(CountRootsNamed("CreatedManager"), 1);
}

TEST_F(MonoSingletonTest, DestroyedHostIsReplacedByAFreshOne) {
    CreatedManager& first = CreatedManager::Instance();
    // Kept as a number because the first host no longer exists when the comparison is made.
    // Comparing addresses would prove little, since a new object may occupy the old one's memory.
    const int firstHostId = first.gameObject().GetInstanceID();

    first.Dispose();
    EXPECT_EQ(&CreatedManager::Instance(), &first) << "destruction waits for the end of the frame";
    // Completes the destruction that Dispose() only requested; until then Instance() keeps
    // returning the same component.
    app.Frame();

    CreatedManager& second = CreatedManager::Instance();
    EXPECT_NE(second.gameObject().GetInstanceID(), firstHostId);
    EXPECT_EQ(second.gameObject().name(), "CreatedManager");
    EXPECT_EQ(CountRootsNamed("CreatedManager"), 1);
}

TEST_F(MonoSingletonTest, UnloadingTheSceneOfAnAdoptedComponentLeadsToACreatedHost) {
    PlacedManager* placed = GameObject::Create("Holder")->AddComponent<PlacedManager>();
    ASSERT_EQ(&PlacedManager::Instance(), placed);
    const int placedId = placed->GetInstanceID();

    ASSERT_TRUE(SceneManager::LoadScene(kOtherScene));

    // No frame is run after the load: the adopted component is already gone, so this call creates
    // a host. The replacement is persistent although its predecessor was not.
    PlacedManager& created = PlacedManager::Instance();
    EXPECT_NE(created.GetInstanceID(), placedId);
    EXPECT_EQ(created.gameObject().name(), "PlacedManager");
    EXPECT_EQ(created.gameObject().scene(), &SceneManager::PersistentScene());
}

}  // namespace
