// The sample scene loads headless from its file and its patrolling ball passes through every box.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/SceneFiles.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderComponents.h"

using namespace engine;

namespace {

// Counts the trigger messages of the one box it is added to; the other collider is ignored, so any
// collider that touches the box counts.
class TouchCounter : public Behaviour {
public:
    int enters = 0;
    int exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};

TEST(SampleSceneTest, LoadsAndTheBallEntersAndLeavesEveryBox) {
    LogCapture log;
    Application app;
    // Component registration and the scene file source come before LoadScene, so both are in place
    // when the scene is built from its file.
    RegisterRenderComponents();
    RegisterPhysicsComponents();
    SceneFiles::Install();
    ASSERT_TRUE(SceneManager::LoadScene("Sample"));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_NE(Camera::main(), nullptr);
    GameObject* path = GameObject::Find("Path");
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->GetComponent<LineRenderer>(), nullptr);
    EXPECT_EQ(path->GetComponent<LineRenderer>()->positions.size(), 3u);

    std::map<std::string, TouchCounter*> boxes;
    for (const char* name : {"Box A", "Box B", "Box C", "Box D"}) {
        GameObject* box = GameObject::Find(std::string("Boxes/") + name);
        ASSERT_NE(box, nullptr) << name;
        // Added before the first frame runs, so no touch is missed. The map only borrows the
        // pointer, which is read again while the application still lives.
        boxes[name] = box->AddComponent<TouchCounter>();
    }
    // 360 frames, 6 s at 60 steps a second.
    app.RunFrames(6 * 60);  // more than one full sweep of the patrol (5 s)
    for (const auto& [name, counter] : boxes) {
        EXPECT_GE(counter->enters, 1) << name;
        EXPECT_GE(counter->exits, 1) << name;
        // A ball still inside a box at the last frame leaves one enter without its exit, so 2
        // enters with 1 exit pass; 3 with 1 would mean an exit was lost.
        EXPECT_LE(counter->enters - counter->exits, 1) << name;
    }
}

}  // namespace
