/*
 * Fills a map from resource path to template by two asynchronous routes through ResManager: a
 * batch for the advance list and single loads on demand. Init has to run before PreloadPrefab,
 * since the list is empty until then. Both routes may finish after this component is gone, so
 * their lambdas hold a Ref and test it before touching the table.
 */
#include "framework/res/PrefabLoader.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/res/ResManager.h"

namespace rkFW {

void PrefabLoader::Init() {
    dictPrefabs.clear();
    resList = {Env_Tower, Env_Boss, Env_FinishingLine, Effect_Tower_Explode, Effect_Boss_Explode};
}

void PrefabLoader::PreloadPrefab(std::function<void()> callback) {
    prefabLoadedCallback = std::move(callback);
    StartCoroutine(PreloadRoutine());
}

engine::Routine PrefabLoader::PreloadRoutine() {
    co_await engine::NextFrame();
    Res::ResManager::Instance().LoadAssets<engine::Prefab>(
        resList, Res::EResType::GObject,
        [self = engine::Ref<PrefabLoader>(this)](const std::vector<std::string>& paths,
                                                 std::vector<std::shared_ptr<engine::Prefab>> prefabs) {
            if (!self) return;
            for (size_t i = 0; i < paths.size(); ++i) {
                // Indexing creates a null entry for a new path, so an absent path and one whose
                // load found nothing pass the same test below.
                std::shared_ptr<engine::Prefab>& entry = self->dictPrefabs[paths[i]];
                if (!entry) entry = std::move(prefabs[i]);
            }
            // Called after the loop, so the callback can already look up every path of the batch.
            if (self->prefabLoadedCallback) self->prefabLoadedCallback();
        });
}

std::shared_ptr<engine::Prefab> PrefabLoader::GetPrefab(const std::string& name) const {
    auto found = dictPrefabs.find(name);
    if (found != dictPrefabs.end()) return found->second;
    engine::Log::Warning("No Exist Prefab : " + name);
    return nullptr;
}

void PrefabLoader::LoadPrefab(const std::string& resPath, LoadedCallback callback) {
    // No warning for a path not loaded yet: loading it is what was asked for, and a healthy game
    // start, which loads its templates this way, logs nothing.
    auto found = dictPrefabs.find(resPath);
    // A null entry counts as not loaded, so a path that found nothing before is requested again.
    if (std::shared_ptr<engine::Prefab> prefab = found == dictPrefabs.end() ? nullptr : found->second) {
        if (callback) callback(resPath, std::move(prefab));
        return;
    }
    Res::ResManager::Instance().LoadAsset<engine::Prefab>(
        resPath, Res::EResType::GObject,
        [self = engine::Ref<PrefabLoader>(this), callback = std::move(callback)](
            const std::string& path, std::shared_ptr<engine::Prefab> prefab) {
            // Only the storing depends on this loader being alive; the callback runs either way.
            // The table takes its copy before the next line moves the pointer away.
            if (self) self->dictPrefabs[path] = prefab;
            if (callback) callback(path, std::move(prefab));
        });
}

}  // namespace rkFW
