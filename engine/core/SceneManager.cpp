#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Scene& SceneManager::GetActiveScene() {
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        active_ = scenes_.back().get();
    }
    return *active_;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& scene : scenes_)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(scenes_.size()); }

Scene& SceneManager::PersistentScene() {
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    return *persistent_;
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& [existing, b] : registered_) {
        if (existing == name) {
            b = std::move(builder);
            return;
        }
    }
    registered_.emplace_back(name, std::move(builder));
}

void SceneManager::SetDefaultBuilder(SceneBuilder builder) { defaultBuilder_ = std::move(builder); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back({name, mode, operation, Time::frameCount()});
    return operation;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return Activate(name, mode); }

void SceneManager::ProcessPendingLoads() {
    // One load at a time, in request order, as the frames go by.
    while (!pending_.empty()) {
        PendingLoad& load = pending_.front();
        if (!load.read) {
            if (Time::frameCount() <= load.requestFrame) return;
            load.read = true;
            load.operation->SetProgress(0.9f);
        }
        if (!load.operation->allowSceneActivation) return;
        PendingLoad done = std::move(load);
        pending_.erase(pending_.begin());
        Activate(done.name, done.mode);
        done.operation->Complete();
    }
}

bool SceneManager::Activate(const std::string& name, LoadSceneMode mode) {
    SceneBuilder builder;
    for (const auto& [registeredName, b] : registered_)
        if (registeredName == name) builder = b;
    if (!builder) builder = defaultBuilder_;
    if (!builder) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene builder is installed");
        return false;
    }

    auto scene = std::make_unique<Scene>(name);
    Scene* previousActive = active_;
    bool built = false;
    {
        ActivationBatch batch;  // every object of the scene exists before the first Awake
        active_ = scene.get();
        try {
            built = builder(name, *scene);
        } catch (const std::exception& error) {
            Log::Error("Scene '" + name + "' failed to build: " + error.what());
        }
        active_ = previousActive;
        if (!built) {
            for (GameObject* root : scene->GetRootGameObjects()) World::DestroyImmediate(root);
            Log::Error("Scene '" + name + "' could not be loaded; the loaded scenes stay as they were");
            return false;
        }
        if (mode == LoadSceneMode::Single) {
            std::vector<std::unique_ptr<Scene>> old = std::move(scenes_);
            scenes_.clear();
            active_ = nullptr;
            for (auto& oldScene : old)
                for (GameObject* root : oldScene->GetRootGameObjects()) World::DestroyImmediate(root);
        }
        scenes_.push_back(std::move(scene));
        active_ = scenes_.back().get();
    }
    sceneLoaded.Invoke(*active_);
    return true;
}

void SceneManager::Reset() {
    scenes_.clear();
    persistent_.reset();
    active_ = nullptr;
    pending_.clear();
    sceneLoaded.Clear();
}

}  // namespace engine
