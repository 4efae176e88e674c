#pragma once
// The game scene's catalogue of object templates by name ("Grass_Split2", "Wall", "girl",
// "YogaMat"), from which the level controller clones a level's objects.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Prefab;
}

class PrefabHolder : public engine::Behaviour {
public:
    /// The live catalogue, or null while no game scene exists.
    static PrefabHolder* Instance();

    /// Object templates (packaged prefabs), filled in the scene data.
    std::vector<std::shared_ptr<engine::Prefab>> prefabList;
    /// Grass-tuft templates for GetRandomGrass, filled in the scene data.
    std::vector<std::shared_ptr<engine::Prefab>> garssList;

    static void Fields(engine::FieldVisitor& visitor, PrefabHolder& holder);

    /// Becomes Instance() and indexes prefabList by template name.
    void Awake() override;
    void OnDestroy() override;

    /// A new root object cloned from the template `name`, at the template's own placement; null,
    /// with an error line, when no template has that name.
    engine::GameObject* GetGameObject(const std::string& name) const;
    /// A clone of one entry of garssList drawn at random; null when the list is empty.
    engine::GameObject* GetRandomGrass() const;

private:
    std::map<std::string, std::shared_ptr<engine::Prefab>> prefabDict;
};
