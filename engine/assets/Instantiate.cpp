/*
 * Clones live objects by writing them to an in-memory tree and reading that back, and clones
 * prefabs by building them. Both ways end in Place, which runs the build inside an ActivationBatch
 * and then sets the clone's name and placement.
 */
#include "engine/assets/Instantiate.h"

#include <optional>
#include <string>
#include <typeinfo>

#include "engine/assets/HeldReferences.h"
#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct WorldPlacement {
    Vector3 position;
    Quaternion rotation;
};

/// The copy that `build` makes, named "<name>(Clone)" and put at `placement` when one is given.
template <class BuildCopy>
GameObject* Place(BuildCopy build, std::optional<WorldPlacement> placement) {
    ActivationBatch batch;  // the name and placement below are set before the copy's first Awake
    GameObject* clone = build();
    if (!clone) return nullptr;
    clone->SetName(clone->name() + "(Clone)");
    if (placement) {
        clone->transform().SetPosition(placement->position);
        clone->transform().SetRotation(placement->rotation);
    }
    return clone;
}

GameObject* Copy(GameObject& original, Transform* parent, std::optional<WorldPlacement> placement) {
    // Filled by the writer and looked up by the reader, so it has to live until Place has
    // returned.
    HeldReferences held;
    const nlohmann::json tree = ObjectTreeWriter::Write(original, &held);
    const std::string source = "Instantiate of '" + original.name() + "'";
    return Place([&] { return ObjectTreeReader::Read(tree, parent, source, &held); }, placement);
}

}  // namespace

GameObject* Instantiate(GameObject& original, Transform* parent) {
    std::optional<WorldPlacement> placement;
    // The tree carries the placement local to the original's parent; a clone without a parent
    // needs the world values instead.
    if (!parent) placement = WorldPlacement{original.transform().position(), original.transform().rotation()};
    return Copy(original, parent, placement);
}

GameObject* Instantiate(GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return Copy(original, parent, WorldPlacement{position, rotation});
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return Place([&] { return prefab.Build(parent); }, std::nullopt);
}

GameObject* Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    return Place([&] { return prefab.Build(parent); }, WorldPlacement{position, rotation});
}

Component* InstantiateComponent(Component& component, Transform* parent) {
    GameObject& original = component.gameObject();
    GameObject* clone = Instantiate(original, parent);
    // The transform is answered directly, without counting components.
    if (&component == &original.transform()) return &clone->transform();
    // The copy's components keep their order, so the n-th of this type answers.
    const std::type_info& type = typeid(component);
    // Counts the components of exactly this type that stand before the given one. For the second
    // of two Markers it becomes 1; the loop over the clone passes the first Marker, lowering it to
    // 0, and returns the second.
    int index = 0;
    for (const auto& owned : original.components()) {
        const Component& other = *owned;
        if (&other == &component) break;
        if (typeid(other) == type) ++index;
    }
    for (const auto& owned : clone->components()) {
        Component& copy = *owned;
        // The index drops only on a type match, as && skips the right side otherwise.
        if (typeid(copy) == type && index-- == 0) return &copy;
    }
    return nullptr;
}

}  // namespace engine
