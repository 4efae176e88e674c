#pragma once
// A headless lawn for the split-door tests: side and far walls, an exit wall behind the mower,
// the door (its posts, panel, floor and hidden line template) at the origin, the main mower at its
// start, the tuning values and a level controller that receives the door's split.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/LayerMask.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameComponents.h"
#include "game/play/DoorItem.h"
#include "game/play/LevelSceneMgr.h"
#include "game/play/MovePathCreator.h"
#include "game/play/MowerInput.h"
#include "game/play/MowerItem.h"
#include "game/play/SimpleConfig.h"

namespace door_test {

/// The unit direction of yaw `degrees` (0 faces +z, positive turns toward +x).
inline engine::Vector3 Heading(float degrees) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return {std::sin(radians), 0, std::cos(radians)};
}

class DoorScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::Random::InitState(5);
        auto* config = engine::GameObject::Create("SimpleConfig")->AddComponent<SimpleConfig>();
        config->IsAngleCorrection = false;
        engine::GameObject::Create("Input")->AddComponent<MowerInput>();
        MakeBlock("Wall", {-8, 1, 0}, {1, 2, 60});
        MakeBlock("Wall", {8, 1, 0}, {1, 2, 60});
        MakeBlock("Wall", {0, 1, 22}, {17, 2, 1});
        MakeBlock("ExitWall", {0, 1, -22}, {17, 2, 1});
        door = MakeDoor({0, 0, 0});
        mower = MakeMower();
        level = engine::GameObject::Create("LevelSceneMgr")->AddComponent<LevelSceneMgr>();
        level->doorItem = door;
        level->mowerItem = mower;
        level->pathCreator = mower->transform().Find("Liner")->gameObject().GetComponent<MovePathCreator>();
    }

    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

    /// A static solid block on layer `layer`.
    static engine::GameObject* MakeBlock(const char* layer, engine::Vector3 position, engine::Vector3 size) {
        engine::GameObject* block = engine::GameObject::Create(layer);
        block->SetLayer(Layer(layer));
        block->transform().SetPosition(position);
        block->AddComponent<engine::BoxCollider>()->size = size;
        return block;
    }

    static engine::GameObject* MakeChild(const char* name, engine::Transform& parent, engine::Vector3 position,
                                         engine::Vector3 scale = engine::Vector3::one()) {
        engine::GameObject* child = engine::GameObject::Create(name, &parent);
        child->transform().SetLocalPosition(position);
        child->transform().SetLocalScale(scale);
        return child;
    }

    /// A gate 4 units wide and 0.5 deep; its line template sits off the door's origin on purpose.
    static DoorItem* MakeDoor(engine::Vector3 position) {
        engine::GameObject* gate = engine::GameObject::Create("Door");
        gate->SetLayer(Layer("Door"));
        gate->SetTag("Door");
        gate->transform().SetPosition(position);
        auto* passage = gate->AddComponent<engine::BoxCollider>();
        passage->size = {4, 2, 0.5f};
        passage->center = {0, 1, 0};
        passage->isTrigger = true;
        engine::Transform& at = gate->transform();
        MakeChild("ConverterWall", at, {-2.5f, 1, 0})->AddComponent<engine::MeshRenderer>();
        MakeChild("ConverterWall (1)", at, {2.5f, 1, 0})->AddComponent<engine::MeshRenderer>();
        MakeChild("PortalWall", at, {0, 2.2f, 0}, {0.5f, 1, 1})->AddComponent<engine::MeshRenderer>()->SetMesh("plane");
        MakeChild("Bottom", at, {0, 0.01f, 0}, {0.5f, 1, 0.05f})->AddComponent<engine::MeshRenderer>()->SetMesh("plane");
        MakeChild("Line", at, {1, 2, 3}, {2, 2, 2})->AddComponent<engine::LineRenderer>();
        return gate->AddComponent<DoorItem>();
    }

    /// The main mower at its start, facing +z: kinematic root, cutting ball "LM" tagged "Mower",
    /// path drawer "Liner" half a unit up, and its four effect objects.
    static MowerItem* MakeMower() {
        engine::GameObject* root = engine::GameObject::Create("Mower");
        root->transform().SetPosition(LevelSceneMgr::startPos);
        root->AddComponent<engine::Rigidbody>()->isKinematic = true;
        engine::GameObject* cutter = MakeChild("LM", root->transform(), {0, 0, 0});
        cutter->SetTag("Mower");
        cutter->SetLayer(Layer("Mower"));
        auto* ball = cutter->AddComponent<engine::SphereCollider>();
        ball->radius = 0.5f;
        ball->isTrigger = true;
        cutter->AddComponent<engine::MeshRenderer>();
        engine::GameObject* liner = MakeChild("Liner", root->transform(), {0, 0.5f, 0});
        liner->AddComponent<engine::LineRenderer>();
        liner->AddComponent<MovePathCreator>();
        for (const char* effect : {"Effects_bomb", "Effects_cut_grass", "Effects_smoke", "Effects_smoke2"})
            MakeChild(effect, root->transform(), {0, 0, 0});
        return root->AddComponent<MowerItem>();
    }

    /// Moves `driven` along z in steps of a quarter unit, one frame per step.
    void Drive(MowerItem& driven, float fromZ, float toZ, float x = 0) {
        // Driving by hand stands in for a run, so the cutting volume is live as it is during one.
        engine::Transform* cutter = driven.transform().Find("LM");
        ASSERT_NE(cutter, nullptr);
        cutter->gameObject().GetComponent<engine::SphereCollider>()->SetEnabled(true);
        const float step = toZ > fromZ ? 0.25f : -0.25f;
        for (float z = fromZ; step > 0 ? z <= toZ : z >= toZ; z += step) {
            driven.transform().SetPosition({x, 0, z});
            app.Frame();
        }
    }

    /// The aim the door is told about: from the start line through the gate's near face.
    static constexpr engine::Vector3 crossing{0, 0.5f, -0.25f};
    void AimStraight() { door->SetRay(crossing, engine::Ray{{0, 0.5f, -16}, {0, 0, 1}}, 3); }

    /// The fan path that direction `yaw` gives from the crossing, at the lines' height or not.
    static std::vector<engine::Vector3> FanPath(float yaw, bool atLineHeight) {
        std::vector<engine::Vector3> path = MovePathCreator::GetWallReflect(crossing, Heading(yaw), 3, false);
        if (atLineHeight)
            for (engine::Vector3& point : path) point.y = 1.5f;
        return path;
    }

    engine::Application app;
    DoorItem* door = nullptr;
    MowerItem* mower = nullptr;
    LevelSceneMgr* level = nullptr;
};

}  // namespace door_test
