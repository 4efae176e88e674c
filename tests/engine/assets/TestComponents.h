/*
 * Supplies the component types that tests write to object trees and read back. Each serialised
 * type has a static Fields function that hands its members, under their stored names, to a
 * visitor; the same list serves writing and reading, because the visitor gets the members by
 * reference. RegisterTestComponents ties the types to the names used in the files and has to run
 * before such a file is read. During a load the fields are filled first and Awake runs afterwards,
 * which the components record in counters and in a snapshot for the tests to compare.
 */
#pragma once
// Small components the asset tests serialise: Probe has a field of every supported kind plus
// fields that are not serialised; Marker is a plain target for component references.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// The gap before 5 is deliberate use of uneven values: a name has to be found by its value, since
// Angry is third in the list but has the value 5.
enum class Mood { Calm = 0, Busy = 1, Angry = 5 };

// The argument's value is ignored; its type alone selects the overload. The table is static
// because the returned span only points at it and would dangle if the array were a local.
inline std::span<const engine::EnumName> FieldEnumNames(Mood) {
    static constexpr engine::EnumName names[] = {{0, "Calm"}, {1, "Busy"}, {5, "Angry"}};
    return names;
}

/// Has no names, so it is written as a number.
enum class Grade { Low, Middle, High };

class Marker : public engine::Behaviour {
public:
    int32_t value = 0;
    // The two counters are left out of Fields, so a loaded copy counts its own calls from zero.
    int32_t awakeCalls = 0;
    int32_t enableCalls = 0;

    void Awake() override { ++awakeCalls; }
    void OnEnable() override { ++enableCalls; }

    // Static, with the object passed in, so the function can be used without a virtual call. The
    // text is the key in the written data; changing it means that existing files no longer match.
    static void Fields(engine::FieldVisitor& visitor, Marker& marker) { visitor.Field("value", marker.value); }
};

class Probe : public engine::Behaviour {
public:
    // Several defaults differ from zero, such as 3, 1.5 and "probe", so a field that was left
    // alone can be told from one that was set to zero or emptied.
    bool flag = false;
    int32_t count = 3;
    float speed = 1.5f;
    std::string label = "probe";
    engine::Vector2 size{1, 2};
    engine::Vector3 offset;
    engine::Quaternion turn;
    engine::Color tint = engine::Color::white();
    Mood mood = Mood::Calm;
    Grade grade = Grade::Low;
    std::vector<int32_t> numbers;
    std::vector<std::string> words;
    std::vector<engine::Vector3> points;
    std::vector<Mood> moods;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Marker> marker;
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<engine::Ref<Marker>> markers;
    std::shared_ptr<engine::TextAsset> text;

    /// Not serialised: a copy starts from this value.
    int32_t runtimeCounter = 7;

    /// What Awake saw, to prove that every field was set before it ran.
    struct AtAwake {
        int32_t calls = 0;
        int32_t count = 0;
        std::string label;
        // Plain pointers taken for comparison only. They do not notice when their object is
        // destroyed.
        engine::GameObject* target = nullptr;
        Marker* marker = nullptr;
        std::string parentName;
        engine::Vector3 position;
    } atAwake;

    // Copies what is visible at this moment. A field filled in later would show its final value in
    // the probe but its default here. `calls` exposes a second Awake, which would overwrite the
    // snapshot.
    void Awake() override {
        ++atAwake.calls;
        atAwake.count = count;
        atAwake.label = label;
        atAwake.target = target.get();
        atAwake.marker = marker.get();
        // A root has no parent transform and records an empty name.
        atAwake.parentName = transform().parent() ? transform().parent()->name() : "";
        atAwake.position = transform().position();
    }

    // A member takes part in serialisation only if it is listed here, so a new one needs its own
    // line; runtimeCounter and atAwake are absent on purpose.
    static void Fields(engine::FieldVisitor& visitor, Probe& probe) {
        visitor.Field("flag", probe.flag);
        visitor.Field("count", probe.count);
        visitor.Field("speed", probe.speed);
        visitor.Field("label", probe.label);
        visitor.Field("size", probe.size);
        visitor.Field("offset", probe.offset);
        visitor.Field("turn", probe.turn);
        visitor.Field("tint", probe.tint);
        visitor.Field("mood", probe.mood);
        visitor.Field("grade", probe.grade);
        visitor.Field("numbers", probe.numbers);
        visitor.Field("words", probe.words);
        visitor.Field("points", probe.points);
        visitor.Field("moods", probe.moods);
        visitor.Field("target", probe.target);
        visitor.Field("marker", probe.marker);
        visitor.Field("targets", probe.targets);
        visitor.Field("markers", probe.markers);
        visitor.Field("text", probe.text);
    }
};

/// Registered without a field list.
class Tracer : public engine::Behaviour {};

/// Never registered.
class Unlisted : public engine::Behaviour {};

// Called from the SetUp of a fixture and so once per test, which means that registering the same
// type again must be accepted. Unlisted stays out, to stand for a component the registry does not
// know.
inline void RegisterTestComponents() {
    engine::ComponentRegistry::Register<Probe>("Probe");
    engine::ComponentRegistry::Register<Marker>("Marker");
    engine::ComponentRegistry::Register<Tracer>("Tracer");
}
