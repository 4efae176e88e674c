#pragma once
// The table of object templates by resource path: a fixed list loaded in advance on request, and
// single templates loaded on demand through the resource manager. The effect pools take their
// templates from it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/MonoSingleton.h"

namespace engine {
class Prefab;
}

namespace rkFW {

class PrefabLoader : public MonoSingleton<PrefabLoader> {
public:
    using LoadedCallback = std::function<void(const std::string& path, std::shared_ptr<engine::Prefab> prefab)>;

    /// The paths of the advance-loading list.
    static constexpr const char* Env_Tower = "Env/Tower";
    static constexpr const char* Env_Boss = "Env/Boss";
    static constexpr const char* Env_FinishingLine = "Env/terminus";
    static constexpr const char* Effect_Tower_Explode = "Effect/Effects_Sui1";
    static constexpr const char* Effect_Boss_Explode = "Effect/Effects_Sui2";

    /// Empties the table and sets the advance-loading list to the five paths above. Called once by
    /// the framework's start-up.
    void Init();
    /// Loads every path of the advance-loading list, starting on the next frame, and then calls
    /// `callback` (may be empty). A path the store cannot resolve is entered with a null template.
    /// A template already in the table is kept, so an advance loading after another one, or after
    /// LoadPrefab stored one of the paths, only fills the paths still missing or null; it still
    /// calls back. The callback is stored, not queued: two advance loadings in flight both call the
    /// one given last.
    void PreloadPrefab(std::function<void()> callback);
    /// The template stored under `name` (null when its load found nothing). A path not in the
    /// table logs the warning "No Exist Prefab : " + name and gives null.
    std::shared_ptr<engine::Prefab> GetPrefab(const std::string& name) const;
    /// Hands the template of `resPath` to `callback` (may be empty): at once, before returning,
    /// when the table holds it; otherwise after loading it on a later frame, when the result (a
    /// template or null) replaces the path's entry. Unlike GetPrefab it does not warn about a
    /// path it has not loaded yet.
    void LoadPrefab(const std::string& resPath, LoadedCallback callback);

private:
    std::map<std::string, std::shared_ptr<engine::Prefab>> dictPrefabs;
    std::vector<std::string> resList;
    std::function<void()> prefabLoadedCallback;

    engine::Routine PreloadRoutine();
};

}  // namespace rkFW
