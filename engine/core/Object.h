#pragma once
// Base of everything that lives in a scene: an instance id unique among live objects, a name, and
// the slot that its checked handles (engine::Ref) name until it is deleted.
#include <cstdint>
#include <string>

#include "engine/core/ObjectSlots.h"

namespace engine {

class GameObject;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique among live objects; never reused while the process runs (ids are not recycled).
    int32_t GetInstanceID() const { return instanceId_; }

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    /// Queues the object (a GameObject with its children, or one component) for destruction at the
    /// end of the current frame. Null and already-queued objects are ignored.
    static void Destroy(Object* object);
    /// Keeps a root object (and its children) alive across single-mode scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    /// True once Destroy() was called (the object still exists until the end of the frame).
    bool IsDestroyRequested() const { return destroyRequested_; }

    /// What a Ref to this object holds; it names nothing once the object is deleted.
    ObjectHandle handle() const { return handle_; }

protected:
    friend class World;
    bool destroyRequested_ = false;

private:
    int32_t instanceId_;
    std::string name_;
    ObjectHandle handle_;
};

}  // namespace engine
