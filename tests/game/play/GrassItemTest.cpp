// Grass: a tuft is cut once, by a volume tagged "Mower" only, and a cell counts its cut tufts.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/GrassCell2.h"
#include "game/play/GrassItem.h"

namespace {

// Builds small cells of tufts with trigger boxes and moves a trigger sphere over them, so a cut
// comes from the physics step and not from a direct call. MakeCell makes the cell and its tufts,
// MakeCutter the sphere with a given tag, and MoveTo places it and runs one frame in which the
// overlap can be noticed. The tests with a cutter first run a frame while it is still far away, so
// the later move is a real entry into the tuft.
class GrassItemTest : public ::testing::Test {
protected:
    /// A cell at the origin whose tufts stand `spacing` apart along x.
    GrassCell2* MakeCell(int tufts, float spacing = 3) {
        engine::GameObject* cell = engine::GameObject::Create("Cell");
        for (int i = 0; i < tufts; ++i) {
            engine::GameObject* tuft = engine::GameObject::Create("Tuft", &cell->transform());
            // With the default spacing the tufts stand at x = 0, 3, 6, so a cutter of radius 0.5
            // at the origin touches the first and not the second.
            tuft->transform().SetLocalPosition({spacing * static_cast<float>(i), 0, 0});
            tuft->AddComponent<engine::BoxCollider>()->isTrigger = true;
            tuft->AddComponent<engine::MeshRenderer>();
        }
        // The cell component is added after its children, so the tufts are there by the time it
        // collects them.
        auto* grassCell = cell->AddComponent<GrassCell2>();
        grassCell->SetData(7);
        return grassCell;
    }

    /// A moving cutting volume, as a mower carries it, far away from the tufts.
    engine::GameObject* MakeCutter(const std::string& tag) {
        engine::GameObject* cutter = engine::GameObject::Create("Cutter");
        // Kinematic, so only the tests move the cutter and no force does.
        cutter->AddComponent<engine::Rigidbody>()->isKinematic = true;
        cutter->SetTag(tag);
        auto* sphere = cutter->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.5f;
        sphere->isTrigger = true;
        cutter->transform().SetPosition({0, 0, 50});
        return cutter;
    }

    void MoveTo(engine::GameObject* object, engine::Vector3 position) {
        object->transform().SetPosition(position);
        app.Frame();
    }

    engine::Application app;
};

}  // namespace

TEST_F(GrassItemTest, ACellCollectsEveryChildAsATuftInOrder) {
    GrassCell2* cell = MakeCell(3);
    EXPECT_EQ(cell->index(), 7);
    ASSERT_EQ(cell->count(), 3);
    for (int i = 0; i < 3; ++i) {
        // Compares addresses, so each entry must belong to that very child and stand at the same
        // index.
        EXPECT_EQ(&cell->GrassItems()[static_cast<size_t>(i)]->transform(), cell->transform().GetChild(i));
    }
    EXPECT_EQ(cell->GetCutedCount(), 0);
}

TEST_F(GrassItemTest, ACellWithoutChildrenHasNoTufts) {
    GrassCell2* cell = MakeCell(0);
    EXPECT_EQ(cell->count(), 0);
    EXPECT_EQ(cell->GetCutedCount(), 0);
}

TEST_F(GrassItemTest, AMowerCutsATuftOnceAndItsVolumeAndRendererGoOff) {
    GrassCell2* cell = MakeCell(2);
    GrassItem* tuft = cell->GrassItems()[0].get();
    int cuts = 0;
    // The tuft's callback is now the test's own, and the cell must still report one cut tuft.
    tuft->SetData([&cuts] { ++cuts; });
    engine::GameObject* mower = MakeCutter("Mower");
    app.Frame();
    MoveTo(mower, {0, 0, 0});
    EXPECT_TRUE(tuft->isCuted());
    EXPECT_FALSE(cell->GrassItems()[1]->isCuted());
    EXPECT_EQ(cell->GetCutedCount(), 1);
    EXPECT_FALSE(tuft->GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(tuft->GetComponent<engine::MeshRenderer>()->enabled());
    // Leaving and entering again would be a second cut if the first had not switched the tuft off.
    MoveTo(mower, {0, 0, 10});
    MoveTo(mower, {0, 0, 0});
    EXPECT_EQ(cuts, 1);
}

TEST_F(GrassItemTest, TwoMowersTouchingATuftAtOnceCutItOnce) {
    GrassCell2* cell = MakeCell(1);
    int cuts = 0;
    cell->GrassItems()[0]->SetData([&cuts] { ++cuts; });
    engine::GameObject* first = MakeCutter("Mower");
    engine::GameObject* second = MakeCutter("Mower");
    app.Frame();
    // The spheres cover x = -0.8 to 0.2 and -0.2 to 0.8, so both reach the tuft at 0 in the same
    // frame.
    first->transform().SetPosition({-0.3f, 0, 0});
    second->transform().SetPosition({0.3f, 0, 0});
    app.Frame();
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(cell->GetCutedCount(), 1);
}

TEST_F(GrassItemTest, VolumesTaggedOtherThanMowerNeverCut) {
    GrassCell2* cell = MakeCell(1);
    engine::GameObject* other = MakeCutter("Role");
    app.Frame();
    MoveTo(other, {0, 0, 0});
    EXPECT_FALSE(cell->GrassItems()[0]->isCuted());
    EXPECT_TRUE(cell->GrassItems()[0]->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(GrassItemTest, ResetStateMakesACutTuftWhole) {
    GrassCell2* cell = MakeCell(1);
    engine::GameObject* mower = MakeCutter("Mower");
    app.Frame();
    MoveTo(mower, {0, 0, 0});
    GrassItem* tuft = cell->GrassItems()[0].get();
    ASSERT_TRUE(tuft->isCuted());
    // The mower leaves before the reset, so that the last move is a new entry into the whole tuft.
    MoveTo(mower, {0, 0, 10});
    tuft->ResetState();
    EXPECT_FALSE(tuft->isCuted());
    EXPECT_TRUE(tuft->GetComponent<engine::MeshRenderer>()->enabled());
    MoveTo(mower, {0, 0, 0});
    EXPECT_TRUE(tuft->isCuted());
}
