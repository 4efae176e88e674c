#pragma once
// What the object-tree reader decoded from one tree: each object's name, id, tag, layer and
// activity, its components' types and every field the data set, as the typed value that was set.
// ObjectTreeReader::Build makes copies from it that equal a read of the tree, without reading the
// JSON again: a prefab is read once however many copies a level builds of it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

/// Where an object of a tree sits ("Root/Child"), for log lines. Kept as a link to its parent and
/// turned into text only when a line names it, so a deep or wide tree costs no memory or time for
/// paths.
struct ObjectPath {
    /// Longest part of a name a path shows: a name is data, and a long one would make every line
    /// that names an object below it long too.
    static constexpr size_t MaxNameShown = 64;

    const ObjectPath* parent;
    std::string name;  // cut to MaxNameShown

    std::string Text() const {
        std::vector<const ObjectPath*> chain;
        for (const ObjectPath* step = this; step; step = step->parent) chain.push_back(step);
        std::string text;
        for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
            if (!text.empty()) text += '/';
            text += (*step)->name;
        }
        return text;
    }

    static std::string Shown(const std::string& name) {
        if (name.size() <= MaxNameShown) return name;
        size_t end = MaxNameShown;
        while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;  // not inside a character
        return name.substr(0, end) + "...";
    }
};

/// An enum field's numeric value.
struct TemplateEnum {
    int32_t value;
};

/// A reference field: null when `id` is empty, else the object of the copy with that id.
struct TemplateReference {
    std::string id;
    int index = 0;
    std::string fieldName;  // "Probe.target", for the line when the copy has no such object
};

/// An asset field: the loaded asset, shared by every copy as the resource cache shares it.
struct TemplateAsset {
    std::shared_ptr<void> asset;
};

using TemplateValue = std::variant<bool, int32_t, float, std::string, Vector2, Vector3, Quaternion, Color,
                                   TemplateEnum, TemplateReference, TemplateAsset>;

/// One field the data set. A plain field has one value; a list field has one entry per element,
/// empty for an element whose data was rejected (it keeps the value a new element has).
struct TemplateField {
    std::string name;
    bool isList = false;
    std::vector<std::optional<TemplateValue>> values;
};

struct TemplateComponent {
    std::string typeName;
    std::vector<TemplateField> fields;
};

struct TemplateObject {
    std::string name;
    const ObjectPath* path = nullptr;
    std::string id;  // empty: the object has none, or an earlier object took it
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<std::vector<TemplateField>> transform;  // none: the data gives no placement
    std::vector<TemplateComponent> components;
    std::vector<TemplateObject> children;
};

struct ObjectTreeTemplate {
    std::string source;             // names the data in log lines
    std::deque<ObjectPath> paths;   // of every object; a deque never moves what it holds
    std::optional<TemplateObject> root;  // none when the read built nothing
};

}  // namespace engine
