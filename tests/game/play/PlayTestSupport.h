#pragma once
// Builders shared by the gameplay tests: static wall blocks on the project's layers, the tuning
// component, and level records without a table file.
#include <cstdint>
#include <string>
#include <vector>

#include "config/LevelConfigData.h"
#include "config/LevelConfigDataMgr.h"
#include "engine/assets/LayerMask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/play/SimpleConfig.h"

namespace play_test {

/// A static box on the named layer, centred at `center`.
inline engine::GameObject* MakeBlock(const std::string& layer, engine::Vector3 center, engine::Vector3 size) {
    engine::GameObject* block = engine::GameObject::Create(layer);
    block->SetLayer(engine::LayerMask::NameToLayer(layer));
    block->transform().SetPosition(center);
    block->AddComponent<engine::BoxCollider>()->size = size;
    return block;
}

/// The tuning component with a fixed correction angle, so bent bounces can be checked exactly.
inline SimpleConfig* MakeConfig(float correction = 15) {
    auto* config = engine::GameObject::Create("SimpleConfig")->AddComponent<SimpleConfig>();
    config->MinAngleCorrection = correction;
    config->MaxAngleCorrection = correction;
    return config;
}

/// Replaces the level registry with levels 1..count, each on map `mapRes`.
inline void RegisterLevels(int32_t count, const std::string& mapRes = "Level1", const std::string& blank = "",
                           int32_t bullet = 3) {
    LevelConfigDataMgr::Clear();
    for (int32_t id = 1; id <= count; ++id) {
        LevelConfigDataMgr::AddConfig(LevelConfigData(LevelConfigItem{
            .Id = id, .MapRes = mapRes, .Blank = blank, .Bullet = bullet, .DoorType = 0, .DoorWidth = 0}));
    }
}

}  // namespace play_test
