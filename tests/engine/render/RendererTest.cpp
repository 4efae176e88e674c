// A renderer's visibility: its own flag and its object's place in the active hierarchy, which it
// reads again only after some object's activity changed.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

// Builds a chain of three, Grandparent over Parent over Tuft, with the renderer on the lowest, so
// a change two levels up has to reach it. Elsewhere is a separate root outside that chain. The raw
// pointers are only handles for the tests; nothing here deletes the objects.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.emplace();
        grandparent = GameObject::Create("Grandparent");
        parent = GameObject::Create("Parent", &grandparent->transform());
        GameObject* tuft = GameObject::Create("Tuft", &parent->transform());
        renderer = tuft->AddComponent<MeshRenderer>();
        elsewhere = GameObject::Create("Elsewhere");
    }

    std::optional<Application> app;
    GameObject* grandparent = nullptr;
    GameObject* parent = nullptr;
    GameObject* elsewhere = nullptr;
    MeshRenderer* renderer = nullptr;
};

TEST_F(RendererTest, FramesThatChangeNoObjectsActivityLeaveTheActivityVersionAlone) {
    app->Frame();
    // Read after one frame, so whatever the setup did to the version is already in the baseline.
    // The moves and enable flips that follow are not activity changes.
    const uint64_t before = GameObject::activityVersion();
    renderer->transform().SetPosition({1, 2, 3});
    renderer->SetEnabled(false);
    renderer->SetEnabled(true);
    for (int i = 0; i < 5; ++i) app->Frame();
    EXPECT_EQ(GameObject::activityVersion(), before);
    parent->SetActive(true);  // already active: nothing changes
    EXPECT_EQ(GameObject::activityVersion(), before);
    // Elsewhere has no tie to the renderer, yet the version moves: it is one count for all
    // objects, not one per hierarchy.
    elsewhere->SetActive(false);
    EXPECT_NE(GameObject::activityVersion(), before);
}

TEST_F(RendererTest, VisibilityFollowsEveryWayTheObjectLeavesOrJoinsTheActiveHierarchy) {
    EXPECT_TRUE(renderer->isVisible());
    grandparent->SetActive(false);
    EXPECT_FALSE(renderer->isVisible());
    grandparent->SetActive(true);
    EXPECT_TRUE(renderer->isVisible());

    elsewhere->SetActive(false);
    // The tuft's parent is Parent, so the whole branch goes under the inactive Elsewhere. No
    // SetActive is called on the branch; the reparenting alone must make the renderer look again.
    renderer->transform().parent()->SetParent(&elsewhere->transform());
    EXPECT_FALSE(renderer->isVisible());
    parent->transform().SetParent(nullptr);
    EXPECT_TRUE(renderer->isVisible());

    renderer->SetEnabled(false);
    EXPECT_FALSE(renderer->isVisible());
    renderer->SetEnabled(true);
    renderer->gameObject().SetActive(false);
    EXPECT_FALSE(renderer->isVisible());
}

}  // namespace
