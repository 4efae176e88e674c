#pragma once
// Loads an asset of the packaged resource store by path for the UI (panel objects, sprites) and
// reports it through a callback on a later frame. The wait runs as a routine on the shared routine
// runner, so a failing callback is logged there instead of breaking the frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Routine.h"
#include "framework/core/CoroutineTool.h"

namespace rkFW {

class UIAssetLoader {
public:
    template <class T>
    using Callback = std::function<void(const std::string& path, std::shared_ptr<T> asset)>;

    UIAssetLoader() = delete;

    /// Starts loading the T at `path`; `callback` gets the path and the asset, or null when the
    /// store has no T there. Never called back within this call.
    template <class T>
    static void Load(std::string path, Callback<T> callback) {
        CoroutineTool::Instance().DoCoroutine(LoadRoutine<T>(std::move(path), std::move(callback)));
    }

private:
    template <class T>
    static engine::Routine LoadRoutine(std::string path, Callback<T> callback) {
        std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync<T>(path);
        co_await std::shared_ptr<engine::AsyncOperation>(request);
        if (callback) callback(path, request->template asset<T>());
    }
};

}  // namespace rkFW
