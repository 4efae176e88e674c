/*
 * Keeps one pool for each template path and passes requests on to it. Every request goes through
 * FindPool, which never makes a pool, so CreatePool has to run for a path before its effects can
 * be shown. Without it the null result travels up through GetEffect and ShowEffect does nothing.
 */
#include "framework/res/EffectPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/res/EffectObject.h"
#include "framework/res/EffectPool.h"

namespace rkFW {

EffectPoolManager::EffectPoolManager() = default;
EffectPoolManager::~EffectPoolManager() = default;

void EffectPoolManager::CreatePool(const std::string& effectPath) {
    // The check comes first so that a repeated call builds no second EffectPool, which would ask
    // the template loader again.
    if (!dictPool.contains(effectPath)) dictPool.emplace(effectPath, std::make_unique<EffectPool>(effectPath));
}

EffectObject* EffectPoolManager::GetEffect(const std::string& effectPath) {
    EffectPool* pool = FindPool(effectPath);
    return pool ? pool->GetEffect() : nullptr;
}

void EffectPoolManager::ShowEffect(const std::string& effectPath, engine::Vector3 pos, float seconds) {
    EffectObject* effect = GetEffect(effectPath);
    if (!effect) return;
    effect->transform().SetPosition(pos);
    effect->Show(seconds);
}

EffectPool* EffectPoolManager::FindPool(const std::string& effectPath) const {
    auto found = dictPool.find(effectPath);
    return found == dictPool.end() ? nullptr : found->second.get();
}

}  // namespace rkFW
