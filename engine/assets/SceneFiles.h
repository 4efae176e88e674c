#pragma once
// Scene files: "<data path>/Scenes/<name>.json" = {"name": ..., "objects": [object trees...]},
// built by SceneManager for every scene that no code registered.
#include <string>

namespace engine {

class Scene;

class SceneFiles {
public:
    /// Makes the scene files SceneManager's default builder. The application and tests call it
    /// once before loading scenes.
    static void Install();
    /// Builds the objects of the scene file `name` into `scene` (SceneManager makes it the active
    /// scene while it builds). False, logged with the name and path, when the file is missing, is
    /// not a scene file or the name could reach outside the scene folder.
    static bool Build(const std::string& name, Scene& scene);
};

}  // namespace engine
