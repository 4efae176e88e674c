#pragma once
// A packaged object tree: a .json file of the resource store in the object-tree format, which
// Instantiate builds live copies of. The tree is read once, by the first copy; later copies are
// built from what that read decoded (a level builds hundreds of copies of its grass cell).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/ResourceFile.h"

namespace engine {

class GameObject;
class Transform;
struct ObjectTreeTemplate;

class Prefab {
public:
    /// `tree` is the root object; `source` names it in log lines.
    Prefab(std::string source, nlohmann::json tree);
    ~Prefab();

    /// The file it was read from, for log lines ("Prefabs/Mower.json").
    const std::string& source() const { return source_; }
    /// The root object of the tree.
    const nlohmann::json& tree() const { return tree_; }

    /// The resource loader for .json files: null (logged) when the file is not a JSON object.
    static std::shared_ptr<Prefab> Load(const ResourceFile& file);

    /// A live copy of the tree under `parent` (null: a root of the active scene), as
    /// ObjectTreeReader builds it; called by Instantiate.
    GameObject* Build(Transform* parent) const;

private:
    std::string source_;
    nlohmann::json tree_;
    /// What the first copy's read decoded; null until then. A copy changes no more than this
    /// cache, so building one stays a const use of the prefab.
    mutable std::unique_ptr<ObjectTreeTemplate> template_;
};

}  // namespace engine
