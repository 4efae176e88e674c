/*
 * Builds scenes through registered or default builder functions and keeps the loaded ones. The
 * immediate and the deferred route both end in Activate, which fills a fresh scene and adds it to
 * the loaded list only if the builder succeeds. Deferred requests wait in a queue that
 * ProcessPendingLoads works through from the front. The state sits in the current engine context.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

SceneManager::State& SceneManager::state() { return EngineContext::Current().Get<State>(); }

Event<void(Scene&)>& SceneManager::sceneLoaded() { return state().sceneLoaded_; }

Scene& SceneManager::GetActiveScene() {
    State& scenes = state();
    if (!scenes.active_) {
        scenes.scenes_.push_back(std::make_unique<Scene>("Untitled"));
        scenes.active_ = scenes.scenes_.back().get();
    }
    return *scenes.active_;
}

// Additive loads can leave several scenes of one name; the one loaded first is returned.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    State& scenes = state();
    for (const auto& scene : scenes.scenes_)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(state().scenes_.size()); }

Scene& SceneManager::PersistentScene() {
    State& scenes = state();
    // Kept outside scenes_, so a Single load does not clear it and neither sceneCount nor
    // GetSceneByName sees it.
    if (!scenes.persistent_) scenes.persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    return *scenes.persistent_;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    State& scenes = state();
    // Replacing in place keeps names unique in the list, so Activate finds at most one match.
    for (auto& [existing, b] : scenes.registered_) {
        if (existing == name) {
            b = std::move(builder);
            return;
        }
    }
    scenes.registered_.emplace_back(name, std::move(builder));
}

void SceneManager::SetDefaultBuilder(SceneBuilder builder) { state().defaultBuilder_ = std::move(builder); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    state().pending_.push_back({name, mode, operation, Time::frameCount()});
    return operation;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return Activate(name, mode); }

void SceneManager::ProcessPendingLoads() {
    State& scenes = state();
    // One load at a time, in request order, as the frames go by.
    while (!scenes.pending_.empty()) {
        PendingLoad& load = scenes.pending_.front();
        if (!load.read) {
            // A load requested in frame 7 is still held in frame 7 and counts as read from frame 8
            // on.
            if (Time::frameCount() <= load.requestFrame) return;
            load.read = true;
            load.operation->SetProgress(0.9f);
        }
        if (!load.operation->allowSceneActivation) return;
        // Taken out of the queue before activation: a builder or sceneLoaded handler may request
        // another load, and the growing vector would leave `load` dangling.
        PendingLoad done = std::move(load);
        scenes.pending_.erase(scenes.pending_.begin());
        Activate(done.name, done.mode);
        done.operation->Complete();
    }
}

bool SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    State& scenes = state();
    SceneBuilder builder;
    for (const auto& [registeredName, b] : scenes.registered_)
        if (registeredName == name) builder = b;
    if (!builder) builder = scenes.defaultBuilder_;
    if (!builder) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene builder is installed");
        return false;
    }

    auto scene = std::make_unique<Scene>(name);
    Scene* previousActive = scenes.active_;
    bool built = false;
    {
        ActivationBatch batch;  // every object of the scene exists before the first Awake
        // Active while it is being built, so that root objects created by the builder land in it;
        // the previous scene is put back before the result is examined.
        scenes.active_ = scene.get();
        try {
            built = builder(name, *scene);
        } catch (const std::exception& error) {
            Log::Error("Scene '" + name + "' failed to build: " + error.what());
        }
        scenes.active_ = previousActive;
        if (!built) {
            for (GameObject* root : scene->GetRootGameObjects()) World::DestroyImmediate(root);
            Log::Error("Scene '" + name + "' could not be loaded; the loaded scenes stay as they were");
            return false;
        }
        if (mode == LoadSceneMode::Single) {
            // The old scenes leave the list first but live on in `old` until their objects are
            // destroyed.
            std::vector<std::unique_ptr<Scene>> old = std::move(scenes.scenes_);
            scenes.scenes_.clear();
            scenes.active_ = nullptr;
            for (auto& oldScene : old)
                for (GameObject* root : oldScene->GetRootGameObjects()) World::DestroyImmediate(root);
        }
        scenes.scenes_.push_back(std::move(scene));
        scenes.active_ = scenes.scenes_.back().get();
    }
    // Runs after the batch has ended, and only for a scene that was built.
    scenes.sceneLoaded_.Invoke(*scenes.active_);
    return true;
}


}  // namespace engine
