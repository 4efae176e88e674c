/*
 * Parses JSON into a tree and builds live copies; the first build fills a record that later builds
 * use instead of the tree.
 */
#include "engine/assets/Prefab.h"

#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/internal/ObjectTreeTemplate.h"
#include "engine/core/Log.h"

namespace engine {

Prefab::Prefab(std::string source, nlohmann::json tree) : source_(std::move(source)), tree_(std::move(tree)) {}

// Defined here because unique_ptr needs the complete ObjectTreeTemplate to delete it.
Prefab::~Prefab() = default;

GameObject* Prefab::Build(Transform* parent) const {
    if (template_) return ObjectTreeReader::Build(*template_, parent);
    auto record = std::make_unique<ObjectTreeTemplate>();
    GameObject* copy = ObjectTreeReader::Read(tree_, parent, source_, *record);
    // Kept only once Read has returned; a throw leaves template_ null.
    template_ = std::move(record);
    return copy;
}

std::shared_ptr<Prefab> Prefab::Load(const ResourceFile& file) {
    nlohmann::json tree = nlohmann::json::parse(file.bytes, nullptr, false);
    if (!tree.is_object()) {
        Log::Error("Prefab " + file.path + " is not a JSON object; it cannot be loaded");
        return nullptr;
    }
    return std::make_shared<Prefab>(file.path, std::move(tree));
}

}  // namespace engine
