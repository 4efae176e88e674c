#pragma once
// Builds live objects from the object-tree format: {name, id, tag, layer, active, transform
// {position, rotation, scale}, components [{type, ...fields}], children [...]}. Bad data (unknown
// component types, fields of the wrong type, references that name no object) is logged with the
// object and field it concerns, and the rest of the tree is still built.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/HeldReferences.h"

namespace engine {

class GameObject;
class Transform;
struct ObjectTreeTemplate;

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
    /// As Read of one tree, also noting in `record` what the read decoded, for Build.
    static GameObject* Read(const nlohmann::json& tree, Transform* parent, const std::string& source,
                            ObjectTreeTemplate& record);
    /// A copy of the tree `record` was noted from, under `parent`: the objects, components and
    /// field values a Read of that tree builds, in the same order and with Awake/OnEnable as late,
    /// without reading the JSON again. The problems of the data were logged by the read; a
    /// reference that names no object of the copy is logged again, as each read logs it. Null
    /// when that read built nothing.
    static GameObject* Build(const ObjectTreeTemplate& record, Transform* parent);

    /// How many objects this engine context has read from JSON trees (copies built from a
    /// template read none); tests count with it that a prefab's tree is read once.
    static int64_t ObjectsRead();
};

}  // namespace engine
