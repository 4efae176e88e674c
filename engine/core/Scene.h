/*
 * Declares the owner of a set of root objects, whose subtrees hang below them through Transform.
 */
#pragma once
// A loaded scene: a name and the root objects it owns.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // A fresh list of non-owning pointers, so callers can remove roots while walking it.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size()); }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    friend class SceneManager;
    friend class Object;
    std::string name_;
    // Order matters: a root's position here is its sibling index.
    std::vector<std::unique_ptr<GameObject>> roots_;

    void Adopt(std::unique_ptr<GameObject> root);
};

}  // namespace engine
