#include "engine/assets/Prefab.h"

#include "engine/core/Log.h"

namespace engine {

Prefab::Prefab(std::string source, nlohmann::json tree) : source_(std::move(source)), tree_(std::move(tree)) {}

std::shared_ptr<Prefab> Prefab::Load(const ResourceFile& file) {
    nlohmann::json tree = nlohmann::json::parse(file.bytes, nullptr, false);
    if (!tree.is_object()) {
        Log::Error("Prefab " + file.path + " is not a JSON object; it cannot be loaded");
        return nullptr;
    }
    return std::make_shared<Prefab>(file.path, std::move(tree));
}

}  // namespace engine
