#pragma once
// The component types that object-tree data can name: how to create each by its type name and how
// to walk its serialised fields. Each module registers its own types from an explicit registration
// function (static initialisers would be dropped from static libraries).
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/FrameHooks.h"

namespace engine {

class GameObject;
class Transform;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using FieldList = std::function<void(FieldVisitor&, Component&)>;

    /// Makes T known to scene files, prefabs and Instantiate under `typeName` (its class name).
    /// T lists its serialised fields in `static void Fields(FieldVisitor&, T&)`; a type without
    /// such a function has none. Registering the same type under the same name again does nothing;
    /// reusing a name or a type otherwise throws std::invalid_argument.
    template <class T>
    static void Register(std::string typeName) {
        static_assert(std::derived_from<T, Component> && !std::is_same_v<T, Transform>,
                      "only components other than Transform are registered");
        Add(
            std::move(typeName), typeid(T), FrameHooks::Of<T>(), [] { return std::unique_ptr<Component>(new T()); },
            [](FieldVisitor& visitor, Component& component) {
                if constexpr (requires(T & typed) { T::Fields(visitor, typed); }) {
                    T::Fields(visitor, static_cast<T&>(component));
                }
            });
    }

    /// A new component of the registered type, not yet attached; null when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    /// Creates a component of the registered type and adds it to `object`; null when the name is
    /// unknown.
    static Component* AddTo(GameObject& object, std::string_view typeName);
    /// Walks the serialised fields of `component`; false when its type is not registered.
    static bool VisitFields(Component& component, FieldVisitor& visitor);
    /// The name `component`'s type is registered under, or null.
    static const std::string* TypeNameOf(const Component& component);

private:
    static void Add(std::string typeName, const std::type_info& type, FrameHooks hooks, Factory create,
                    FieldList fields);
};

}  // namespace engine
