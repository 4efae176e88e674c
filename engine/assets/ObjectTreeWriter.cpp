/*
 * Turns a live object and its descendants into the JSON object-tree format. TreeWriter numbers the
 * objects depth-first before anything is written, then builds the nodes recursively, and a
 * FieldWriter encodes component fields, handing references and assets back to the TreeWriter. Each
 * reference to an object of the tree flags its target by number, and a last walk over the finished
 * JSON gives ids to the flagged objects only. What the JSON cannot express goes into the caller's
 * HeldReferences table, or becomes null with a warning when there is none.
 */
#include "engine/assets/ObjectTreeWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/LayerMask.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using nlohmann::json;

/// The shortest decimal that reads back as the same float, so files show 0.1 rather than
/// 0.10000000149011612.
double Readable(float value) {
    // The shortest form of a float needs about 15 characters at most, as in "-1.17549435e-38", so
    // there is room for the terminator that to_chars does not write and strtod needs.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

json Numbers(std::initializer_list<float> values) {
    json array = json::array();
    for (float value : values) array.push_back(Readable(value));
    return array;
}

/// A channel that "#RRGGBB" holds exactly (the reader divides by 255), or -1.
int ExactByte(float channel) {
    // Rounding finds the only candidate byte, and dividing back tests it: 0.2 gives 51, and 51/255
    // is 0.2 again, while 0.5 gives 128, and 128/255 is about 0.502, so the result is -1. A
    // channel of 2.0 gives 510 and fails the range test.
    long byte = std::lround(channel * 255.0f);
    return byte >= 0 && byte <= 255 && static_cast<float>(byte) / 255.0f == channel ? static_cast<int>(byte) : -1;
}

json EncodeColor(const Color& color) {
    const int bytes[] = {ExactByte(color.r), ExactByte(color.g), ExactByte(color.b), ExactByte(color.a)};
    // One inexact channel is enough to write all four as numbers, so no colour loses precision to
    // the hex form.
    for (int byte : bytes)
        if (byte < 0) return Numbers({color.r, color.g, color.b, color.a});
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    // Alpha is left out when it is 255: bytes 255, 51, 0, 255 give "#FF3300", and with alpha 128
    // they give "#FF330080".
    for (int i = 0; i < (bytes[3] == 255 ? 3 : 4); ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// Serves one write of one tree. The hierarchy must not change between construction and the end of
// Write, because ids depend on the positions noted at the start.
class TreeWriter {
public:
    TreeWriter(GameObject& root, HeldReferences* held) : root_(root), held_(held) { Index(root); }

    json Write() {
        json tree = WriteObject(root_, root_.name());
        size_t index = 0;
        // Ids have to wait until the whole tree is written, since a field may refer to an object
        // whose node was finished earlier.
        AddIds(tree, index);
        return tree;
    }

    json EncodeReference(const ReferenceField& field, const std::string& owner) {
        Object* target = field.get(field.field);
        if (!target) return nullptr;
        auto* object = dynamic_cast<GameObject*>(target);
        // A target that is not a GameObject must be a Component; it is found in the tree through
        // the object that carries it.
        if (!object) object = &dynamic_cast<Component*>(target)->gameObject();
        // The tree is searched before the held table, so a reference inside the tree stays
        // relative to it and can resolve to the new objects when the JSON is read.
        if (auto inTree = position_.find(object); inTree != position_.end()) {
            referenced_[inTree->second] = true;
            json reference = {{"ref", std::to_string(inTree->second)}};
            if (int index = field.indexOf(*target); index > 0) reference["index"] = index;
            return reference;
        }
        // The number is the entry's place in the table, so the first object added to an empty
        // table is written as {"held": 0}. A target met twice gets two entries.
        if (held_) {
            held_->objects.emplace_back(target);
            return {{"held", held_->objects.size() - 1}};
        }
        Log::Warning("Object tree of '" + root_.name() + "': " + owner + " points at '" + object->name() +
                     "' outside the written tree; written as null");
        return nullptr;
    }

    json EncodeAsset(const AssetField& field, const std::string& owner) {
        std::shared_ptr<void> asset = field.get(field.field);
        if (!asset) return nullptr;
        // A path is preferred even when a held table is available. Held assets are numbered apart
        // from held objects, so a "held" number means something only together with the kind of its
        // field.
        if (const std::string* path = Resources::PathOf(asset.get())) return {{"asset", *path}};
        if (held_) {
            held_->assets.push_back({field.type, std::move(asset)});
            return {{"held", held_->assets.size() - 1}};
        }
        Log::Warning("Object tree of '" + root_.name() + "': " + owner +
                     " holds an asset that the resource store did not load; written as null");
        return nullptr;
    }

private:
    GameObject& root_;
    HeldReferences* held_;
    std::unordered_map<const GameObject*, size_t> position_;  // depth-first, parents first
    // Parallel to position_: the entry at an object's position tells whether some field refers to
    // it.
    std::vector<bool> referenced_;

    // A root with children A and C, where A has a child B, gets root 0, A 1, B 2, C 3.
    void Index(GameObject& object) {
        position_.emplace(&object, position_.size());
        referenced_.push_back(false);
        for (const auto& child : object.transform().children()) Index(*child);
    }

    json WriteObject(GameObject& object, const std::string& path);
    json WriteTransform(const Transform& transform, const std::string& path);
    void WriteComponents(GameObject& object, const std::string& path, json& node);

    /// Objects that fields refer to get their depth-first position as id; the walk matches Index.
    void AddIds(json& node, size_t& index) {
        if (referenced_[index]) node["id"] = std::to_string(index);
        ++index;
        // The index is shared by reference, so it has moved past a child's whole subtree before
        // the next sibling is visited. A node without the key is a leaf.
        if (auto children = node.find("children"); children != node.end())
            for (json& child : *children) AddIds(child, index);
    }
};

// Writes the fields it visits into one JSON object, which it only borrows. A field whose name is
// already a key there replaces that value.
class FieldWriter final : public FieldVisitor {
public:
    FieldWriter(TreeWriter& tree, json& out, std::string owner) : tree_(tree), out_(out), owner_(std::move(owner)) {}

protected:
    void Visit(std::string_view name, const FieldValue& value) override {
        out_[std::string(name)] = Encode(value, name);
    }

    void VisitList(std::string_view name, const ListField& list) override {
        json array = json::array();
        const size_t size = list.size(list.list);
        // Null references keep their place as null elements, so the length and order of the list
        // survive.
        for (size_t i = 0; i < size; ++i) array.push_back(Encode(list.element(list.list, i), name));
        out_[std::string(name)] = std::move(array);
    }

private:
    TreeWriter& tree_;
    json& out_;
    std::string owner_;  // "MeshRenderer on 'Mower/LM'", for warnings

    json Encode(const FieldValue& value, std::string_view name) {
        const std::string field = owner_ + " field '" + std::string(name) + "'";
        // Each alternative of FieldValue needs a lambda here or the visit does not compile, and
        // all must return json because std::visit requires one common result type.
        return std::visit(detail::Overloaded{
                              [](bool* v) -> json { return *v; },
                              [](int32_t* v) -> json { return *v; },
                              [](float* v) -> json { return Readable(*v); },
                              [](std::string* v) -> json { return *v; },
                              [](Vector2* v) -> json {
                                  return Numbers({v->x, v->y});
                              },
                              [](Vector3* v) -> json {
                                  return Numbers({v->x, v->y, v->z});
                              },
                              [](Quaternion* v) -> json {
                                  // Rotations are stored as three Euler angles, not as the four
                                  // quaternion components.
                                  Vector3 euler = v->eulerAngles();
                                  return Numbers({euler.x, euler.y, euler.z});
                              },
                              [](Color* v) -> json { return EncodeColor(*v); },
                              [](const EnumField& v) -> json {
                                  // The first name with a matching value wins; a value without a
                                  // name is written as its number.
                                  const int32_t number = v.get(v.field);
                                  for (const EnumName& named : v.names)
                                      if (named.value == number) return std::string(named.name);
                                  return number;
                              },
                              [&](const ReferenceField& v) -> json { return tree_.EncodeReference(v, field); },
                              [&](const AssetField& v) -> json { return tree_.EncodeAsset(v, field); },
                          },
                          value);
    }
};

json TreeWriter::WriteObject(GameObject& object, const std::string& path) {
    json node = {{"name", object.name()}};
    if (!object.CompareTag("Untagged")) node["tag"] = object.tag();
    if (object.layer() != 0) {
        const std::string& layerName = LayerMask::LayerToName(object.layer());
        // A layer without a name is still kept, as its number.
        node["layer"] = layerName.empty() ? json(object.layer()) : json(layerName);
    }
    if (!object.activeSelf()) node["active"] = false;
    json transform = WriteTransform(object.transform(), path);
    if (!transform.empty()) node["transform"] = std::move(transform);
    WriteComponents(object, path, node);
    if (object.transform().childCount() > 0) {
        // The key is created only for objects with children, and every child is written in
        // hierarchy order, which AddIds relies on to count as Index did.
        json& children = node["children"] = json::array();
        for (const auto& child : object.transform().children())
            children.push_back(WriteObject(*child, path + "/" + child->name()));
    }
    return node;
}

json TreeWriter::WriteTransform(const Transform& transform, const std::string& path) {
    json out = json::object();
    FieldWriter writer(*this, out, "transform of '" + path + "'");
    // FieldValue holds pointers to non-const values, so the const transform is visited through
    // local copies.
    Vector3 position = transform.localPosition();
    Quaternion rotation = transform.localRotation();
    Vector3 scale = transform.localScale();
    if (position != Vector3::zero()) writer.Field("position", position);
    if (rotation != Quaternion::identity()) writer.Field("rotation", rotation);
    if (scale != Vector3::one()) writer.Field("scale", scale);
    return out;
}

void TreeWriter::WriteComponents(GameObject& object, const std::string& path, json& node) {
    json components = json::array();
    for (const auto& owned : object.components()) {
        Component& component = *owned;
        // The transform is among the components but has its own key in the node, so it is skipped
        // here.
        if (&component == &object.transform()) continue;
        const std::string* typeName = ComponentRegistry::TypeNameOf(component);
        if (!typeName) {
            Log::Warning("Object tree of '" + root_.name() + "': component " + component.TypeName() + " on '" + path +
                         "' is not registered; it is not written");
            continue;
        }
        json entry = {{"type", *typeName}};
        // Only a disabled Behaviour gets the key; its absence covers both enabled behaviours and
        // components that cannot be disabled.
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && !behaviour->enabled()) {
            entry["enabled"] = false;
        }
        FieldWriter writer(*this, entry, *typeName + " on '" + path + "'");
        ComponentRegistry::VisitFields(component, writer);
        // The entry is moved only after the visit, because the writer fills it by reference.
        components.push_back(std::move(entry));
    }
    if (!components.empty()) node["components"] = std::move(components);
}

}  // namespace

// Every call numbers its tree from 0 with a fresh writer, while entries already in the held table
// stay and new ones are appended.
json ObjectTreeWriter::Write(GameObject& root, HeldReferences* held) { return TreeWriter(root, held).Write(); }

}  // namespace engine
