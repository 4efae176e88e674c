#pragma once
// Loaded scenes, the active scene, the persistent scene of objects kept across loads, and
// asynchronous loading with held activation. Scenes, loads and scene builders belong to the engine
// context: each application has its own, and they go with it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    /// Builds a scene's objects into `scene`; false when the scene cannot be built.
    using SceneBuilder = std::function<bool(const std::string& name, Scene& scene)>;

    /// The scene new root objects go to; created (named "Untitled") when none is loaded.
    static Scene& GetActiveScene();
    static Scene* GetSceneByName(const std::string& name);
    static int sceneCount();
    /// The scene that holds objects marked DontDestroyOnLoad.
    static Scene& PersistentScene();

    /// Starts loading; in the next frame the scene is read (progress 0.9), and it is activated at
    /// the end of that or a later frame once allowSceneActivation is true. A scene that cannot be
    /// built is logged, leaves the loaded scenes as they were and completes the operation.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads and activates at once (start-up and tests). False when the scene cannot be built.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    /// Scenes built by code take precedence over scene files of the same name.
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    /// Builds scenes that no code registered (the scene-file loader installs itself here).
    static void SetDefaultBuilder(SceneBuilder builder);

    /// Raised after a scene was activated.
    static Event<void(Scene&)>& sceneLoaded();

    /// Steps pending loads; called by the frame loop after the deferred destroys.
    static void ProcessPendingLoads();

private:
    friend class World;
    friend class GameObject;
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        int64_t requestFrame;
        bool read = false;
    };
    /// What the scene manager keeps, one per context (see EngineContext).
    struct State {
        std::vector<std::unique_ptr<Scene>> scenes_;
        std::unique_ptr<Scene> persistent_;
        Scene* active_ = nullptr;
        std::vector<PendingLoad> pending_;
        std::vector<std::pair<std::string, SceneBuilder>> registered_;
        SceneBuilder defaultBuilder_;
        Event<void(Scene&)> sceneLoaded_;
    };
    static State& state();
    static bool Activate(const std::string& name, LoadSceneMode mode);
};

}  // namespace engine
