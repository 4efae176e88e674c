/*
 * Runs each asynchronous load as a coroutine on the shared runner: it asks the store for the
 * asset, waits for the request and then hands the result to the callback. The immediate Load goes
 * straight to the store instead. The resource category is ignored throughout, so path and type
 * alone select an asset.
 */
#include "framework/res/ResourcesLoader.h"

#include "engine/assets/Resources.h"
#include "engine/core/Routine.h"
#include "framework/core/CoroutineTool.h"

namespace rkFW::Res {

namespace {

// The type is kept by pointer: type_info objects live for the whole program.
engine::Routine LoadOne(std::string resName, const std::type_info* type, ILoader::LoadedCallback callback) {
    std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(resName, *type);
    co_await std::shared_ptr<engine::AsyncOperation>(request);
    if (callback) callback(resName, request->anyAsset());
}

// Names and callback are taken by value because the routine goes on running after the Load call
// that started it has returned.
engine::Routine LoadEach(std::vector<std::string> resNames, const std::type_info* type,
                         ILoader::BatchLoadedCallback callback) {
    // Even an empty batch completes on a later frame than its request.
    if (resNames.empty()) co_await engine::NextFrame();
    // Sized in advance with null entries, so results are written by index and stay in line with
    // the names.
    std::vector<AnyAsset> assets(resNames.size());
    for (size_t i = 0; i < resNames.size(); ++i) {
        std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(resNames[i], *type);
        // Waiting inside the loop makes the loads sequential: with three names, the third is
        // requested only once the second has finished.
        co_await std::shared_ptr<engine::AsyncOperation>(request);
        assets[i] = request->anyAsset();
    }
    if (callback) callback(resNames, std::move(assets));
}

}  // namespace

void ResourcesLoader::Load(const std::string& resName, EResType, const std::type_info& type, LoadedCallback callback) {
    CoroutineTool::Instance().DoCoroutine(LoadOne(resName, &type, std::move(callback)));
}

void ResourcesLoader::Load(const std::vector<std::string>& resNames, EResType, const std::type_info& type,
                           BatchLoadedCallback callback) {
    CoroutineTool::Instance().DoCoroutine(LoadEach(resNames, &type, std::move(callback)));
}

AnyAsset ResourcesLoader::Load(const std::string& resName, EResType, const std::type_info& type) {
    return engine::Resources::Load(resName, type);
}

}  // namespace rkFW::Res
