#pragma once
// A packaged object tree: a .json file of the resource store in the object-tree format, which
// Instantiate builds live copies of.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/ResourceFile.h"

namespace engine {

class Prefab {
public:
    /// `tree` is the root object; `source` names it in log lines.
    Prefab(std::string source, nlohmann::json tree);

    /// The file it was read from, for log lines ("Prefabs/Mower.json").
    const std::string& source() const { return source_; }
    /// The root object of the tree.
    const nlohmann::json& tree() const { return tree_; }

    /// The resource loader for .json files: null (logged) when the file is not a JSON object.
    static std::shared_ptr<Prefab> Load(const ResourceFile& file);

private:
    std::string source_;
    nlohmann::json tree_;
};

}  // namespace engine
