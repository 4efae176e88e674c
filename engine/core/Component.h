#pragma once
// Something attached to a GameObject; the object owns it and deletes it when either goes.
#include <array>
#include <cstddef>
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

namespace detail {

/// Whether the objects of the class `type`, of which `sample` is one, are Ts. That is the same for
/// every object of a class, so each thread keeps the answers for the last few classes asked about:
/// a dynamic_cast walks the class tree, comparing the names of its classes, and a level's 12,740
/// tufts each ask for their collider and renderer as they wake.
template <class T> bool IsA(const std::type_info& type, Component* sample) {
    struct Known {
        const std::type_info* type;
        bool isA;
    };
    thread_local std::array<Known, 4> known{};
    thread_local size_t next = 0;
    for (const Known& entry : known)
        if (entry.type == &type) return entry.isA;
    const bool isA = dynamic_cast<T*>(sample) != nullptr;
    known[next] = {&type, isA};
    next = (next + 1) % known.size();
    return isA;
}

}  // namespace detail

/// `component` as a T, or null. A final T is told by the component's exact type: a dynamic_cast
/// that fails walks every base of the component's class, and GetComponent asks it of each
/// component of an object (a mower's touch asks whether the tuft it met is one). Another component
/// class is told by its class's answer, kept once found (detail::IsA).
template <class T> T* ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return detail::IsA<T>(typeid(*component), component) ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

}  // namespace engine
