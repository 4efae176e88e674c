#pragma once
// Something attached to a GameObject; the object owns it and deletes it when either goes.
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    /// The component's object's name (components share their object's name).
    const std::string& name() const override;
    void SetName(std::string name) override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    /// The registered type name ("MeshRenderer"); set when the component is added.
    const std::string& TypeName() const { return typeName_; }

    /// This component as a Behaviour, or null: the frame and trigger delivery ask it of every
    /// component of an object, where a dynamic_cast across the class tree was a tenth of a step.
    virtual Behaviour* AsBehaviour() { return nullptr; }

protected:
    Component() = default;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    std::string typeName_;
};

/// `component` as a T, or null. A final T is told by the component's exact type: a dynamic_cast
/// that fails walks every base of the component's class, and GetComponent asks it of each
/// component of an object (a mower's touch asks whether the tuft it met is one).
template <class T> T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
