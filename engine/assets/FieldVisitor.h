#pragma once
// The serialised fields of a component type, listed once in `static void Fields(FieldVisitor&, T&)`
// and walked by the object-tree reader, the writer and Instantiate.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

/// One value of an enumeration that is written by name. An enum opts in by declaring, next to
/// itself, `std::span<const EnumName> FieldEnumNames(TheEnum)` (found by argument-dependent
/// lookup); other enums are written as numbers.
struct EnumName {
    int32_t value;
    std::string_view name;
};

/// An enum field seen through its numeric value.
struct EnumField {
    void* field;
    int32_t (*get)(const void* field);
    void (*set)(void* field, int32_t value);
    std::span<const EnumName> names;  // empty: the enum is written as a number
};

/// A `Ref<GameObject>` or `Ref<T>` (T a component type) field, written as {"ref": "<id>"}.
struct ReferenceField {
    void* field;
    std::string_view targetType;  // "GameObject" or the component type's name
    /// The object the field points at, or null (also once that object is gone).
    Object* (*get)(const void* field);
    /// Points the field at `target` (null clears it); false when `target` is not of the field's type.
    bool (*set)(void* field, Object* target);
    /// The `index`-th component of the field's type on `object` (the object itself for GameObject
    /// fields), or null.
    Object* (*pick)(GameObject& object, int index);
    /// Where the live `target` stands among its object's components of the field's type.
    int (*indexOf)(const Object& target);
};

/// A `std::shared_ptr<T>` field holding a packaged asset, written as {"asset": "<path>"}.
struct AssetField {
    void* field;
    const std::type_info* type;
    std::shared_ptr<void> (*get)(const void* field);
    /// `asset` must hold a T (the reader loads it by `type`).
    void (*set)(void* field, std::shared_ptr<void> asset);
};

/// One field (or one element of a list field) as the visitors see it.
using FieldValue = std::variant<bool*, int32_t*, float*, std::string*, Vector2*, Vector3*, Quaternion*, Color*,
                                EnumField, ReferenceField, AssetField>;

/// A `std::vector<T>` field of any element type that FieldValue covers.
struct ListField {
    void* list;
    size_t (*size)(const void* list);
    void (*resize)(void* list, size_t size);
    FieldValue (*element)(void* list, size_t index);
};

namespace detail {

/// Builds a std::visit handler for FieldValue from one lambda per alternative.
template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};
// clang 14 does not yet deduce aggregate template arguments by itself.
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    { FieldEnumNames(value) } -> std::convertible_to<std::span<const EnumName>>;
};

inline FieldValue MakeFieldValue(bool& value) { return &value; }
inline FieldValue MakeFieldValue(int32_t& value) { return &value; }
inline FieldValue MakeFieldValue(float& value) { return &value; }
inline FieldValue MakeFieldValue(std::string& value) { return &value; }
inline FieldValue MakeFieldValue(Vector2& value) { return &value; }
inline FieldValue MakeFieldValue(Vector3& value) { return &value; }
inline FieldValue MakeFieldValue(Quaternion& value) { return &value; }
inline FieldValue MakeFieldValue(Color& value) { return &value; }

template <class E>
concept Enumeration = std::is_enum_v<E>;

template <Enumeration E>
FieldValue MakeFieldValue(E& value) {
    std::span<const EnumName> names;
    if constexpr (NamedEnum<E>) names = FieldEnumNames(E{});
    return EnumField{
        .field = &value,
        .get = [](const void* field) { return static_cast<int32_t>(*static_cast<const E*>(field)); },
        .set = [](void* field, int32_t number) { *static_cast<E*>(field) = static_cast<E>(number); },
        .names = names,
    };
}

inline FieldValue MakeFieldValue(Ref<GameObject>& value) {
    return ReferenceField{
        .field = &value,
        .targetType = "GameObject",
        .get = [](const void* field) -> Object* { return static_cast<const Ref<GameObject>*>(field)->get(); },
        .set =
            [](void* field, Object* target) {
                auto* object = dynamic_cast<GameObject*>(target);
                if (target && !object) return false;
                *static_cast<Ref<GameObject>*>(field) = object;
                return true;
            },
        .pick = [](GameObject& object, int index) -> Object* { return index == 0 ? &object : nullptr; },
        .indexOf = [](const Object&) { return 0; },
    };
}

template <class T>
concept ComponentType = std::derived_from<T, Component>;

template <ComponentType T>
FieldValue MakeFieldValue(Ref<T>& value) {
    return ReferenceField{
        .field = &value,
        .targetType = SimpleTypeName<T>(),
        .get = [](const void* field) -> Object* { return static_cast<const Ref<T>*>(field)->get(); },
        .set =
            [](void* field, Object* target) {
                T* component = dynamic_cast<T*>(target);
                if (target && !component) return false;
                *static_cast<Ref<T>*>(field) = component;
                return true;
            },
        .pick = [](GameObject& object, int index) -> Object* {
            std::vector<T*> found = object.GetComponents<T>();
            return index >= 0 && static_cast<size_t>(index) < found.size() ? found[static_cast<size_t>(index)]
                                                                           : nullptr;
        },
        .indexOf =
            [](const Object& target) {
                const auto& component = dynamic_cast<const Component&>(target);
                std::vector<T*> found = component.gameObject().GetComponents<T>();
                for (size_t i = 0; i < found.size(); ++i)
                    if (found[i] == &component) return static_cast<int>(i);
                return 0;
            },
    };
}

template <class T>
FieldValue MakeFieldValue(std::shared_ptr<T>& value) {
    return AssetField{
        .field = &value,
        .type = &typeid(T),
        .get = [](const void* field) -> std::shared_ptr<void> {
            return *static_cast<const std::shared_ptr<T>*>(field);
        },
        .set =
            [](void* field, std::shared_ptr<void> asset) {
                *static_cast<std::shared_ptr<T>*>(field) = std::static_pointer_cast<T>(std::move(asset));
            },
    };
}

template <class T>
concept ScalarField = requires(T& value) {
    { MakeFieldValue(value) } -> std::same_as<FieldValue>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
ListField MakeListField(std::vector<T>& list) {
    return ListField{
        .list = &list,
        .size = [](const void* field) { return static_cast<const std::vector<T>*>(field)->size(); },
        .resize = [](void* field, size_t size) { static_cast<std::vector<T>*>(field)->resize(size); },
        .element =
            [](void* field, size_t index) {
                std::vector<T>& elements = *static_cast<std::vector<T>*>(field);
                return MakeFieldValue(elements[index]);
            },
    };
}

}  // namespace detail

/// A type a component may serialise: bool, int32_t, float, std::string, Vector2, Vector3,
/// Quaternion (Euler degrees in the data), Color, enums, `Ref<GameObject>`, `Ref<T>` of a
/// component type, `std::shared_ptr<T>` of an asset type, and `std::vector`s of these (not of bool).
template <class T>
concept SerialisedField = detail::ScalarField<T> ||
    (detail::IsVector<T>::value&& detail::ScalarField<typename detail::IsVector<T>::Element> &&
     !std::is_same_v<typename detail::IsVector<T>::Element, bool>);

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    /// Visits one serialised field, stored under `name` in its component's data. Called from a
    /// component type's `Fields` function, once per field. "type" is taken by the component
    /// entry; on a Behaviour, "enabled" is its enabled flag (other components may list their own).
    template <SerialisedField T>
    void Field(std::string_view name, T& value) {
        if constexpr (detail::ScalarField<T>) {
            Visit(name, detail::MakeFieldValue(value));
        } else {
            VisitList(name, detail::MakeListField(value));
        }
    }

protected:
    virtual void Visit(std::string_view name, const FieldValue& value) = 0;
    virtual void VisitList(std::string_view name, const ListField& list) = 0;
};

}  // namespace engine
