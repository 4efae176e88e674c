/*
 * Keeps one process-wide table of component types, found by name when data asks for a component
 * and by C++ type when a live component is to be walked or named. Add fills both indexes together,
 * and the other functions look a type up in one of them and answer null or false when it is
 * missing. Nothing here locks, so registration must not overlap with lookups from another thread.
 */
#include "engine/assets/ComponentRegistry.h"

#include <map>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

struct Entry {
    std::string typeName;
    std::type_index type;
    FrameHooks hooks;
    ComponentRegistry::Factory create;
    ComponentRegistry::FieldList fields;
};

struct Registry {
    std::map<std::string, Entry, std::less<>> byName;
    // Points into the nodes of byName, which a std::map leaves in place when more types are added.
    std::unordered_map<std::type_index, const Entry*> byType;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

const Entry* EntryOf(const Component& component) {
    const auto& byType = GetRegistry().byType;
    // typeid of a reference gives the dynamic type, so a class derived from a registered one is
    // not found under its base.
    auto found = byType.find(std::type_index(typeid(component)));
    return found == byType.end() ? nullptr : found->second;
}

}  // namespace

void ComponentRegistry::Add(std::string typeName, const std::type_info& type, FrameHooks hooks, Factory create,
                            FieldList fields) {
    Registry& registry = GetRegistry();
    const std::type_index key(type);
    auto byName = registry.byName.find(typeName);
    auto byType = registry.byType.find(key);
    // Both lookups must lead to the same entry; a known name and a known type from two different
    // entries are a conflict and throw below.
    if (byName != registry.byName.end() && byType != registry.byType.end() && byType->second == &byName->second) {
        return;
    }
    if (byName != registry.byName.end()) {
        throw std::invalid_argument("component type name '" + typeName + "' is already registered for another type");
    }
    if (byType != registry.byType.end()) {
        throw std::invalid_argument("component type '" + typeName + "' is already registered as '" +
                                    byType->second->typeName + "'");
    }
    // The key needs its own copy, because typeName is moved into the entry within the same call.
    std::string name = typeName;
    auto inserted =
        registry.byName.emplace(std::move(name), Entry{std::move(typeName), key, hooks, std::move(create), std::move(fields)});
    registry.byType.emplace(key, &inserted.first->second);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    const auto& byName = GetRegistry().byName;
    auto found = byName.find(typeName);
    return found == byName.end() ? nullptr : found->second.create();
}

Component* ComponentRegistry::AddTo(GameObject& object, std::string_view typeName) {
    const auto& byName = GetRegistry().byName;
    auto found = byName.find(typeName);
    if (found == byName.end()) return nullptr;
    return object.AddComponent(found->second.create(), found->second.typeName, found->second.hooks);
}

bool ComponentRegistry::VisitFields(Component& component, FieldVisitor& visitor) {
    const Entry* entry = EntryOf(component);
    if (!entry) return false;
    entry->fields(visitor, component);
    return true;
}

const std::string* ComponentRegistry::TypeNameOf(const Component& component) {
    const Entry* entry = EntryOf(component);
    return entry ? &entry->typeName : nullptr;
}

}  // namespace engine
