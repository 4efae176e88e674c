/*
 * Lists a scene's root objects and takes new ones into its ownership.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) roots.push_back(root.get());
    return roots;
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    // The pointer set-up and the refresh come before the push, because `root` is null once moved.
    root->rootScene_ = this;
    root->transform().parent_ = nullptr;
    root->RefreshActiveInHierarchy();
    roots_.push_back(std::move(root));
}

}  // namespace engine
