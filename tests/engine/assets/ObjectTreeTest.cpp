// The object-tree format: what the reader builds, what the writer writes, and how each kind of
// bad data is logged while the rest of the tree is still built.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/assets/TestComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace engine;
using nlohmann::json;

namespace {

// Registers the component types before each test and keeps an Application alive around it, since
// the reader builds real objects in a scene and wakes their components.
class ObjectTreeTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestComponents(); }
    Application app;
};

// One tree uses every key of an object and gives the Probe a value of each kind, including both
// ways to write a layer and an enum value.
TEST_F(ObjectTreeTest, ReadsEveryPartOfAnObjectTree) {
    const json tree = json::parse(R"({
        "name": "Mower", "id": "mower", "layer": "Mower",
        "transform": { "position": [0, 0, -16], "rotation": [0, 90, 0], "scale": [2, 1, 2] },
        "components": [
            { "type": "Probe", "flag": true, "count": 8, "speed": 2, "label": "main", "size": [5, 6],
              "offset": [1, 2, 3], "turn": [0, 180, 0], "tint": "#D8342C", "mood": "Busy", "grade": 2,
              "numbers": [4, 5], "words": ["x"], "points": [[1, 1, 1]], "moods": ["Angry", 1],
              "target": { "ref": "lm" }, "marker": { "ref": "lm" },
              "targets": [ { "ref": "mower" }, null ], "markers": [ { "ref": "lm", "index": 1 } ] },
            { "type": "Marker", "enabled": false } ],
        "children": [
            { "name": "LM", "id": "lm", "tag": "Mower", "layer": 20, "active": false,
              "components": [ { "type": "Marker", "value": 1 }, { "type": "Marker", "value": 2 } ] } ] })");

    // The last argument names the source of the data. It appears in the log lines as "Object data
    // in test: ...".
    GameObject* root = ObjectTreeReader::Read(tree, nullptr, "test");

    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Mower");
    // The layer was given by name, and Mower is the name of layer 11. The child below gives a
    // plain number instead, which works for a layer without a name too.
    EXPECT_EQ(root->layer(), 11);
    EXPECT_EQ(root->transform().localPosition(), Vector3(0, 0, -16));
    // The angles are turned into a quaternion and back, so they are compared with a small
    // tolerance, while position and scale must match exactly.
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(root->transform().localScale(), Vector3(2, 1, 2));
    GameObject& lm = root->transform().GetChild(0)->gameObject();
    EXPECT_EQ(lm.name(), "LM");
    EXPECT_EQ(lm.tag(), "Mower");
    EXPECT_EQ(lm.layer(), 20);
    EXPECT_FALSE(lm.activeSelf());

    auto* probe = root->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, 8);
    EXPECT_EQ(probe->speed, 2.0f);
    EXPECT_EQ(probe->label, "main");
    EXPECT_EQ(probe->size, Vector2(5, 6));
    EXPECT_EQ(probe->offset, Vector3(1, 2, 3));
    EXPECT_NEAR(probe->turn.eulerAngles().y, 180, 1e-3);
    // Six hex digits leave the alpha out, which then becomes 1.
    EXPECT_EQ(probe->tint, Color(0xD8 / 255.0f, 0x34 / 255.0f, 0x2C / 255.0f, 1));
    EXPECT_EQ(probe->mood, Mood::Busy);
    // Grade is written as a number and Mood as a name, and the list of moods mixes both: 1 stands
    // for Busy there.
    EXPECT_EQ(probe->grade, Grade::High);
    EXPECT_EQ(probe->numbers, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(probe->words, (std::vector<std::string>{"x"}));
    EXPECT_EQ(probe->points, (std::vector<Vector3>{{1, 1, 1}}));
    EXPECT_EQ(probe->moods, (std::vector<Mood>{Mood::Angry, Mood::Busy}));
    // The probe names an object that comes later in the text, so references can be resolved only
    // after all objects have been built.
    EXPECT_EQ(probe->target, &lm);
    // A component reference without an index means the first component of that type on the object.
    // The list entry with index 1 picks the second.
    EXPECT_EQ(probe->marker, lm.GetComponents<Marker>().at(0));
    // A null entry is valid and stays in the list as an empty reference.
    EXPECT_EQ(probe->targets, (std::vector<Ref<GameObject>>{root, nullptr}));
    EXPECT_EQ(probe->markers, (std::vector<Ref<Marker>>{lm.GetComponents<Marker>().at(1)}));
    EXPECT_FALSE(root->GetComponent<Marker>()->enabled());
    EXPECT_EQ(probe->atAwake.target, &lm) << "Awake ran after the references were resolved";
}

// Checks that upper and lower case digits are accepted and that alpha is optional in both
// notations. The hex alpha 80 is 128, so it reads as 128 / 255.
TEST_F(ObjectTreeTest, ColoursReadFromHexWithAlphaOrFromNumbers) {
    struct Case {
        const char* tint;
        Color expected;
    };
    const Case cases[] = {
        {R"("#FF0000")", {1, 0, 0, 1}},
        {R"("#00ff0080")", {0, 1, 0, 128 / 255.0f}},
        {"[0.25, 0.5, 0.75, 0.1]", {0.25f, 0.5f, 0.75f, 0.1f}},
        {"[0.25, 0.5, 0.75]", {0.25f, 0.5f, 0.75f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tint);
        // The JSON library turns a brace list of name and value pairs into an object and other
        // brace lists into an array, so the extra pair of braces makes a list with one component
        // in it.
        const json tree = {{"components", {{{"type", "Probe"}, {"tint", json::parse(c.tint)}}}}};
        GameObject* root = ObjectTreeReader::Read(tree, nullptr, "test");
        EXPECT_EQ(root->GetComponent<Probe>()->tint, c.expected);
    }
}

// The base tree that every bad-input case spoils in one place; the rest must still be built.
json BaseTree() {
    // The label and the count share an entry with most of the faults, and the target needs the
    // child and its Marker to survive. Together they show that a fault spoils nothing around it.
    return json::parse(R"({
        "name": "Root", "id": "root",
        "components": [ { "type": "Probe", "label": "set", "count": 9, "target": { "ref": "child" } } ],
        "children": [ { "name": "Child", "id": "child", "components": [ { "type": "Marker", "value": 5 } ] } ] })");
}

// One way to damage the base tree and the single log line it must cause. The message is compared
// without the prefix that names the source, and it may be just the start of the full text.
struct BadInput {
    const char* what;
    std::function<void(json&)> spoil;
    LogLevel level;
    const char* message;
};

// Relies on the Probe being the first component, so cases that add a component append it.
json& ProbeEntry(json& tree) { return tree["components"][0]; }

// The list is built on the first call and shared afterwards. A new case must spoil one thing only
// and leave the Probe's label, count and target alone, because the test checks these for every
// case.
const std::vector<BadInput>& BadInputs() {
    static const std::vector<BadInput> cases = {
        {"unknown component type",
         [](json& t) {
             // The doubled braces matter: one pair inside a list becomes the object {"type":
             // "Nope"}.
             t["components"].push_back({{"type", "Nope"}});
         },
         LogLevel::Error, "unknown component type 'Nope' on 'Root'; it is skipped"},
        {"component without a type",
         [](json& t) {
             // Without a type there is no name to report, so the message can point only to the
             // object that holds the entry.
             t["components"].push_back({{"value", 1}});
         },
         LogLevel::Error, "a component of 'Root' has no \"type\" text"},
        {"component that is not an object", [](json& t) { t["components"].push_back(3); }, LogLevel::Error,
         "a component of 'Root' has no \"type\" text"},
        {"Transform as a component",
         [](json& t) {
             // An object's placement has its own "transform" key, so listing it among the
             // components is an error.
             t["components"].push_back({{"type", "Transform"}});
         },
         LogLevel::Error, "'Root' lists Transform as a component"},
        {"text for a whole number", [](json& t) { ProbeEntry(t)["grade"] = "High"; }, LogLevel::Error,
         "Probe.grade of 'Root' expects a whole number; it keeps its value"},
        {"number beyond 32 bits",
         [](json& t) {
             // 3000000000 is above 2147483647, the largest 32-bit signed value. The first element
             // is fine, and the message gives the index of the bad one.
             ProbeEntry(t)["numbers"] = {1, 3000000000LL};
         },
         LogLevel::Error, "Probe.numbers[1] of 'Root' expects a whole number"},
        {"number for a flag", [](json& t) { ProbeEntry(t)["flag"] = 1.5; }, LogLevel::Error,
         "Probe.flag of 'Root' expects true or false"},
        {"text for a number", [](json& t) { ProbeEntry(t)["speed"] = "fast"; }, LogLevel::Error,
         "Probe.speed of 'Root' expects a number"},
        {"number for a text",
         [](json& t) {
             ProbeEntry(t)["words"] = {"a", 2};
         },
         LogLevel::Error, "Probe.words[1] of 'Root' expects a text"},
        {"short vector",
         [](json& t) {
             ProbeEntry(t)["offset"] = {1, 2};
         },
         LogLevel::Error, "Probe.offset of 'Root' expects [x, y, z]"},
        {"vector of texts",
         [](json& t) {
             // Two plain texts form a list of the right length, so this case fails on the kind of
             // the elements and not on their number.
             ProbeEntry(t)["size"] = {"1", "2"};
         },
         LogLevel::Error, "Probe.size of 'Root' expects [x, y]"},
        {"rotation of four numbers",
         [](json& t) {
             // Four numbers look like a quaternion, but the format takes rotations as three
             // angles, so they are refused and not reinterpreted.
             ProbeEntry(t)["turn"] = {0, 0, 0, 1};
         },
         LogLevel::Error, "Probe.turn of 'Root' expects Euler angles [x, y, z] in degrees"},
        {"bad hex colour", [](json& t) { ProbeEntry(t)["tint"] = "#12345G"; }, LogLevel::Error,
         "Probe.tint of 'Root' expects a colour"},
        {"colour without #", [](json& t) { ProbeEntry(t)["tint"] = "FF0000"; }, LogLevel::Error,
         "Probe.tint of 'Root' expects a colour"},
        {"unknown enum name", [](json& t) { ProbeEntry(t)["mood"] = "Sleepy"; }, LogLevel::Error,
         "Probe.mood of 'Root' expects one of \"Calm\" \"Busy\" \"Angry\""},
        {"enum number without a name", [](json& t) { ProbeEntry(t)["mood"] = 3; }, LogLevel::Error,
         "Probe.mood of 'Root' expects one of"},
        {"list that is not a list", [](json& t) { ProbeEntry(t)["numbers"] = 4; }, LogLevel::Error,
         "Probe.numbers of 'Root' expects a list"},
        {"dangling reference",
         [](json& t) {
             // The reference has the right form, but its id is not found, which shows only once
             // all objects are known.
             ProbeEntry(t)["marker"] = {{"ref", "ghost"}};
         },
         LogLevel::Error, "Probe.marker of 'Root' refers to 'ghost', which no object has as id; it stays empty"},
        {"reference to an object without the component",
         [](json& t) {
             // The id exists, but the object carries a Probe and no Marker. The message shows the
             // id and the object's path, since the two can differ.
             ProbeEntry(t)["marker"] = {{"ref", "root"}};
         },
         LogLevel::Error, "Probe.marker of 'Root' refers to 'root' ('Root'), which has no Marker; it stays empty"},
        {"reference index past the components",
         [](json& t) {
             // The child has one Marker, at index 0, so index 1 is one past the end.
             ProbeEntry(t)["marker"] = {{"ref", "child"}, {"index", 1}};
         },
         LogLevel::Error, "Probe.marker of 'Root' refers to 'child' ('Root/Child'), which has no Marker at index 1"},
        {"reference as plain text", [](json& t) { ProbeEntry(t)["targets"] = {"child"}; }, LogLevel::Error,
         "Probe.targets[0] of 'Root' expects {\"ref\": \"<id>\"} or null"},
        {"in-memory reference outside Instantiate",
         [](json& t) {
             // This form of reference belongs to copies made in memory. Data read from elsewhere
             // gets the same error as any other malformed reference.
             ProbeEntry(t)["marker"] = {{"held", 0}};
         },
         LogLevel::Error, "Probe.marker of 'Root' expects {\"ref\": \"<id>\"} or null"},
        {"missing asset",
         [](json& t) {
             // The entry is well formed and fails at the lookup, unlike the next case, where the
             // form itself is wrong.
             ProbeEntry(t)["text"] = {{"asset", "Texts/none"}};
         },
         LogLevel::Error,
         "Probe.text of 'Root' names the asset 'Texts/none', which the resource store has no TextAsset for"},
        {"asset as plain text", [](json& t) { ProbeEntry(t)["text"] = "Texts/hello"; }, LogLevel::Error,
         "Probe.text of 'Root' expects {\"asset\": \"<path>\"} or null"},
        {"enabled that is not a flag", [](json& t) { ProbeEntry(t)["enabled"] = "no"; }, LogLevel::Error,
         "Probe.enabled of 'Root' expects true or false"},
        {"misspelt field", [](json& t) { ProbeEntry(t)["lable"] = "x"; }, LogLevel::Warning,
         "Probe on 'Root' has no field 'lable'; it is ignored"},
        {"unknown object key", [](json& t) { t["colour"] = "red"; }, LogLevel::Warning,
         "'Root' has no key 'colour'; it is ignored"},
        {"unknown layer name", [](json& t) { t["layer"] = "Lava"; }, LogLevel::Error,
         "layer 'Lava' of 'Root' is not named in the project settings"},
        {"layer out of range", [](json& t) { t["layer"] = 32; }, LogLevel::Error,
         "layer of 'Root' expects a layer name or a number 0..31"},
        {"unknown tag", [](json& t) { t["tag"] = "Boss"; }, LogLevel::Error,
         "tag 'Boss' of 'Root' is not defined in the project settings"},
        {"name that is not a text", [](json& t) { t["children"][0]["name"] = 7; }, LogLevel::Error,
         "name of 'Root/GameObject' expects a text"},
        {"active that is not a flag", [](json& t) { t["active"] = "yes"; }, LogLevel::Error,
         "active of 'Root' expects true or false"},
        {"repeated id",
         [](json& t) {
             // The first holder keeps the id, so the probe's target must still lead to the child
             // with the Marker. The twin has none, so resolving to it would break the checks.
             t["children"].push_back({{"name", "Twin"}, {"id", "child"}});
         },
         LogLevel::Error, "id 'child' of 'Root/Twin' is already used by 'Root/Child'; references name the first"},
        {"id that is not a text",
         [](json& t) {
             t["children"].push_back({{"name", "Twin"}, {"id", 3}});
         },
         LogLevel::Error, "id of 'Root/Twin' expects a non-empty text"},
        {"child that is not an object", [](json& t) { t["children"].push_back("Twin"); }, LogLevel::Error,
         "a child of 'Root' is not a JSON object; it is skipped"},
        {"children that are not a list",
         [](json& t) {
             // The braces hold one name and value pair, so this is an object and not a list,
             // although it would be a valid child on its own.
             t["children"][0]["children"] = {{"name", "x"}};
         },
         LogLevel::Error, "children of 'Root/Child' expects a list of objects"},
        {"transform that is not an object",
         [](json& t) {
             // A bare list might be meant as a position, but the reader wants the named parts.
             t["transform"] = {1, 2, 3};
         },
         LogLevel::Error, "transform of 'Root' expects an object {position, rotation, scale}"},
        {"bad position",
         [](json& t) {
             // The message names the inner key as well, so that the faulty part of the transform
             // can be found.
             t["transform"] = {{"position", "here"}};
         },
         LogLevel::Error, "transform.position of 'Root' expects [x, y, z]"},
        {"misspelt transform key",
         [](json& t) {
             // An unknown key is a warning, because nothing that was asked for failed to read. A
             // bad value under a known key is an error.
             t["transform"] = {{"positon", {1, 2, 3}}};
         },
         LogLevel::Warning, "transform of 'Root' has no field 'positon'; it is ignored"},
    };
    return cases;
}

TEST_F(ObjectTreeTest, EachBadInputIsLoggedAndTheRestOfTheTreeIsBuilt) {
    for (const BadInput& bad : BadInputs()) {
        SCOPED_TRACE(bad.what);
        json tree = BaseTree();
        // Each case starts from a fresh tree, so the faults do not add up.
        bad.spoil(tree);
        // The capture lives for one round of the loop, which makes the counts below belong to this
        // case alone.
        LogCapture log;

        GameObject* root = ObjectTreeReader::Read(tree, nullptr, "Prefabs/Bad.json");

        EXPECT_EQ(log.Count(bad.level, std::string("Object data in Prefabs/Bad.json: ") + bad.message), 1)
            << (log.Lines().empty() ? "nothing logged" : log.Lines().front().text);
        // Together with the count above this rules out follow-up messages that a single fault
        // might set off.
        EXPECT_EQ(log.Lines().size(), 1u) << "one line per fault";
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Root");
        auto* probe = root->GetComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->label, "set");
        EXPECT_EQ(probe->count, 9);
        ASSERT_NE(probe->target, nullptr);
        // Reaching the child's value through the target proves both that the child was built and
        // that the reference was resolved.
        EXPECT_EQ(probe->target->GetComponent<Marker>()->value, 5);
        EXPECT_EQ(probe->atAwake.calls, 1);
        // Removes the tree before the next case builds another one. The frame that follows carries
        // out the destruction.
        Object::Destroy(root);
        app.Frame();
    }
}

// Both fields fail in the same component, and each is reported on its own while it keeps its
// default: 1.5 for the speed and zero for the offset.
TEST_F(ObjectTreeTest, AFieldThatFailsToReadKeepsItsConstructorValue) {
    json tree = BaseTree();
    ProbeEntry(tree)["speed"] = "fast";
    // A brace list with one number becomes the list [1], which is too short for a vector.
    ProbeEntry(tree)["offset"] = {1};
    LogCapture log;
    Probe* probe = ObjectTreeReader::Read(tree, nullptr, "test")->GetComponent<Probe>();
    EXPECT_EQ(probe->speed, 1.5f);
    EXPECT_EQ(probe->offset, Vector3::zero());
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
}

TEST_F(ObjectTreeTest, ATreeThatIsNotAnObjectBuildsNothing) {
    LogCapture log;
    const json trees = json::parse(R"([ [1, 2], { "name": "Kept" }, "text" ])");
    // The list of trees is passed as a span over the JSON array's own storage, so no tree is
    // copied for the call.
    std::vector<GameObject*> roots =
        ObjectTreeReader::Read(std::span(trees.get_ref<const json::array_t&>()), nullptr, "Scenes/X.json");
    // The list and the text are skipped with one error each. The result holds just the objects
    // that were built, so its positions need not match those in the input.
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "Kept");
    EXPECT_EQ(log.Count(LogLevel::Error, "Object data in Scenes/X.json: an object tree is not a JSON object"), 2);
}

/// A chain of `levels` objects, each the only child of the one before, all named `name`.
json Chain(int levels, const std::string& name) {
    // The chain grows from the deepest object upwards in a loop, so building thousands of levels
    // needs no recursion here. One level gives an object without children.
    json tree = {{"name", name}};
    for (int level = 1; level < levels; ++level) {
        json parent = {{"name", name}, {"children", json::array()}};
        parent["children"].push_back(std::move(tree));  // an initializer list would copy the whole subtree
        // The new parent takes over as the tree, ready to become the child in the next round.
        tree = std::move(parent);
    }
    return tree;
}

// Follows the first child down to an object that has none and counts the start as level 1, so it
// suits chains without branches.
int Levels(const GameObject& root) {
    int levels = 1;
    for (const Transform* at = &root.transform(); at->childCount() > 0; at = at->GetChild(0)) ++levels;
    return levels;
}

// The reader descends by recursion: a file nesting thousands of levels must end in an error line,
// not in a stack overflow.
TEST_F(ObjectTreeTest, ATreeDeeperThanTheLimitKeepsItsUpperLevelsAndSaysWhere) {
    struct Case {
        int levels;
        int built;
        int errors;
    };
    // The cases are a chain exactly at the limit, one that is a single level too deep, and one far
    // beyond it. Even 10000 levels give one error, since everything below the cut is skipped as a
    // whole.
    for (const Case& c : {Case{ObjectTreeReader::MaxDepth, ObjectTreeReader::MaxDepth, 0},
                          Case{ObjectTreeReader::MaxDepth + 1, ObjectTreeReader::MaxDepth, 1},
                          Case{10000, ObjectTreeReader::MaxDepth, 1}}) {
        SCOPED_TRACE(c.levels);
        LogCapture log;
        GameObject* root = ObjectTreeReader::Read(Chain(c.levels, "n"), nullptr, "Scenes/Deep.json");
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(Levels(*root), c.built);
        // For the chain that fits, the expected count is 0, so the same checks also prove that
        // nothing is logged.
        EXPECT_EQ(log.Count(LogLevel::Error, "Object data in Scenes/Deep.json: the children of 'n/n/"), c.errors);
        EXPECT_EQ(log.Count(LogLevel::Error, "would lie deeper than 256 levels of objects; they are skipped"),
                  c.errors);
        EXPECT_EQ(log.Lines().size(), static_cast<size_t>(c.errors));
        // Frees the chain before the next one is built.
        Object::Destroy(root);
        app.Frame();
    }
}

// A name is data: one long name must not make every line about the objects below it as long.
TEST_F(ObjectTreeTest, LogLinesShowTheStartOfALongName) {
    const std::string longName = std::string(63, 'a') + "\u00e9" + std::string(1000, 'b');  // e-acute spans bytes 63-64
    // Three levels with the same long name make a path with three parts, and each part has to be
    // shortened separately.
    json tree = Chain(3, longName);
    // A number is not a valid flag, so the fault sits on the deepest object and its message has to
    // spell out the full path.
    tree["children"][0]["children"][0]["active"] = 1;
    LogCapture log;
    ObjectTreeReader::Read(tree, nullptr, "test");
    // The shown part ends before the two-byte character, so no half character gets into the log
    // line.
    const std::string shown = std::string(63, 'a') + "...";
    EXPECT_EQ(log.Count(LogLevel::Error, "active of '" + shown + "/" + shown + "/" + shown + "' expects"), 1)
        << (log.Lines().empty() ? "nothing logged" : log.Lines().front().text);
}

// A damaged file with thousands of faults must not bury the first ones under a line each, nor cost
// the time to name each object: a read lists its first hundred problems and counts the rest.
TEST_F(ObjectTreeTest, AReadListsItsFirstHundredProblemsAndCountsTheRest) {
    json tree = {{"name", "Root"}, {"children", json::array()}};
    // Each of the 250 children has one fault, a number where a flag is expected, and its own name,
    // so the lines can be told apart.
    for (int i = 0; i < 250; ++i) tree["children"].push_back({{"name", "c" + std::to_string(i)}, {"active", 1}});
    LogCapture log;
    GameObject* root = ObjectTreeReader::Read(tree, nullptr, "Scenes/Faulty.json");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().childCount(), 250) << "the objects are built all the same";
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // The first 100 problems get a line each and one line sums up the others: 250 - 100 = 150.
    ASSERT_EQ(errors.size(), 101u);
    EXPECT_EQ(errors[0], "Object data in Scenes/Faulty.json: active of 'Root/c0' expects true or false; it keeps its "
                         "value");
    // The problems are listed in the order of the children, so the last one written out belongs to
    // c99.
    EXPECT_EQ(errors[99], "Object data in Scenes/Faulty.json: active of 'Root/c99' expects true or false; it keeps "
                          "its value");
    EXPECT_EQ(errors[100], "Object data in Scenes/Faulty.json: 150 more problems are not listed");
}

// The ids of all trees in one call form one set. The first tree refers to an object in the second,
// which has not been built when the first is read.
TEST_F(ObjectTreeTest, ReferencesReachAcrossTheTreesOfOneRead) {
    const json trees = json::parse(R"([
        { "name": "A", "components": [ { "type": "Probe", "target": { "ref": "b" } } ] },
        { "name": "B", "id": "b" } ])");
    std::vector<GameObject*> roots =
        ObjectTreeReader::Read(std::span(trees.get_ref<const json::array_t&>()), nullptr, "test");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->target, roots[1]);
    // No component wakes before the references between the trees are resolved, so Awake can
    // already use them.
    EXPECT_EQ(roots[0]->GetComponent<Probe>()->atAwake.target, roots[1]);
}

// Builds a board with a child, sets some parts away from their defaults and checks which keys the
// writer produces and in which form.
TEST_F(ObjectTreeTest, TheWriterOmitsDefaultsAndNamesWhatItCan) {
    GameObject* root = GameObject::Create("Board");
    root->SetLayer(12);
    // The 0.1f has to be written as 0.1, not as the longer decimal that the float widens to, or
    // the comparison with the parsed text below fails.
    root->transform().SetLocalPosition({0, 0.1f, -16});
    GameObject* child = GameObject::Create("Item", &root->transform());
    child->SetLayer(20);
    child->SetTag("Player");
    child->SetActive(false);
    auto* probe = root->AddComponent<Probe>();
    // Each channel is a whole number of 255ths, so the hex form loses nothing and is preferred.
    probe->tint = {216 / 255.0f, 52 / 255.0f, 44 / 255.0f, 1};
    probe->mood = Mood::Angry;
    probe->grade = Grade::Middle;
    probe->target = child;
    child->AddComponent<Marker>()->SetEnabled(false);

    const json tree = ObjectTreeWriter::Write(*root);

    EXPECT_EQ(tree["name"], "Board");
    // Layer 12 has a name and is written by it. The child's layer 20 has none, so its number is
    // written.
    EXPECT_EQ(tree["layer"], "Door");
    // Rotation and scale are at their defaults and are left out, so position is the only key.
    EXPECT_EQ(tree["transform"], json::parse(R"({ "position": [0, 0.1, -16] })"));
    EXPECT_FALSE(tree.contains("tag"));
    EXPECT_FALSE(tree.contains("active"));
    EXPECT_FALSE(tree.contains("id")) << "only objects that fields refer to get an id";
    ASSERT_EQ(tree["components"].size(), 1u) << "the Transform is not a component entry";
    const json& entry = tree["components"][0];
    EXPECT_EQ(entry["type"], "Probe");
    EXPECT_FALSE(entry.contains("enabled"));
    EXPECT_EQ(entry["tint"], "#D8342C");
    EXPECT_EQ(entry["mood"], "Angry");
    // Grade values have no registered names, so the number is written, while Mood is written by
    // name.
    EXPECT_EQ(entry["grade"], 1);
    // A component's fields are written even when they still hold the constructor's value, and an
    // empty reference is written as null. Leaving out defaults applies to the keys of the object
    // and to "enabled".
    EXPECT_EQ(entry["speed"], 1.5);
    EXPECT_EQ(entry["marker"], nullptr);
    const json& item = tree["children"][0];
    // The writer makes up the id, so the test does not fix its text and just asks that the
    // reference and the child agree on it.
    EXPECT_EQ(entry["target"], json({{"ref", item["id"]}}));
    EXPECT_EQ(item["layer"], 20);
    EXPECT_EQ(item["tag"], "Player");
    EXPECT_EQ(item["active"], false);
    // A disabled component needs its "enabled" key, since leaving it out means enabled.
    EXPECT_EQ(item["components"], json::parse(R"([ { "type": "Marker", "enabled": false, "value": 0 } ])"));
}

// Neither the outside object nor the asset made in code has a name that the written text could
// use, so both fields become null with one warning each.
TEST_F(ObjectTreeTest, WritingWithoutAHeldTableLeavesOutsideReferencesEmptyWithAWarning) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    root->AddComponent<Probe>()->target = outside;
    // The asset never came from the resource store, so there is no path to write for it.
    root->GetComponent<Probe>()->text = std::make_shared<TextAsset>("not from the store");
    LogCapture log;

    const json tree = ObjectTreeWriter::Write(*root);

    EXPECT_EQ(tree["components"][0]["target"], nullptr);
    EXPECT_EQ(tree["components"][0]["text"], nullptr);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "Probe on 'Root' field 'target' points at 'Outside' outside the written tree"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Probe on 'Root' field 'text' holds an asset that the resource store did not load"),
              1);
}

// Writes an object, reads it back and compares with exact equality, so a float must not lose even
// its last bit as text.
TEST_F(ObjectTreeTest, WrittenTreesReadBackToTheSameValues) {
    GameObject* root = GameObject::Create("Root");
    auto* probe = root->AddComponent<Probe>();
    probe->speed = 0.3f;
    probe->tint = {0.1f, 0.2f, 0.3f, 0.4f};  // not exact in bytes: written as numbers
    // A very small, a large and a negative number test the written digits at different magnitudes.
    probe->offset = {1e-3f, 12345.678f, -0.7f};
    root->transform().SetLocalScale({0.5f, 3, 1});

    const json tree = ObjectTreeWriter::Write(*root);
    GameObject* copy = ObjectTreeReader::Read(tree, nullptr, "test");

    auto* read = copy->GetComponent<Probe>();
    EXPECT_EQ(read->speed, 0.3f);
    EXPECT_EQ(read->tint, probe->tint);
    EXPECT_EQ(read->offset, probe->offset);
    EXPECT_EQ(copy->transform().localScale(), Vector3(0.5f, 3, 1));
    // Writing the copy again must give the same JSON, which also covers the fields not compared
    // one by one above.
    EXPECT_EQ(ObjectTreeWriter::Write(*copy), tree);
}

}  // namespace
