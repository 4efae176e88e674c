/*
 * Turns object trees in JSON, or a template recorded during an earlier read, into live
 * GameObjects. ReadTrees and ObjectTreeReader::Build each open an ActivationBatch and make one
 * TreeBuilder, whose Build creates an object, fills it and recurses into its children. Fields go
 * through a FieldVisitor: FieldReader decodes JSON, and TemplateFieldWriter replays recorded
 * values. References by id wait in the builder and are set by ResolveReferences, which therefore
 * has to follow the last Build. A bad value is logged and passed over, and the read goes on with
 * the rest.
 */
#include "engine/assets/ObjectTreeReader.h"

#include <algorithm>
#include <cassert>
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
#include "engine/assets/internal/ObjectTreeTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/HexDigits.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

/// How many objects the reader has read from JSON in this context.
struct ReadCount {
    int64_t objects = 0;
};

// Refuses what a float cannot hold: 1e39 is a fine JSON number and a finite double, but becomes
// infinity as a float and gives nullopt.
std::optional<float> ReadFloat(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto number = static_cast<float>(value.get<double>());
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// The JSON library keeps non-negative integers as unsigned and negative ones as signed, so the two
// ranges are checked apart. 2147483647 is taken and 2147483648 is not; a number written with a
// fraction, such as 3.0, is neither kind and is refused too, so nothing is rounded or wrapped
// silently.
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
    // On a failure part way, `out` already holds the numbers before the bad one, so callers pass a
    // scratch array and use it only after a true result.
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
    // Alpha starts at 1 and keeps that value for the forms that give three channels.
    float channels[4] = {0, 0, 0, 1};
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
        // Takes two digits per step, starting behind the '#'. In "#FF8000" i = 0, 2 and 4 read the
        // pairs FF, 80 and 00 into channels 0, 1 and 2, and i = 6 ends the loop; with nine
        // characters i = 6 also reads the alpha pair into channel 3.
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
    // find gives end() for a value that is not an object, so a number or a text here simply yields
    // nullopt.
    auto slot = value.find("held");
    std::optional<int32_t> index = slot != value.end() ? ReadInt(*slot) : std::nullopt;
    if (!index || *index < 0 || static_cast<size_t>(*index) >= tableSize) return std::nullopt;
    return static_cast<size_t>(*index);
}

/// A field's name in problem lines ("SphereCollider.radius", "Holder.items[2]"), turned into text
/// only when a line or a pending reference needs it: most fields read without a problem.
struct FieldName {
    // A reference to the reader's own text, so a FieldName is good only during the call it is made
    // for; what must last longer stores Text() instead.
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

// A reference whose target may not have been built yet. It keeps the address of the field itself,
// so that field must stay where it is until ResolveReferences has run; id and fieldName are
// copies, as the JSON value and the FieldReader may be gone by then.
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

// The state of one read or one template build: the ids seen, the references waiting for them, the
// paths for problem lines and the count of problems. Both Build overloads feed the same ids and
// waiting references, so the trees built by one builder can refer to each other. A new builder is
// made per call, so ids from one call do not meet those of the next.
class TreeBuilder {
public:
    TreeBuilder(const std::string& source, const HeldReferences* held) : source_(source), held_(held) {}

    /// Builds `node` and its children; `depth` is 1 for a root. With `record`, also notes there
    /// what the read decoded.
    GameObject* Build(const json& node, Transform* parent, const ObjectPath* parentPath, int depth,
                      TemplateObject* record);
    /// Builds a recorded object and its children as the read they were recorded from built them.
    GameObject* Build(const TemplateObject& node, Transform* parent);
    void ResolveReferences();
    /// The paths of the objects read, for a template whose objects name them.
    std::deque<ObjectPath> TakePaths() { return std::move(paths_); }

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

    /// Each reads a value into `field`; false (logged) when the value is not one.
    bool ReadReference(const json& value, const ReferenceField& field, const FieldName& fieldName,
                       const ObjectPath& path);
    bool ReadAsset(const json& value, const AssetField& field, const FieldName& fieldName, const ObjectPath& path);
    /// What ReadReference just read into `field`, for a template: the target it waits for, or null.
    TemplateReference Recorded(const ReferenceField& field) const;
    /// Sets `field` as a read of `reference` did, on the object at `path`.
    void Apply(const TemplateReference& reference, const ReferenceField& field, const ObjectPath& path);

private:
    // Held by reference, so the caller's text has to outlive the builder.
    const std::string& source_;
    // Null unless the tree was written with held targets; {"held": n} values are then refused as
    // bad values.
    const HeldReferences* held_;
    // Keeps the first object that claims an id, since emplace does not replace an entry.
    std::map<std::string, NamedObject, std::less<>> ids_;
    std::vector<PendingReference> pending_;
    // Objects further down point at their parent's path, and waiting references and templates
    // point at paths too, so these addresses must hold while more are added.
    std::deque<ObjectPath> paths_;  // a deque never moves what it holds
    int problems_ = 0;

    void Write(LogLevel level, const std::string& text) {
        // Errors and warnings share one count. The hundredth problem is still written and the
        // hundred-and-first is only counted; with 130 problems in all, ReportUnlisted ends by
        // telling of 30 more.
        if (++problems_ <= MaxProblemLines) Log::Write(level, "Object data in " + source_ + ": " + text);
    }

    // Each notes what it set in `record` when that is not null.
    void ReadId(const json& value, GameObject& object, const ObjectPath& path, TemplateObject* record);
    void ReadTag(const json& value, GameObject& object, const ObjectPath& path, TemplateObject* record);
    void ReadLayer(const json& value, GameObject& object, const ObjectPath& path, TemplateObject* record);
    void ReadTransform(const json& value, Transform& transform, const ObjectPath& path,
                       std::optional<std::vector<TemplateField>>* record);
    void ReadComponents(const json& value, GameObject& object, const ObjectPath& path,
                        std::vector<TemplateComponent>* record);
    void ReadComponent(const json& entry, GameObject& object, const ObjectPath& path,
                       std::vector<TemplateComponent>* record);
    void ReadChildren(const json& value, GameObject& object, const ObjectPath& path, int depth,
                      std::vector<TemplateObject>* record);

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

/// The value `target` holds, for a template.
TemplateValue Snapshot(const FieldValue& target, const TreeBuilder& builder) {
    // Reads the value back from the field after it was decoded, not from the JSON, so a template
    // holds finished values: "#FF0000" and [1, 0, 0] are recorded as the same Color, and Euler
    // angles as the Quaternion made from them. A reference is the exception, because its field
    // does not hold the target yet; the builder tells what it waits for.
    return std::visit(detail::Overloaded{
                          [](const EnumField& field) -> TemplateValue { return TemplateEnum{field.get(field.field)}; },
                          [&](const ReferenceField& field) -> TemplateValue { return builder.Recorded(field); },
                          [](const AssetField& field) -> TemplateValue { return TemplateAsset{field.get(field.field)}; },
                          [](const auto* field) -> TemplateValue { return *field; },
                      },
                      target);
}

/// Sets `target` to a recorded `value` of the same field.
void Apply(const TemplateValue& value, const FieldValue& target, TreeBuilder& builder, const ObjectPath& path) {
    // std::get needs the recorded value to be of the field's own kind. It is, because the value
    // was taken from the field of the same name on the same component type, or on the transform.
    // An asset is handed over as the pointer loaded during the recording, so replaying a template
    // loads nothing again.
    std::visit(detail::Overloaded{
                   [&](const EnumField& field) { field.set(field.field, std::get<TemplateEnum>(value).value); },
                   [&](const ReferenceField& field) { builder.Apply(std::get<TemplateReference>(value), field, path); },
                   [&](const AssetField& field) { field.set(field.field, std::get<TemplateAsset>(value).asset); },
                   [&]<class T>(T* field) { *field = std::get<T>(value); },
               },
               target);
}

/// The fields of an object's "transform" entry, set through the transform's setters.
void VisitPlacement(Transform& transform, FieldVisitor& visitor) {
    // The visitor works on local copies that start from the current placement. An entry with just
    // "position" leaves the other two copies as they were, and the setters then write back the
    // rotation and scale the transform already had.
    Vector3 position = transform.localPosition();
    Quaternion rotation = transform.localRotation();
    Vector3 scale = transform.localScale();
    visitor.Field("position", position);
    visitor.Field("rotation", rotation);
    visitor.Field("scale", scale);
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
}

/// The fields of a component entry: a Behaviour's enabled flag, then those its type lists.
void VisitEntryFields(Component& component, FieldVisitor& visitor) {
    // The flag goes through a local and SetEnabled, since it is not a plain field that a visitor
    // could write to. Both callers pass a component that ComponentRegistry::AddTo has just
    // created, so its type is registered and the result of VisitFields needs no check.
    if (auto* behaviour = component.AsBehaviour()) {
        bool enabled = behaviour->enabled();
        visitor.Field("enabled", enabled);
        behaviour->SetEnabled(enabled);
    }
    ComponentRegistry::VisitFields(component, visitor);
}

/// Fills the fields a component type (or the transform) lists from the keys of its JSON entry;
/// with `record`, also notes there each value it set.
class FieldReader final : public FieldVisitor {
public:
    FieldReader(TreeBuilder& builder, const json& entry, std::string owner, const ObjectPath& path,
                std::vector<TemplateField>* record)
        : builder_(builder), entry_(entry), owner_(std::move(owner)), path_(path), record_(record) {}

    /// The keys the visited fields used.
    const ReadKeys& read() const { return read_; }
    // Keeps the list free of duplicates, even if a type visits one name twice. WarnUnread compares
    // the length of this list with the number of keys in the entry, and a double would let an
    // unread key pass: "type" and "radius" read out of three keys must count as 2, not 3.
    void MarkRead(std::string_view key) {
        if (std::find(read_.begin(), read_.end(), key) == read_.end()) read_.push_back(key);
    }

protected:
    void Visit(std::string_view name, const FieldValue& value) override {
        // A key that is missing is no problem: the field keeps its constructor value and nothing
        // is recorded, so a build from the template leaves it alone as well. The snapshot has to
        // come directly after Decode, because Recorded recognises a waiting reference by its being
        // the last one queued.
        const json* found = Find(name);
        if (found && Decode(*found, value, FieldName{owner_, name, std::nullopt}) && record_)
            record_->push_back({.name = std::string(name), .values = {Snapshot(value, builder_)}});
    }

    void VisitList(std::string_view name, const ListField& list) override {
        const json* found = Find(name);
        if (!found) return;
        if (!found->is_array()) {
            builder_.BadValue(FieldName{owner_, name, std::nullopt}, path_, "a list");
            return;
        }
        // The list gets its final size before an element's address is taken, since a waiting
        // reference keeps that address and a later resize could move the elements. Elements the
        // constructor put there survive up to the new size, so with two entries in the data, the
        // second of them bad, the second element keeps its earlier value.
        list.resize(list.list, found->size());
        // This pointer is good for the loop below because nothing is added to record_ until the
        // list is done.
        TemplateField* recorded =
            record_ ? &record_->emplace_back(TemplateField{.name = std::string(name), .isList = true, .values = {}}) : nullptr;
        for (size_t i = 0; i < found->size(); ++i) {
            const FieldValue element = list.element(list.list, i);
            const bool set = Decode((*found)[i], element, FieldName{owner_, name, i});
            // A bad element is recorded as an empty slot rather than left out, so the later
            // elements keep their index. For [1, "x", 3] in a list of numbers the slots are 1,
            // empty and 3.
            if (recorded) recorded->values.push_back(set ? std::optional(Snapshot(element, builder_)) : std::nullopt);
        }
    }

private:
    TreeBuilder& builder_;
    const json& entry_;
    std::string owner_;  // "SphereCollider", "transform"
    const ObjectPath& path_;
    std::vector<TemplateField>* record_;
    ReadKeys read_;

    const json* Find(std::string_view name) {
        auto found = entry_.find(name);
        if (found == entry_.end()) return nullptr;
        // The view is taken from the entry's own key, which lives as long as the entry does.
        MarkRead(found.key());
        return &*found;
    }

    template <class T>
    bool Set(const std::optional<T>& read, T* field, const FieldName& fieldName, std::string_view expected) {
        // Takes the reading as an optional so that the different value types share one place for
        // the error and for the rule that a bad value leaves the field untouched.
        if (!read) {
            builder_.BadValue(fieldName, path_, expected);
            return false;
        }
        *field = *read;
        return true;
    }

    /// `count` numbers into `apply`; false (logged) when the value is not a list of them.
    template <size_t count, class Apply>
    bool SetNumbers(const json& value, const FieldName& fieldName, std::string_view expected, Apply apply) {
        // The numbers are gathered here first, so [1, "a", 3] does not leave a vector with only
        // its first part changed.
        float numbers[count];
        if (!ReadNumbers(value, numbers, count)) {
            builder_.BadValue(fieldName, path_, expected);
            return false;
        }
        apply(numbers);
        return true;
    }

    /// Sets `target` from `value`; false (logged) when the value is not one for it.
    bool Decode(const json& value, const FieldValue& target, const FieldName& fieldName) {
        // There is no catch-all case, so a kind of field added to FieldValue does not compile here
        // until it gets its own decoding.
        return std::visit(
            detail::Overloaded{
                [&](bool* field) {
                    return Set(value.is_boolean() ? std::optional(value.get<bool>()) : std::nullopt, field, fieldName,
                               "true or false");
                },
                [&](int32_t* field) { return Set(ReadInt(value), field, fieldName, "a whole number"); },
                [&](float* field) { return Set(ReadFloat(value), field, fieldName, "a number"); },
                [&](std::string* field) {
                    return Set(value.is_string() ? std::optional(value.get<std::string>()) : std::nullopt, field,
                               fieldName, "a text");
                },
                [&](Vector2* field) {
                    return SetNumbers<2>(value, fieldName, "[x, y]", [&](const float* n) { *field = {n[0], n[1]}; });
                },
                [&](Vector3* field) {
                    return SetNumbers<3>(value, fieldName, "[x, y, z]",
                                         [&](const float* n) { *field = {n[0], n[1], n[2]}; });
                },
                [&](Quaternion* field) {
                    return SetNumbers<3>(value, fieldName, "Euler angles [x, y, z] in degrees",
                                         [&](const float* n) { *field = Quaternion::Euler(n[0], n[1], n[2]); });
                },
                [&](Color* field) {
                    // ReadColor assigns the colour only after all channels have been read, so a
                    // refusal leaves the field as it was.
                    if (ReadColor(value, *field)) return true;
                    builder_.BadValue(fieldName, path_, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
                    return false;
                },
                [&](const EnumField& field) { return DecodeEnum(value, field, fieldName); },
                [&](const ReferenceField& field) { return builder_.ReadReference(value, field, fieldName, path_); },
                [&](const AssetField& field) { return builder_.ReadAsset(value, field, fieldName, path_); },
            },
            target);
    }

    // An enum with names takes a listed name or the number of a listed value; one without names
    // takes whatever whole number fits. With the names Off = 0 and On = 1, both "On" and 1 set the
    // value 1, while 2 and "on" are refused, since the comparison is exact.
    bool DecodeEnum(const json& value, const EnumField& field, const FieldName& fieldName) {
        auto named = [&](auto matches) { return std::find_if(field.names.begin(), field.names.end(), matches); };
        if (std::optional<int32_t> number = ReadInt(value)) {
            if (field.names.empty() ||
                named([&](const EnumName& n) { return n.value == *number; }) != field.names.end()) {
                field.set(field.field, *number);
                return true;
            }
        } else if (value.is_string()) {
            auto found = named([&](const EnumName& n) { return n.name == value.get_ref<const std::string&>(); });
            if (found != field.names.end()) {
                field.set(field.field, found->value);
                return true;
            }
        }
        // Lists the accepted names for the message; for the names Off and On it reads: one of
        // "Off" "On".
        std::string expected = field.names.empty() ? "a whole number" : "one of";
        for (const EnumName& n : field.names) expected += " \"" + std::string(n.name) + "\"";
        builder_.BadValue(fieldName, path_, expected);
        return false;
    }
};

/// Sets the fields a component type (or the transform) lists from a template's recorded values.
class TemplateFieldWriter final : public FieldVisitor {
public:
    TemplateFieldWriter(TreeBuilder& builder, const std::vector<TemplateField>& fields, const ObjectPath& path)
        : builder_(builder), fields_(fields), path_(path) {}

protected:
    void Visit(std::string_view name, const FieldValue& value) override {
        // A field without a record was absent or refused when the template was recorded, so it
        // keeps its constructor value here as it did then. A single value is recorded only after
        // it was set, so its one slot is filled.
        const TemplateField* field = Find(name);
        if (field && !field->isList) Apply(*field->values.front(), value, builder_, path_);
    }

    void VisitList(std::string_view name, const ListField& list) override {
        const TemplateField* field = Find(name);
        if (!field || !field->isList) return;
        // Gives the list the recorded length, empty slots included, before elements are addressed;
        // an empty slot leaves its element as resize made or kept it.
        list.resize(list.list, field->values.size());
        for (size_t i = 0; i < field->values.size(); ++i)
            if (field->values[i]) Apply(*field->values[i], list.element(list.list, i), builder_, path_);
    }

private:
    TreeBuilder& builder_;
    const std::vector<TemplateField>& fields_;
    const ObjectPath& path_;
    size_t next_ = 0;  // fields are visited in the order they were recorded, so this one is usually asked next

    const TemplateField* Find(std::string_view name) {
        // Starts at the expected position and wraps round. With three fields and next_ at 2 it
        // tries 2, 0 and 1. A name that was not recorded costs one full round and leaves next_
        // alone, so the following field is still found at once. With no fields the loop does not
        // run, and the remainder by zero is not reached.
        for (size_t tried = 0; tried < fields_.size(); ++tried) {
            const size_t at = (next_ + tried) % fields_.size();
            if (fields_[at].name == name) {
                next_ = at + 1;
                return &fields_[at];
            }
        }
        return nullptr;
    }
};

GameObject* TreeBuilder::Build(const json& node, Transform* parent, const ObjectPath* parentPath, int depth,
                               TemplateObject* record) {
    // Counted for reads from JSON alone; the overload that builds from a template leaves the
    // number as it is.
    ++EngineContext::Current().Get<ReadCount>().objects;
    std::string name = "GameObject";
    const auto given = node.find("name");
    if (given != node.end() && given->is_string()) name = given->get<std::string>();
    // Made before the type of the name is checked, because the problem line for a bad name needs a
    // path to show. The reference stays good through the recursion below, although each child adds
    // its own path to the same deque.
    const ObjectPath& path = paths_.emplace_back(ObjectPath{parentPath, ObjectPath::Shown(name)});
    if (given != node.end() && !given->is_string()) BadValue("name", path, "a text");
    GameObject* object = GameObject::Create(name, parent);
    if (record) {
        // The name is moved only now, after the path and the object have taken theirs from it.
        record->name = std::move(name);
        record->path = &path;
    }

    // The keys this function handles. A key that gets a step below has to be added here too, or
    // each use of it is reported as ignored.
    static const std::set<std::string, std::less<>> keys = {"name",   "id",        "tag",        "layer",
                                                            "active", "transform", "components", "children"};
    if (auto id = node.find("id"); id != node.end()) ReadId(*id, *object, path, record);
    if (auto tag = node.find("tag"); tag != node.end()) ReadTag(*tag, *object, path, record);
    if (auto layer = node.find("layer"); layer != node.end()) ReadLayer(*layer, *object, path, record);
    // Before the components, so those of an inactive object wait for its activation.
    if (auto active = node.find("active"); active != node.end()) {
        if (active->is_boolean()) {
            object->SetActive(active->get<bool>());
            if (record) record->active = active->get<bool>();
        } else {
            BadValue("active", path, "true or false");
        }
    }
    // Placement is set before the components are added and before the children are built under
    // this object.
    if (auto transform = node.find("transform"); transform != node.end()) {
        ReadTransform(*transform, object->transform(), path, record ? &record->transform : nullptr);
    }
    if (auto components = node.find("components"); components != node.end())
        ReadComponents(*components, *object, path, record ? &record->components : nullptr);
    if (auto children = node.find("children"); children != node.end())
        ReadChildren(*children, *object, path, depth, record ? &record->children : nullptr);
    for (const auto& [key, value] : node.items())
        if (!keys.contains(key)) Warning("'" + Text(path) + "' has no key '" + key + "'; it is ignored");
    return object;
}

GameObject* TreeBuilder::Build(const TemplateObject& node, Transform* parent) {
    // The steps of the read above, in its order, with what it decided.
    GameObject* object = GameObject::Create(node.name, parent);
    // The id was recorded only for the object that held it first, so it does not clash here. ids_
    // belongs to this build, so copies made one after another from the same template each resolve
    // references within themselves.
    if (!node.id.empty()) ids_.emplace(node.id, NamedObject{object, node.path});
    if (node.tag) object->SetTag(*node.tag);
    if (node.layer) object->SetLayer(*node.layer);
    if (node.active) object->SetActive(*node.active);
    if (node.transform) {
        // node.path was set during the recording and points into the template's own paths, so the
        // template has to outlive this build.
        TemplateFieldWriter writer(*this, *node.transform, *node.path);
        VisitPlacement(object->transform(), writer);
    }
    for (const TemplateComponent& entry : node.components) {
        Component* component = ComponentRegistry::AddTo(*object, entry.typeName);
        assert(component && "a recorded type stays registered");
        TemplateFieldWriter writer(*this, entry.fields, *node.path);
        VisitEntryFields(*component, writer);
    }
    // No depth check is needed, as the recording already dropped children beyond the limit.
    for (const TemplateObject& child : node.children) Build(child, &object->transform());
    return object;
}

void TreeBuilder::ReadId(const json& value, GameObject& object, const ObjectPath& path, TemplateObject* record) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        BadValue("id", path, "a non-empty text");
        return;
    }
    const auto& id = value.get_ref<const std::string&>();
    // The address of the path is stored with the object so that a later duplicate can be reported
    // with the place of the first.
    auto [existing, added] = ids_.emplace(id, NamedObject{&object, &path});
    if (!added) {
        Error("id '" + id + "' of '" + Text(path) + "' is already used by '" + Text(*existing->second.path) +
              "'; references name the first");
        return;
    }
    // Reached only by the first holder of an id. A duplicate is still built as an object, but it
    // is recorded without an id, so a build from the template neither reports it again nor lets it
    // take the name.
    if (record) record->id = id;
}

void TreeBuilder::ReadTag(const json& value, GameObject& object, const ObjectPath& path, TemplateObject* record) {
    if (!value.is_string()) {
        BadValue("tag", path, "a text");
        return;
    }
    const auto& tag = value.get_ref<const std::string&>();
    const auto& tags = ProjectSettings::Tags();
    // A tag must be one the project defines; otherwise the object is left with the tag it was
    // created with and the template records none.
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
        Error("tag '" + tag + "' of '" + Text(path) + "' is not defined in the project settings; it keeps its tag");
        return;
    }
    object.SetTag(tag);
    if (record) record->tag = tag;
}

void TreeBuilder::ReadLayer(const json& value, GameObject& object, const ObjectPath& path, TemplateObject* record) {
    std::optional<int32_t> layer;
    if (value.is_string()) {
        // NameToLayer answers -1 for an unknown name, which must not reach SetLayer.
        layer = LayerMask::NameToLayer(value.get_ref<const std::string&>());
        if (*layer < 0) {
            Error("layer '" + value.get<std::string>() + "' of '" + Text(path) +
                  "' is not named in the project settings; it keeps its layer");
            return;
        }
    } else {
        layer = ReadInt(value);
        if (!layer || *layer < 0 || *layer >= ProjectSettings::LayerCount) {
            BadValue("layer", path, "a layer name or a number 0..31");
            return;
        }
    }
    object.SetLayer(*layer);
    // The number is recorded even when the data gave a name, so a build from the template does not
    // look the name up again.
    if (record) record->layer = *layer;
}

void TreeBuilder::ReadTransform(const json& value, Transform& transform, const ObjectPath& path,
                                std::optional<std::vector<TemplateField>>* record) {
    if (!value.is_object()) {
        BadValue("transform", path, "an object {position, rotation, scale}");
        return;
    }
    // The recorded list is created only once the entry has proved to be an object. A template thus
    // tells a missing or bad "transform", where the build skips the step, from one that was read
    // but set no field.
    FieldReader reader(*this, value, "transform", path, record ? &record->emplace() : nullptr);
    VisitPlacement(transform, reader);
    WarnUnread(value, reader.read(), [&] { return "transform of '" + Text(path) + "'"; });
}

void TreeBuilder::ReadComponents(const json& value, GameObject& object, const ObjectPath& path,
                                 std::vector<TemplateComponent>* record) {
    if (!value.is_array()) {
        BadValue("components", path, "a list of components");
        return;
    }
    for (const json& entry : value) ReadComponent(entry, object, path, record);
}

void TreeBuilder::ReadComponent(const json& entry, GameObject& object, const ObjectPath& path,
                                std::vector<TemplateComponent>* record) {
    // An entry that is not an object has no "type" to find either, so it gets the same error and
    // is skipped.
    auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
        Error("a component of '" + Text(path) + "' has no \"type\" text; it is skipped");
        return;
    }
    const auto& typeName = type->get_ref<const std::string&>();
    // Caught before the registry is asked, so that the message can point to the key where
    // placement belongs.
    if (typeName == "Transform") {
        Error("'" + Text(path) + "' lists Transform as a component; its placement belongs under \"transform\"");
        return;
    }
    // The component is added before its fields are read, because the visitor writes straight into
    // the live component. Activation is held back by the batch in ReadTrees, so it does not run on
    // half-filled fields.
    Component* component = ComponentRegistry::AddTo(object, typeName);
    if (!component) {
        Error("unknown component type '" + typeName + "' on '" + Text(path) + "'; it is skipped");
        return;
    }
    // The component is recorded only now, when its type is known to be registered; the build from
    // a template relies on that. The reference to its fields is used until this function returns,
    // before another component can be appended and move it.
    FieldReader reader(*this, entry, typeName, path,
                       record ? &record->emplace_back(TemplateComponent{.typeName = typeName, .fields = {}}).fields : nullptr);
    // No field reads this key, so without the mark it would be reported as unknown.
    reader.MarkRead("type");
    VisitEntryFields(*component, reader);
    WarnUnread(entry, reader.read(), [&] { return typeName + " on '" + Text(path) + "'"; });
}

void TreeBuilder::ReadChildren(const json& value, GameObject& object, const ObjectPath& path, int depth,
                               std::vector<TemplateObject>* record) {
    if (!value.is_array()) {
        BadValue("children", path, "a list of objects");
        return;
    }
    // An empty list at the deepest level drops nothing, so it passes without the error below.
    if (value.empty()) return;
    // A root has depth 1, so objects at depth MaxDepth are kept and their children are dropped
    // with a single error for the whole list. This also bounds how deep Build and ReadChildren
    // call each other.
    if (depth >= ObjectTreeReader::MaxDepth) {
        Error("the children of '" + Text(path) + "' would lie deeper than " +
              std::to_string(ObjectTreeReader::MaxDepth) + " levels of objects; they are skipped");
        return;
    }
    for (const json& child : value) {
        if (child.is_object()) {
            // The new record is used only until Build returns, before the next child is appended
            // and may move it. Grandchildren go into a list of their own and do not disturb it.
            Build(child, &object.transform(), &path, depth + 1, record ? &record->emplace_back() : nullptr);
        } else {
            Error("a child of '" + Text(path) + "' is not a JSON object; it is skipped");
        }
    }
}

// True means that the value was well formed, not that the target exists: a "ref" is queued here
// and looked up later, so it may name an object that comes further on in the data. Null and held
// targets are set at once.
bool TreeBuilder::ReadReference(const json& value, const ReferenceField& field, const FieldName& fieldName,
                                const ObjectPath& path) {
    if (value.is_null()) {
        field.set(field.field, nullptr);
        return true;
    }
    if (auto id = value.find("ref"); id != value.end() && id->is_string()) {
        int index = 0;
        // Without "index" the first component of the field's type is meant; {"ref": "a", "index":
        // 1} asks for the second one on the object with id "a".
        if (auto given = value.find("index"); given != value.end()) {
            std::optional<int32_t> number = ReadInt(*given);
            if (!number || *number < 0) {
                BadValue(fieldName, path, "a component index of 0 or more");
                return false;
            }
            index = *number;
        }
        pending_.push_back({field, id->get<std::string>(), index, fieldName.Text(), &path});
        return true;
    }
    if (held_) {
        std::optional<size_t> slot = HeldIndex(value, held_->objects.size());
        // The field itself checks the type of the target, and a mismatch falls through to the
        // error. A held object that is gone by now reads as null, which the field accepts, so the
        // reference is cleared without a problem line.
        if (slot && field.set(field.field, held_->objects[*slot].get())) return true;
    }
    BadValue(fieldName, path, "{\"ref\": \"<id>\"} or null");
    return false;
}

TemplateReference TreeBuilder::Recorded(const ReferenceField& field) const {
    // A template is recorded without held objects, so a reference read is either null or waits.
    assert(!held_);
    // Called directly after the field was read, so if that read queued a reference, it is the last
    // one and has this field's address. If one field waits for "a" and the next is null, the last
    // entry belongs to the first field, and the next is recorded as null.
    if (!pending_.empty() && pending_.back().field.field == field.field) {
        const PendingReference& waiting = pending_.back();
        return {.id = waiting.id, .index = waiting.index, .fieldName = waiting.fieldName};
    }
    return {};
}

void TreeBuilder::Apply(const TemplateReference& reference, const ReferenceField& field, const ObjectPath& path) {
    // An empty id stands for a recorded null. The other references are queued again, because they
    // must find their target among the objects of this build and not those of the recorded read.
    if (reference.id.empty()) {
        field.set(field.field, nullptr);
    } else {
        pending_.push_back({field, reference.id, reference.index, reference.fieldName, &path});
    }
}

bool TreeBuilder::ReadAsset(const json& value, const AssetField& field, const FieldName& fieldName,
                            const ObjectPath& path) {
    if (value.is_null()) {
        field.set(field.field, nullptr);
        return true;
    }
    if (auto assetPath = value.find("asset"); assetPath != value.end() && assetPath->is_string()) {
        const auto& resourcePath = assetPath->get_ref<const std::string&>();
        // The field's type goes along with the path, since the setter below casts the untyped
        // pointer without a check.
        std::shared_ptr<void> asset = Resources::Load(resourcePath, *field.type);
        if (!asset) {
            Error(fieldName.Text() + " of '" + Text(path) + "' names the asset '" + resourcePath +
                  "', which the resource store has no " + SimpleTypeName(*field.type) + " for; it stays empty");
            return false;
        }
        field.set(field.field, std::move(asset));
        return true;
    }
    if (held_) {
        std::optional<size_t> slot = HeldIndex(value, held_->assets.size());
        // The types must match exactly before the pointer is handed over, for the same unchecked
        // cast. The type_info objects are compared by value, as their addresses need not be equal
        // for one type.
        if (slot && *held_->assets[*slot].type == *field.type) {
            field.set(field.field, held_->assets[*slot].asset);
            return true;
        }
    }
    BadValue(fieldName, path, "{\"asset\": \"<path>\"} or null");
    return false;
}

void TreeBuilder::ResolveReferences() {
    for (const PendingReference& reference : pending_) {
        auto where = [&] {
            return reference.fieldName + " of '" + Text(*reference.path) + "' refers to '" + reference.id + "'";
        };
        // By now all trees of this call are built, so the position of the target in the data does
        // not matter.
        auto found = ids_.find(reference.id);
        if (found == ids_.end()) {
            Error(where() + ", which no object has as id; it stays empty");
            continue;
        }
        // Turns the object into what the field can hold: the object itself for a GameObject field,
        // or the component of the field's type at the given index. Null means that the object has
        // too few of them.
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

/// Builds `trees` as ObjectTreeReader::Read says; with `record`, notes there what the read of the
/// only tree decoded.
std::vector<GameObject*> ReadTrees(std::span<const json> trees, Transform* parent, const std::string& source,
                                   const HeldReferences* held, ObjectTreeTemplate* record) {
    ActivationBatch batch;  // every field of every tree is set before the first Awake
    TreeBuilder builder(source, held);
    std::vector<GameObject*> roots;
    // A tree that is not an object leaves no entry, so the result can be shorter than `trees` and
    // its positions need not match.
    for (const json& tree : trees) {
        if (tree.is_object()) {
            roots.push_back(builder.Build(tree, parent, nullptr, 1, record ? &record->root.emplace() : nullptr));
        } else {
            builder.Error("an object tree is not a JSON object; it is skipped");
        }
    }
    builder.ResolveReferences();
    builder.ReportUnlisted();
    if (record) {
        record->source = source;
        // Moving a deque hands over its storage, so the path pointers in the recorded objects, and
        // those from path to parent path, stay good in the template.
        record->paths = builder.TakePaths();
    }
    return roots;
}

}  // namespace

std::vector<GameObject*> ObjectTreeReader::Read(std::span<const json> trees, Transform* parent,
                                                const std::string& source, const HeldReferences* held) {
    return ReadTrees(trees, parent, source, held, nullptr);
}

GameObject* ObjectTreeReader::Read(const json& tree, Transform* parent, const std::string& source,
                                   const HeldReferences* held) {
    std::vector<GameObject*> roots = Read(std::span(&tree, 1), parent, source, held);
    // Empty when the tree was not a JSON object.
    return roots.empty() ? nullptr : roots.front();
}

GameObject* ObjectTreeReader::Read(const json& tree, Transform* parent, const std::string& source,
                                   ObjectTreeTemplate& record) {
    // Reads without held references, as a template must be able to stand without the objects of
    // one particular call; Recorded asserts this.
    std::vector<GameObject*> roots = ReadTrees(std::span(&tree, 1), parent, source, nullptr, &record);
    return roots.empty() ? nullptr : roots.front();
}

GameObject* ObjectTreeReader::Build(const ObjectTreeTemplate& record, Transform* parent) {
    // The recorded read found no JSON object, so there is nothing to build.
    if (!record.root) return nullptr;
    ActivationBatch batch;  // as in a read: every field is set before the first Awake
    TreeBuilder builder(record.source, nullptr);
    GameObject* root = builder.Build(*record.root, parent);
    // References are looked up afresh, so one that finds no target is reported for each build,
    // whereas values refused during the recording are not mentioned again.
    builder.ResolveReferences();
    builder.ReportUnlisted();
    return root;
}

// The count belongs to the current EngineContext, so another context has its own.
int64_t ObjectTreeReader::ObjectsRead() { return EngineContext::Current().Get<ReadCount>().objects; }

}  // namespace engine
