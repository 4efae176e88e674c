#pragma once
// Builds live objects from the object-tree format: {name, id, tag, layer, active, transform
// {position, rotation, scale}, components [{type, ...fields}], children [...]}. Bad data (unknown
// component types, fields of the wrong type, references that name no object) is logged with the
// object and field it concerns, and the rest of the tree is still built.
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/HeldReferences.h"

namespace engine {

class GameObject;
class Transform;

class ObjectTreeReader {
public:
    /// Most levels of objects a tree may have (a root alone is one level). The reader descends by
    /// recursion, so an unbounded depth in a file would overflow the stack; the game's deepest
    /// tree has a handful of levels. Children below the limit are skipped with an error line.
    static constexpr int MaxDepth = 256;

    /// Builds each tree of `trees` under `parent` (null: as roots of the active scene) and returns
    /// the roots built; entries that are not JSON objects are logged and skipped. A {"ref": "<id>"}
    /// may name an object of any of the trees; references are resolved once all are built, and
    /// Awake/OnEnable run only after that (at the end of the outermost open ActivationBatch).
    /// `source` names the data in log lines ("Scenes/Main.json"); `held` is the table of a tree
    /// that ObjectTreeWriter wrote for Instantiate.
    static std::vector<GameObject*> Read(std::span<const nlohmann::json> trees, Transform* parent,
                                         const std::string& source, const HeldReferences* held = nullptr);
    /// One tree; null (logged) when `tree` is not a JSON object.
    static GameObject* Read(const nlohmann::json& tree, Transform* parent, const std::string& source,
                            const HeldReferences* held = nullptr);
};

}  // namespace engine
