#include "engine/assets/ObjectTreeReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/LayerMask.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/HexDigits.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

std::optional<float> ReadFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto number = static_cast<float>(value.get<double>());
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

std::optional<int32_t> ReadInt(const json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(number);
    }
    return std::nullopt;
}

/// `count` numbers in a JSON list of exactly that length.
bool ReadNumbers(const json& value, float* out, size_t count) {
    if (!value.is_array() || value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        std::optional<float> number = ReadFloat(value[i]);
        if (!number) return false;
        out[i] = *number;
    }
    return true;
}

/// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with channels 0..1.
bool ReadColor(const json& value, Color& color) {
    float channels[4] = {0, 0, 0, 1};
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            const std::optional<std::uint8_t> byte = HexDigits::ParseByte(text[i + 1], text[i + 2]);
            if (!byte) return false;
            channels[i / 2] = static_cast<float>(*byte) / 255.0f;
        }
    } else if (!ReadNumbers(value, channels, 4) && !ReadNumbers(value, channels, 3)) {
        return false;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

/// The entry of an in-memory {"held": n} value in a table of `tableSize` entries.
std::optional<size_t> HeldIndex(const json& value, size_t tableSize) {
    auto slot = value.find("held");
    std::optional<int32_t> index = slot != value.end() ? ReadInt(*slot) : std::nullopt;
    if (!index || *index < 0 || static_cast<size_t>(*index) >= tableSize) return std::nullopt;
    return static_cast<size_t>(*index);
}

/// Where an object of the tree being built sits ("Root/Child"), for log lines. Kept as a link to
/// its parent and turned into text only when a line names it, so a deep or wide tree costs no
/// memory or time for paths.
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

/// A field's name in problem lines ("SphereCollider.radius", "Holder.items[2]"), turned into text
/// only when a line or a pending reference needs it: most fields read without a problem.
struct FieldName {
    const std::string& owner;
    std::string_view name;
    std::optional<size_t> index;

    std::string Text() const {
        std::string text = owner + "." + std::string(name);
        if (index) text += "[" + std::to_string(*index) + "]";
        return text;
    }
};

/// Keys of a JSON entry that a read used. The keys are few, so a list beats a tree; the views
/// point into the entry or the fields' own literal names, both outliving the read.
using ReadKeys = std::vector<std::string_view>;

struct PendingReference {
    ReferenceField field;
    std::string id;
    int index;
    std::string fieldName;    // "Probe.target"
    const ObjectPath* path;   // of the object that holds the field
};

struct NamedObject {
    GameObject* object;
    const ObjectPath* path;
};

class TreeBuilder {
public:
    TreeBuilder(const std::string& source, const HeldReferences* held) : source_(source), held_(held) {}

    /// Builds `node` and its children; `depth` is 1 for a root.
    GameObject* Build(const json& node, Transform* parent, const ObjectPath* parentPath, int depth);
    void ResolveReferences();

    /// Most problem lines one read writes; a file with thousands of faults would bury the first,
    /// and every line costs the time to name its object.
    static constexpr int MaxProblemLines = 100;

    void Error(const std::string& text) { Write(LogLevel::Error, text); }
    void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    /// The text of `path` for a problem line; empty once no more lines are written.
    std::string Text(const ObjectPath& path) const { return problems_ < MaxProblemLines ? path.Text() : ""; }
    /// Says how many problems went unlisted; the reader calls it when it is done.
    void ReportUnlisted() const {
        if (problems_ <= MaxProblemLines) return;
        Log::Error("Object data in " + source_ + ": " + std::to_string(problems_ - MaxProblemLines) +
                   " more problems are not listed");
    }
    /// A value of the wrong kind; the field keeps the value it had.
    void BadValue(const std::string& field, const ObjectPath& path, std::string_view expected) {
        Error(field + " of '" + Text(path) + "' expects " + std::string(expected) + "; it keeps its value");
    }
    void BadValue(const FieldName& field, const ObjectPath& path, std::string_view expected) {
        BadValue(field.Text(), path, expected);
    }

    void ReadReference(const json& value, const ReferenceField& field, const FieldName& fieldName,
                       const ObjectPath& path);
    void ReadAsset(const json& value, const AssetField& field, const FieldName& fieldName, const ObjectPath& path);

private:
    const std::string& source_;
    const HeldReferences* held_;
    std::map<std::string, NamedObject, std::less<>> ids_;
    std::vector<PendingReference> pending_;
    std::deque<ObjectPath> paths_;  // a deque never moves what it holds
    int problems_ = 0;

    void Write(LogLevel level, const std::string& text) {
        if (++problems_ <= MaxProblemLines) Log::Write(level, "Object data in " + source_ + ": " + text);
    }

    void ReadId(const json& value, GameObject& object, const ObjectPath& path);
    void ReadTag(const json& value, GameObject& object, const ObjectPath& path);
    void ReadLayer(const json& value, GameObject& object, const ObjectPath& path);
    void ReadTransform(const json& value, Transform& transform, const ObjectPath& path);
    void ReadComponents(const json& value, GameObject& object, const ObjectPath& path);
    void ReadComponent(const json& entry, GameObject& object, const ObjectPath& path);
    void ReadChildren(const json& value, GameObject& object, const ObjectPath& path, int depth);

    /// Warns about keys of `node` that nothing read (usually misspelt field names); `owner` names
    /// what they were meant for, only when there are any.
    template <class Owner>
    void WarnUnread(const json& node, const ReadKeys& read, const Owner& owner) {
        if (read.size() == node.size()) return;  // every key was read: keys of an object are unique
        for (const auto& [key, value] : node.items())
            if (std::find(read.begin(), read.end(), key) == read.end())
                Warning(owner() + " has no field '" + key + "'; it is ignored");
    }
};

/// Fills the fields a component type (or the transform) lists from the keys of its JSON entry.
class FieldReader final : public FieldVisitor {
public:
    FieldReader(TreeBuilder& builder, const json& entry, std::string owner, const ObjectPath& path)
        : builder_(builder), entry_(entry), owner_(std::move(owner)), path_(path) {}

    /// The keys the visited fields used.
    const ReadKeys& read() const { return read_; }
    void MarkRead(std::string_view key) {
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.push_back(key);
    }

protected:
    void Visit(std::string_view name, const FieldValue& value) override {
        const json* found = Find(name);
        if (found) Decode(*found, value, FieldName{owner_, name, std::nullopt});
    }

    void VisitList(std::string_view name, const ListField& list) override {
        const json* found = Find(name);
        if (!found) return;
        if (!found->is_array()) {
            builder_.BadValue(FieldName{owner_, name, std::nullopt}, path_, "a list");
            return;
        }
        list.resize(list.list, found->size());
        for (size_t i = 0; i < found->size(); ++i)
            Decode((*found)[i], list.element(list.list, i), FieldName{owner_, name, i});
    }

private:
    TreeBuilder& builder_;
    const json& entry_;
    std::string owner_;  // "SphereCollider", "transform"
    const ObjectPath& path_;
    ReadKeys read_;

    const json* Find(std::string_view name) {
        auto found = entry_.find(name);
        if (found == entry_.end()) return nullptr;
        MarkRead(found.key());
        return &*found;
    }

    template <class T>
    void Set(const std::optional<T>& read, T* field, const FieldName& fieldName, std::string_view expected) {
        if (read) {
            *field = *read;
        } else {
            builder_.BadValue(fieldName, path_, expected);
        }
    }

    void Decode(const json& value, const FieldValue& target, const FieldName& fieldName) {
        std::visit(detail::Overloaded{
                       [&](bool* field) {
                           Set(value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt, field, fieldName,
                               "true or false");
                       },
                       [&](int32_t* field) { Set(ReadInt(value), field, fieldName, "a whole number"); },
                       [&](float* field) { Set(ReadFloat(value), field, fieldName, "a number"); },
                       [&](std::string* field) {
                           Set(value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt, field,
                               fieldName, "a text");
                       },
                       [&](Vector2* field) {
                           float numbers[2];
                           if (ReadNumbers(value, numbers, 2)) {
                               *field = {numbers[0], numbers[1]};
                           } else {
                               builder_.BadValue(fieldName, path_, "[x, y]");
                           }
                       },
                       [&](Vector3* field) {
                           float numbers[3];
                           if (ReadNumbers(value, numbers, 3)) {
                               *field = {numbers[0], numbers[1], numbers[2]};
                           } else {
                               builder_.BadValue(fieldName, path_, "[x, y, z]");
                           }
                       },
                       [&](Quaternion* field) {
                           float angles[3];
                           if (ReadNumbers(value, angles, 3)) {
                               *field = Quaternion::Euler(angles[0], angles[1], angles[2]);
                           } else {
                               builder_.BadValue(fieldName, path_, "Euler angles [x, y, z] in degrees");
                           }
                       },
                       [&](Color* field) {
                           if (!ReadColor(value, *field))
                               builder_.BadValue(fieldName, path_,
                                                 "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
                       },
                       [&](const EnumField& field) { DecodeEnum(value, field, fieldName); },
                       [&](const ReferenceField& field) { builder_.ReadReference(value, field, fieldName, path_); },
                       [&](const AssetField& field) { builder_.ReadAsset(value, field, fieldName, path_); },
                   },
                   target);
    }

    void DecodeEnum(const json& value, const EnumField& field, const FieldName& fieldName) {
        auto named = [&](auto matches) { return std::find_if(field.names.begin(), field.names.end(), matches); };
        if (std::optional<int32_t> number = ReadInt(value)) {
            if (field.names.empty() ||
                named([&](const EnumName& n) { return n.value == *number; }) != field.names.end()) {
                field.set(field.field, *number);
                return;
            }
        } else if (value.is_string()) {
            auto found = named([&](const EnumName& n) { return n.name == value.get_ref<const std::string&>(); });
            if (found != field.names.end()) {
                field.set(field.field, found->value);
                return;
            }
        }
        std::string expected = field.names.empty() ? "a whole number" : "one of";
        for (const EnumName& n : field.names) expected += " \"" + std::string(n.name) + "\"";
        builder_.BadValue(fieldName, path_, expected);
    }
};

GameObject* TreeBuilder::Build(const json& node, Transform* parent, const ObjectPath* parentPath, int depth) {
    std::string name = "GameObject";
    const auto given = node.find("name");
    if (given != node.end() && given->is_string()) name = given->get<std::string>();
    const ObjectPath& path = paths_.emplace_back(ObjectPath{parentPath, ObjectPath::Shown(name)});
    if (given != node.end() && !given->is_string()) BadValue("name", path, "a text");
    GameObject* object = GameObject::Create(name, parent);

    static const std::set<std::string, std::less<>> keys = {"name",   "id",        "tag",        "layer",
                                                            "active", "transform", "components", "children"};
    if (auto id = node.find("id"); id != node.end()) ReadId(*id, *object, path);
    if (auto tag = node.find("tag"); tag != node.end()) ReadTag(*tag, *object, path);
    if (auto layer = node.find("layer"); layer != node.end()) ReadLayer(*layer, *object, path);
    // Before the components, so those of an inactive object wait for its activation.
    if (auto active = node.find("active"); active != node.end()) {
        if (active->is_boolean()) {
            object->SetActive(active->get<bool>());
        } else {
            BadValue("active", path, "true or false");
        }
    }
    if (auto transform = node.find("transform"); transform != node.end()) {
        ReadTransform(*transform, object->transform(), path);
    }
    if (auto components = node.find("components"); components != node.end()) ReadComponents(*components, *object, path);
    if (auto children = node.find("children"); children != node.end()) ReadChildren(*children, *object, path, depth);
    for (const auto& [key, value] : node.items())
        if (!keys.contains(key)) Warning("'" + Text(path) + "' has no key '" + key + "'; it is ignored");
    return object;
}

void TreeBuilder::ReadId(const json& value, GameObject& object, const ObjectPath& path) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        BadValue("id", path, "a non-empty text");
        return;
    }
    const auto& id = value.get_ref<const std::string&>();
    auto [existing, added] = ids_.emplace(id, NamedObject{&object, &path});
    if (!added) {
        Error("id '" + id + "' of '" + Text(path) + "' is already used by '" + Text(*existing->second.path) +
              "'; references name the first");
    }
}

void TreeBuilder::ReadTag(const json& value, GameObject& object, const ObjectPath& path) {
    if (!value.is_string()) {
        BadValue("tag", path, "a text");
        return;
    }
    const auto& tag = value.get_ref<const std::string&>();
    const auto& tags = ProjectSettings::Tags();
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
        Error("tag '" + tag + "' of '" + Text(path) + "' is not defined in the project settings; it keeps its tag");
        return;
    }
    object.SetTag(tag);
}

void TreeBuilder::ReadLayer(const json& value, GameObject& object, const ObjectPath& path) {
    if (value.is_string()) {
        const int layer = LayerMask::NameToLayer(value.get_ref<const std::string&>());
        if (layer < 0) {
            Error("layer '" + value.get<std::string>() + "' of '" + Text(path) +
                  "' is not named in the project settings; it keeps its layer");
            return;
        }
        object.SetLayer(layer);
        return;
    }
    std::optional<int32_t> layer = ReadInt(value);
    if (!layer || *layer < 0 || *layer >= ProjectSettings::LayerCount) {
        BadValue("layer", path, "a layer name or a number 0..31");
        return;
    }
    object.SetLayer(*layer);
}

void TreeBuilder::ReadTransform(const json& value, Transform& transform, const ObjectPath& path) {
    if (!value.is_object()) {
        BadValue("transform", path, "an object {position, rotation, scale}");
        return;
    }
    FieldReader reader(*this, value, "transform", path);
    Vector3 position = transform.localPosition();
    Quaternion rotation = transform.localRotation();
    Vector3 scale = transform.localScale();
    reader.Field("position", position);
    reader.Field("rotation", rotation);
    reader.Field("scale", scale);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    WarnUnread(value, reader.read(), [&] { return "transform of '" + Text(path) + "'"; });
}

void TreeBuilder::ReadComponents(const json& value, GameObject& object, const ObjectPath& path) {
    if (!value.is_array()) {
        BadValue("components", path, "a list of components");
        return;
    }
    for (const json& entry : value) ReadComponent(entry, object, path);
}

void TreeBuilder::ReadComponent(const json& entry, GameObject& object, const ObjectPath& path) {
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        Error("a component of '" + Text(path) + "' has no \"type\" text; it is skipped");
        return;
    }
    const auto& typeName = type->get_ref<const std::string&>();
    if (typeName == "Transform") {
        Error("'" + Text(path) + "' lists Transform as a component; its placement belongs under \"transform\"");
        return;
    }
    Component* component = ComponentRegistry::AddTo(object, typeName);
    if (!component) {
        Error("unknown component type '" + typeName + "' on '" + Text(path) + "'; it is skipped");
        return;
    }
    FieldReader reader(*this, entry, typeName, path);
    reader.MarkRead("type");
    if (auto* behaviour = dynamic_cast<Behaviour*>(component)) {
        bool enabled = behaviour->enabled();
        reader.Field("enabled", enabled);
        behaviour->SetEnabled(enabled);
    }
    ComponentRegistry::VisitFields(*component, reader);
    WarnUnread(entry, reader.read(), [&] { return typeName + " on '" + Text(path) + "'"; });
}

void TreeBuilder::ReadChildren(const json& value, GameObject& object, const ObjectPath& path, int depth) {
    if (!value.is_array()) {
        BadValue("children", path, "a list of objects");
        return;
    }
    if (value.empty()) return;
    if (depth >= ObjectTreeReader::MaxDepth) {
        Error("the children of '" + Text(path) + "' would lie deeper than " +
              std::to_string(ObjectTreeReader::MaxDepth) + " levels of objects; they are skipped");
        return;
    }
    for (const json& child : value) {
        if (child.is_object()) {
            Build(child, &object.transform(), &path, depth + 1);
        } else {
            Error("a child of '" + Text(path) + "' is not a JSON object; it is skipped");
        }
    }
}

void TreeBuilder::ReadReference(const json& value, const ReferenceField& field, const FieldName& fieldName,
                                const ObjectPath& path) {
    if (value.is_null()) {
        field.set(field.field, nullptr);
        return;
    }
    if (auto id = value.find("ref"); id != value.end() && id->is_string()) {
        int index = 0;
        if (auto given = value.find("index"); given != value.end()) {
            std::optional<int32_t> number = ReadInt(*given);
            if (!number || *number < 0) {
                BadValue(fieldName, path, "a component index of 0 or more");
                return;
            }
            index = *number;
        }
        pending_.push_back({field, id->get<std::string>(), index, fieldName.Text(), &path});
        return;
    }
    if (held_) {
        std::optional<size_t> slot = HeldIndex(value, held_->objects.size());
        if (slot && field.set(field.field, held_->objects[*slot].get())) return;
    }
    BadValue(fieldName, path, "{\"ref\": \"<id>\"} or null");
}

void TreeBuilder::ReadAsset(const json& value, const AssetField& field, const FieldName& fieldName,
                            const ObjectPath& path) {
    if (value.is_null()) {
        field.set(field.field, nullptr);
        return;
    }
    if (auto assetPath = value.find("asset"); assetPath != value.end() && assetPath->is_string()) {
        const auto& resourcePath = assetPath->get_ref<const std::string&>();
        std::shared_ptr<void> asset = Resources::Load(resourcePath, *field.type);
        if (asset) {
            field.set(field.field, std::move(asset));
        } else {
            Error(fieldName.Text() + " of '" + Text(path) + "' names the asset '" + resourcePath +
                  "', which the resource store has no " + SimpleTypeName(*field.type) + " for; it stays empty");
        }
        return;
    }
    if (held_) {
        std::optional<size_t> slot = HeldIndex(value, held_->assets.size());
        if (slot && *held_->assets[*slot].type == *field.type) {
            field.set(field.field, held_->assets[*slot].asset);
            return;
        }
    }
    BadValue(fieldName, path, "{\"asset\": \"<path>\"} or null");
}

void TreeBuilder::ResolveReferences() {
    for (const PendingReference& reference : pending_) {
        auto where = [&] {
            return reference.fieldName + " of '" + Text(*reference.path) + "' refers to '" + reference.id + "'";
        };
        auto found = ids_.find(reference.id);
        if (found == ids_.end()) {
            Error(where() + ", which no object has as id; it stays empty");
            continue;
        }
        Object* target = reference.field.pick(*found->second.object, reference.index);
        if (!target) {
            Error(where() + " ('" + Text(*found->second.path) + "'), which has no " +
                  std::string(reference.field.targetType) +
                  (reference.index > 0 ? " at index " + std::to_string(reference.index) : "") + "; it stays empty");
            continue;
        }
        reference.field.set(reference.field.field, target);
    }
}

}  // namespace

std::vector<GameObject*> ObjectTreeReader::Read(std::span<const json> trees, Transform* parent,
                                                const std::string& source, const HeldReferences* held) {
    ActivationBatch batch;  // every field of every tree is set before the first Awake
    TreeBuilder builder(source, held);
    std::vector<GameObject*> roots;
    for (const json& tree : trees) {
        if (tree.is_object()) {
            roots.push_back(builder.Build(tree, parent, nullptr, 1));
        } else {
            builder.Error("an object tree is not a JSON object; it is skipped");
        }
    }
    builder.ResolveReferences();
    builder.ReportUnlisted();
    return roots;
}

GameObject* ObjectTreeReader::Read(const json& tree, Transform* parent, const std::string& source,
                                   const HeldReferences* held) {
    std::vector<GameObject*> roots = Read(std::span(&tree, 1), parent, source, held);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace engine
