/*
 * Requests the effect templates one by one and, from each load's callback, creates the pool under
 * the path that was loaded, so a template that is missing costs only its own effect and the others
 * still get theirs.
 */
#include "game/play/GameEffects.h"

#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "framework/res/EffectPoolManager.h"
#include "framework/res/PrefabLoader.h"

void GameEffects::Load() {
    for (const char* path : {HitSmoke, GrassClippings, Confetti}) {
        rkFW::PrefabLoader::Instance().LoadPrefab(
            path, [](const std::string& loaded, std::shared_ptr<engine::Prefab> prefab) {
                if (!prefab) {
                    engine::Log::Error("GameEffects: the effect template " + loaded +
                                       " is missing; the game goes on without that effect");
                    return;
                }
                rkFW::EffectPoolManager::Instance().CreatePool(loaded);
            });
    }
}
