// Scene changes: held activation at 0.9, objects kept across loads, and scene-wide search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {

// Loads small registered scenes and checks what exists, and which callbacks ran, before, during
// and after the change. Marker components append their Awake and OnDestroy to this shared list, so
// its order shows how the teardown of the old scene and the start of the new one interleave. The
// fixture empties the list and registers the scenes before each test. Tests that compare it clear
// it again after loading Boot, to leave out the entries of their own preparation.
std::vector<std::string> events;

class Marker : public Behaviour {
public:
    void Awake() override {
        // Every object of a loaded scene exists before the first Awake.
        events.push_back("Awake " + name() + " sees Other=" + (GameObject::Find("Other") ? "yes" : "no"));
    }
    void OnDestroy() override { events.push_back("OnDestroy " + name()); }
};

bool BuildMain(const std::string&, Scene&) {
    // Main is created before Other, so its Awake can report Other=yes only if it is held back
    // until the builder has gone on.
    GameObject::Create("Main")->AddComponent<Marker>();
    GameObject::Create("Other");
    return true;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        events.clear();
        SceneManager::RegisterScene("Boot", [](const std::string&, Scene&) {
            GameObject::Create("BootDriver")->AddComponent<Marker>();
            return true;
        });
        SceneManager::RegisterScene("Main", BuildMain);
        SceneManager::RegisterScene("Broken", [](const std::string&, Scene&) {
            // Made before the failure is reported, so the test can check that a half-built scene
            // is taken away again.
            GameObject::Create("Half");
            return false;
        });
    }
    Application app;
};

TEST_F(SceneTest, AsyncLoadHoldsAtPointNineUntilActivationIsAllowed) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    GameObject* persistent = GameObject::Create("Persistent");
    persistent->AddComponent<Marker>();
    Object::DontDestroyOnLoad(persistent);
    events.clear();

    auto load = SceneManager::LoadSceneAsync("Main");
    // Set before the first Frame, because the load advances inside Frame and could otherwise
    // activate there.
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    app.Frame();
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // More frames change nothing: the old scene stays in use for as long as activation is held.
    app.RunFrames(5);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_NE(GameObject::Find("BootDriver"), nullptr);
    EXPECT_EQ(GameObject::Find("Main"), nullptr);

    load->allowSceneActivation = true;
    app.Frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Main");
    EXPECT_EQ(GameObject::Find("BootDriver"), nullptr);
    EXPECT_NE(GameObject::Find("Persistent"), nullptr);
    // The new scene is built before the old one goes, but no Awake runs until the old one is gone.
    EXPECT_EQ(events, (std::vector<std::string>{"OnDestroy BootDriver", "Awake Main sees Other=yes"}));
}

TEST_F(SceneTest, SingleLoadDestroysTheOldSceneAndKeepsPersistentObjects) {
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    // Handles, not raw pointers, because the load below may destroy what they refer to and the
    // test then asks whether it did.
    Ref<GameObject> keeper(GameObject::Create("Keeper"));
    Object::DontDestroyOnLoad(keeper.get());
    Ref<GameObject> boot(GameObject::Find("BootDriver"));
    events.clear();
    // The whole change is done when LoadScene returns, old objects destroyed included; no Frame is
    // run before the checks.
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    EXPECT_FALSE(boot);
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->scene(), &SceneManager::PersistentScene());
    EXPECT_EQ(events, (std::vector<std::string>{"OnDestroy BootDriver", "Awake Main sees Other=yes"}));
}

TEST_F(SceneTest, ASceneThatFailsToBuildLeavesTheLoadedScenesAlone) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("Boot"));
    EXPECT_FALSE(SceneManager::LoadScene("Broken"));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boot");
    EXPECT_NE(GameObject::Find("BootDriver"), nullptr);
    // Half was created by the builder that returned false, so the failed load has to remove it
    // while Boot stays active.
    EXPECT_EQ(GameObject::Find("Half"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Broken' could not be loaded"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Nowhere'"), 1);
}

TEST_F(SceneTest, FindSkipsInactiveObjectsAndSearchesEveryLoadedScene) {
    ASSERT_TRUE(SceneManager::LoadScene("Main"));
    GameObject* kept = GameObject::Create("UIRoot");
    Object::DontDestroyOnLoad(kept);
    GameObject::Create("Canvas", &kept->transform());
    EXPECT_EQ(GameObject::Find("UIRoot"), kept);
    EXPECT_NE(GameObject::Find("UIRoot/Canvas"), nullptr);
    EXPECT_NE(GameObject::Find("Canvas"), nullptr);
    // Canvas itself stays switched on; it drops out of Find because its parent is inactive.
    kept->SetActive(false);
    EXPECT_EQ(GameObject::Find("UIRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
    FindObjectOfType<Marker>()->gameObject().SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    // Passing true includes inactive objects, so the Marker switched off above is found again.
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
}

}  // namespace
