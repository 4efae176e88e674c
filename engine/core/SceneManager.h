#pragma once
// Loaded scenes, the active scene, the persistent scene of objects kept across loads, and
// asynchronous loading with held activation.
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
    static inline Event<void(Scene&)> sceneLoaded;

    /// Steps pending loads; called by the frame loop after the deferred destroys.
    static void ProcessPendingLoads();
    /// Forgets every scene and pending load (application shutdown, after all objects are gone).
    static void Reset();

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
    static bool Activate(const std::string& name, LoadSceneMode mode);

    static inline std::vector<std::unique_ptr<Scene>> scenes_;
    static inline std::unique_ptr<Scene> persistent_;
    static inline Scene* active_ = nullptr;
    static inline std::vector<PendingLoad> pending_;
    static inline std::vector<std::pair<std::string, SceneBuilder>> registered_;
    static inline SceneBuilder defaultBuilder_;
};

}  // namespace engine
