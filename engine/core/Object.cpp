/*
 * Gives each object its id and handle slot when it is built, frees the slot when it is deleted,
 * and passes an object to World's destroy queue at most once.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace engine {
namespace {
std::atomic<int32_t> nextInstanceId{1};
}  // namespace

Object::Object() : instanceId_(nextInstanceId++), handle_(World::slots_.Acquire(*this)) {}

Object::~Object() { World::slots_.Release(handle_); }

void Object::Destroy(Object* object) {
    if (!object || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    World::Enqueue(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform& root = object->transform().root();
    if (&root != &object->transform()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of '" + object->name() + "'");
    }
    Scene& persistent = SceneManager::PersistentScene();
    // A second call for the same root stops here, since its scene is already the persistent one.
    if (root.gameObject().scene() == &persistent) return;
    persistent.Adopt(root.Detach());
}

}  // namespace engine
