/*
 * Reuses clones of one effect prefab. GetEffect() hands out an idle clone or makes one, the caller
 * shows it, and the EffectObject calls Recycle() when its time is up.
 */
#include "framework/res/EffectPool.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "framework/res/EffectObject.h"
#include "framework/res/PrefabLoader.h"

namespace rkFW {

EffectPool::EffectPool(std::string effectPath)
    : path(std::move(effectPath)), prefab(PrefabLoader::Instance().GetPrefab(path)) {}

EffectObject* EffectPool::GetEffect() {
    if (!listObjs.empty()) {
        EffectObject* idle = listObjs.back().get();
        listObjs.pop_back();
        return idle;
    }
    if (!prefab) return nullptr;
    engine::GameObject* clone = engine::Instantiate(*prefab);
    if (!clone) return nullptr;
    EffectObject* effect = clone->AddComponent<EffectObject>();
    // The clone keeps this raw pointer for its later Recycle() and Remove() calls, so the pool
    // must not move.
    effect->SetPool(this);
    return effect;
}

void EffectPool::Recycle(EffectObject& obj) {
    obj.gameObject().SetActive(false);
    listObjs.emplace_back(&obj);
}

void EffectPool::Remove(EffectObject& obj) {
    // Does nothing for an effect in use, which left the list in GetEffect().
    std::erase_if(listObjs, [&obj](const engine::Ref<EffectObject>& idle) { return idle.get() == &obj; });
}

}  // namespace rkFW
