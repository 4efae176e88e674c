/*
 * Keeps one live catalogue in the engine context and clones scene objects from its templates.
 * Awake registers the holder and builds the name index from prefabList, so GetGameObject finds
 * nothing until it has run. GetRandomGrass draws straight from garssList and does not need the
 * index.
 */
#include "game/play/PrefabHolder.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Ref.h"

namespace {
/// The live one, kept in the engine context like the scene objects it refers to.
struct Live {
    engine::Ref<PrefabHolder> instance;
};

engine::Ref<PrefabHolder>& instance() { return engine::EngineContext::Current().Get<Live>().instance; }

// A template is known by the name of its root object.
std::string TemplateName(const engine::Prefab& prefab) {
    const auto name = prefab.tree().find("name");
    return name != prefab.tree().end() && name->is_string() ? name->get<std::string>() : std::string();
}
}  // namespace

PrefabHolder* PrefabHolder::Instance() { return instance().get(); }

void PrefabHolder::Fields(engine::FieldVisitor& visitor, PrefabHolder& holder) {
    visitor.Field("prefabList", holder.prefabList);
    visitor.Field("garssList", holder.garssList);
}

void PrefabHolder::Awake() {
    instance() = this;
    prefabDict.clear();
    for (const auto& prefab : prefabList) {
        if (!prefab) {
            engine::Log::Error("PrefabHolder: prefabList holds an entry that did not load");
            continue;
        }
        // A template whose root has no text name is filed under the empty string; of two templates
        // with the same name, the later in the list replaces the earlier.
        prefabDict[TemplateName(*prefab)] = prefab;
    }
}

void PrefabHolder::OnDestroy() {
    // Another holder may have registered itself since; clearing the slot without this check would
    // drop that one.
    if (instance().get() == this) instance() = nullptr;
}

engine::GameObject* PrefabHolder::GetGameObject(const std::string& name) const {
    const auto found = prefabDict.find(name);
    if (found == prefabDict.end()) {
        engine::Log::Error("No Exist Prefab : " + name);
        return nullptr;
    }
    return engine::Instantiate(*found->second);
}

engine::GameObject* PrefabHolder::GetRandomGrass() const {
    if (garssList.empty()) return nullptr;
    const int32_t pick = engine::Random::Range(0, static_cast<int32_t>(garssList.size()));
    const auto& prefab = garssList[static_cast<size_t>(pick)];
    // An empty slot in the list gives null, without an error line.
    return prefab ? engine::Instantiate(*prefab) : nullptr;
}
