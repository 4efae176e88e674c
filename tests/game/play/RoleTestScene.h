#pragma once
// A headless lawn for the bystander tests: a floor at height 0, the "girl" and "YogaMat" prefabs,
// stand-ins for a mower's cutting volume, and a count of "LevelHitRoleEvent".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/LayerMask.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/EventManager.h"
#include "game/GameComponents.h"
#include "game/play/BaseRole.h"
#include "game/play/RoleRagdoll.h"

namespace role_test {

inline int& HitEvents() {
    static int count = 0;
    return count;
}
inline void CountHit() { ++HitEvents(); }

class RoleScene : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents();
        engine::Random::InitState(7);
        engine::Physics::SetGround(0);
        HitEvents() = 0;
        rkFW::EventManager::Instance().RegisterEvent("LevelHitRoleEvent", Handler());
    }
    void TearDown() override { rkFW::EventManager::Instance().RemoveEvent("LevelHitRoleEvent", Handler()); }

    static rkFW::EventManager::Handler Handler() { return rkFW::EventManager::Handler::Bind<&CountHit>(); }

    /// A bystander as the level controller places one: at `spot` (height 0.31), facing -z.
    static engine::GameObject* SpawnPrefab(const std::string& path, engine::Vector3 spot, engine::Vector3 euler = {}) {
        std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        if (!prefab) return nullptr;
        return engine::Instantiate(*prefab, spot, engine::Quaternion::Euler(euler));
    }
    static engine::GameObject* SpawnGirl(engine::Vector3 spot) {
        return SpawnPrefab("Prefabs/girl", {spot.x, 0.31f, spot.z}, {0, 180, 0});
    }

    /// A mower's cutting volume: a kinematic root with a trigger ball child "LM" of that tag.
    static engine::GameObject* MakeCutter(engine::Vector3 position, const std::string& tag = "Mower") {
        engine::GameObject* root = engine::GameObject::Create("Mower");
        root->transform().SetPosition(position);
        root->AddComponent<engine::Rigidbody>()->isKinematic = true;
        engine::GameObject* cutter = engine::GameObject::Create("LM", &root->transform());
        cutter->SetTag(tag);
        cutter->SetLayer(engine::LayerMask::NameToLayer("Mower"));
        auto* ball = cutter->AddComponent<engine::SphereCollider>();
        ball->radius = 0.75f;
        ball->isTrigger = true;
        return root;
    }

    /// Runs frames until `done` holds or `seconds` of game time have passed; whether it held.
    template <class Predicate>
    bool RunUntil(Predicate done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            app.Frame();
        }
        return done();
    }

    engine::Application app;
};

}  // namespace role_test
