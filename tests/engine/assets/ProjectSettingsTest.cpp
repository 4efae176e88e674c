// The project's named layers and tags, and layer masks by name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/LayerMask.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

using namespace engine;

namespace {

// No data path is set here, so the project's own settings are read. The tests below that redirect
// the path therefore end by setting it back to "".
TEST(ProjectSettingsTest, TheGameLayersHaveTheirNumbers) {
    struct Named {
        const char* name;
        int layer;
    };
    // Layer numbers are positions in the settings' list, and the gaps at 3, 6 and 7 are unnamed
    // slots. Moving a name to another slot changes its number and with it every mask built from
    // it.
    const Named layers[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4},
                            {"UI", 5},      {"Wall", 8},          {"Grass", 9},          {"Role", 10},
                            {"Mower", 11},  {"Door", 12},         {"Ground", 13},        {"ExitWall", 14},
                            {"Limb", 15}};
    int named = 0;
    for (const Named& layer : layers) {
        SCOPED_TRACE(layer.name);
        EXPECT_EQ(LayerMask::NameToLayer(layer.name), layer.layer);
        EXPECT_EQ(LayerMask::LayerToName(layer.layer), layer.name);
    }
    // Counting over the whole list catches a name added in a slot the table above doesn't mention,
    // which the lookups in the loop would miss.
    for (const std::string& name : ProjectSettings::Layers()) named += name.empty() ? 0 : 1;
    EXPECT_EQ(named, 13) << "every other slot is unnamed";
    // Slot 3 exists but has no name, while -1 and 32 lie just outside the valid 0 to 31. All three
    // give the same empty text, so a caller can't tell them apart.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::NameToLayer("Lava"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed slots are not found by the empty name";
}

TEST(ProjectSettingsTest, MasksSetOneBitPerNamedLayer) {
    EXPECT_EQ(LayerMask::GetMask("Wall"), 1 << 8);
    // Bits are combined with OR: Door gives 4096 and Wall 256, so the mask is 4352 whichever name
    // comes first.
    EXPECT_EQ(LayerMask::GetMask("Door", "Wall"), (1 << 12) | (1 << 8));
    // Literals and std::string arguments may be mixed in one call.
    EXPECT_EQ(LayerMask::GetMask("Wall", std::string("ExitWall")), (1 << 8) | (1 << 14));
    EXPECT_EQ(LayerMask::GetMask("Wall", "Lava"), 1 << 8) << "unknown names add nothing";
    EXPECT_EQ(LayerMask::GetMask(), 0);
}

TEST(ProjectSettingsTest, TheGameTagsAreDefined) {
    // The vectors are compared element by element, so the order of the tags is fixed here as well
    // as their names.
    EXPECT_EQ(ProjectSettings::Tags(),
              (std::vector<std::string>{"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                        "GameController", "Mower", "Wall", "Role", "Door", "ExitWall"}));
}

TEST(ProjectSettingsTest, TheLastLayerGivesTheSignBitOfTheMask) {
    TemporaryFolder folder;
    // All 32 slots start as empty names, so "Top" at 31 is the only layer this file defines.
    std::vector<std::string> layers(32);
    layers[31] = "Top";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the data path points to it.
    std::ofstream(folder.File("ProjectSettings.json")) << nlohmann::json{{"layers", layers}}.dump();
    Paths::SetDataPath(folder.Path().string());
    // Bit 31 makes the signed mask -2147483648. A valid mask can thus be negative, and a test such
    // as "mask > 0" would wrongly treat it as empty. The expected value is converted from an
    // unsigned literal to avoid shifting into the sign bit.
    EXPECT_EQ(LayerMask::GetMask("Top"), static_cast<int32_t>(0x80000000u));
    Paths::SetDataPath("");
}

// One damaged settings file, the error text it must produce and what must still be usable
// afterwards.
struct BadSettings {
    const char* what;
    std::optional<std::string> content;  // none: no file
    const char* message;
    // The index is part of the expectation because a rejected entry must leave its slot unnamed
    // rather than shift later layers down.
    std::vector<std::string> namedLayers;  // "index:name"
    std::vector<std::string> tags;
};

/// 33 layers: "a" first, "b" last of the 32, "c" beyond them.
std::string TooManyLayers() {
    // The names sit at the edges of the limit: index 31 must survive and index 32 must be dropped.
    std::vector<std::string> layers(33);
    layers[0] = "a";
    layers[31] = "b";
    layers[32] = "c";
    return nlohmann::json{{"layers", layers}}.dump();
}

TEST(ProjectSettingsTest, BadSettingsAreLoggedAndWhatIsUsableIsKept) {
    // Faults stay local. With "layers" unusable, the tag "Player" is still read; with 3 in slot 1,
    // "Wall" keeps number 2; a repeated name stays with its first slot. "Untagged" is expected
    // even where the file lists no tags.
    const BadSettings cases[] = {
        {"no file",
         std::nullopt,
         "cannot be read (No such file or directory); only layer 0 \"Default\" and the tag \"Untagged\" are known",
         {"0:Default"},
         {"Untagged"}},
        {"not JSON", "{\"layers\": [", "is not a JSON object", {"0:Default"}, {"Untagged"}},
        {"layers not a list",
         R"({"layers": "Default", "tags": ["Player"]})",
         "\"layers\" must be a list of names",
         {"0:Default"},
         {"Untagged", "Player"}},
        {"a layer that is not a text",
         R"({"layers": ["Default", 3, "Wall"]})",
         "layer 1 is not a text",
         {"0:Default", "2:Wall"},
         {"Untagged"}},
        {"a repeated layer name",
         R"({"layers": ["Default", "Wall", "Wall"]})",
         "layer 2 repeats the name 'Wall' of layer 1",
         {"0:Default", "1:Wall"},
         {"Untagged"}},
        {"too many layers", TooManyLayers(), "\"layers\" names more than 32 layers", {"0:a", "31:b"}, {"Untagged"}},
        {"a bad tag",
         R"({"layers": ["Default"], "tags": ["Untagged", "", 4, "Player", "Player"]})",
         "a tag that is not a non-empty text is ignored",
         {"0:Default"},
         {"Untagged", "Player"}},
    };
    for (const BadSettings& bad : cases) {
        SCOPED_TRACE(bad.what);
        TemporaryFolder folder;
        if (bad.content) std::ofstream(folder.File("ProjectSettings.json")) << *bad.content;
        // The capture starts before the path changes, so errors are caught whether the switch or
        // the first access causes the read.
        LogCapture log;
        Paths::SetDataPath(folder.Path().string());

        std::vector<std::string> named;
        const auto& layers = ProjectSettings::Layers();
        for (size_t i = 0; i < layers.size(); ++i)
            if (!layers[i].empty()) named.push_back(std::to_string(i) + ":" + layers[i]);
        EXPECT_EQ(named, bad.namedLayers);
        EXPECT_EQ(ProjectSettings::Tags(), bad.tags);
        // At least one match is asked for, not exactly one, since a file can hold several faults:
        // the tag case has an empty text, a number and a repeat.
        EXPECT_GE(log.Count(LogLevel::Error, "ProjectSettings " + folder.File("ProjectSettings.json")), 1);
        EXPECT_GE(log.Count(LogLevel::Error, bad.message), 1);
        Paths::SetDataPath("");
    }
}

// A bystander's limbs meet neither the lawn nor her own volume, nor does her volume meet the lawn:
// only the mower's touches count there.
TEST(ProjectSettingsTest, TheGameKeepsBystandersAndTheLawnApart) {
    const int limb = LayerMask::NameToLayer("Limb");
    const int grass = LayerMask::NameToLayer("Grass");
    const int role = LayerMask::NameToLayer("Role");
    // Both the order of the pairs and the order within each pair are compared. The first is (15,
    // 9), so pairs aren't sorted by layer number.
    EXPECT_EQ(ProjectSettings::IgnoredLayerCollisions(),
              (std::vector<std::pair<int, int>>{{limb, grass}, {limb, role}, {grass, role}}));
}

TEST(ProjectSettingsTest, IgnoredLayerCollisionsNameTwoLayersEachAndBadEntriesAreLoggedAndLeftOut) {
    struct Case {
        const char* what;
        const char* pairs;
        // Numbers follow the list written below: Default is 0, A is 1, B is 2 and C is 3. Of the
        // seven entries in the last case only entry 4, B with C, is valid, which gives {2, 3} and
        // no error for index 4.
        std::vector<std::pair<int, int>> ignored;
        std::vector<std::string> errors;  // after "ProjectSettings <file>: "
    };
    const Case cases[] = {
        {"pairs, a layer with itself", R"([["A", "B"], ["C", "C"]])", {{1, 2}, {3, 3}}, {}},
        {"not a list",
         R"({"A": "B"})",
         {},
         {"\"ignoredLayerCollisions\" must be a list of pairs of layer names; every layer meets every other"}},
        {"bad entries among good ones",
         R"([["A"], ["A", "Lava"], [1, 2], "A", ["B", "C"], ["A", "B", "C"], ["", "A"]])",
         {{2, 3}},
         {"\"ignoredLayerCollisions\" entry 0 is not a pair of named layers; it is left out",
          "\"ignoredLayerCollisions\" entry 1 is not a pair of named layers; it is left out",
          "\"ignoredLayerCollisions\" entry 2 is not a pair of named layers; it is left out",
          "\"ignoredLayerCollisions\" entry 3 is not a pair of named layers; it is left out",
          "\"ignoredLayerCollisions\" entry 5 is not a pair of named layers; it is left out",
          "\"ignoredLayerCollisions\" entry 6 is not a pair of named layers; it is left out"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TemporaryFolder folder;
        // The pairs are pasted in as raw JSON, so a case can supply any shape, including an object
        // instead of a list.
        std::ofstream(folder.File("ProjectSettings.json"))
            << R"({"layers": ["Default", "A", "B", "C"], "ignoredLayerCollisions": )" << test.pairs << "}";
        LogCapture log;
        Paths::SetDataPath(folder.Path().string());
        EXPECT_EQ(ProjectSettings::IgnoredLayerCollisions(), test.ignored);
        std::vector<std::string> expected;
        for (const std::string& error : test.errors)
            expected.push_back("ProjectSettings " + folder.File("ProjectSettings.json") + ": " + error);
        // Whole texts are compared in order, so an extra error fails too, and the case without
        // errors requires a silent read.
        EXPECT_EQ(log.Texts(LogLevel::Error), expected);
        Paths::SetDataPath("");
    }
}

// Every tag an object carries is looked up in the list: a damaged file defining thousands is cut to
// the largest count, in its own order, with one error line.
TEST(ProjectSettingsTest, AtMostTheLargestNumberOfTagsIsDefined) {
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) names.push_back("tag" + std::to_string(i % 4000));  // the last 1000 repeat
    TemporaryFolder folder;
    std::ofstream(folder.File("ProjectSettings.json")) << nlohmann::json{{"layers", {"Default"}}, {"tags", names}}.dump();
    LogCapture log;
    Paths::SetDataPath(folder.Path().string());
    const std::vector<std::string>& tags = ProjectSettings::Tags();
    // This must stop the test on failure, as the element accesses below need a filled list.
    ASSERT_EQ(tags.size(), ProjectSettings::MaxTagCount);
    EXPECT_EQ(tags.front(), "Untagged");
    EXPECT_EQ(tags[1], "tag0");
    // "Untagged" takes the first place though the file doesn't list it, so tag0 is at index 1 and
    // the last index holds the tag numbered two below the limit: tag1022 for 1024.
    EXPECT_EQ(tags.back(), "tag" + std::to_string(ProjectSettings::MaxTagCount - 2));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"ProjectSettings " + folder.File("ProjectSettings.json") +
                                       ": \"tags\" defines more than 1024 tags; the rest are ignored"});
    Paths::SetDataPath("");
}

// The settings are read while a scene is built: a folder or pipe in the file's place must be reported
// as the settings' own fault, without blocking or throwing out of the scene being built.
TEST(ProjectSettingsTest, ASettingsPathThatIsNoFileIsReportedAsSuch) {
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // it without checking would hang this test rather than fail it. The ASSERT inside the lambda
    // leaves only the lambda, not the test.
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"it is a folder, not a file", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"it is a pipe, not a file", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& [reason, make] : cases) {
        SCOPED_TRACE(reason);
        TemporaryFolder folder;
        const std::string file = folder.File("ProjectSettings.json");
        make(file);
        LogCapture log;
        Paths::SetDataPath(folder.Path().string());
        EXPECT_EQ(ProjectSettings::Tags(), std::vector<std::string>{"Untagged"});
        EXPECT_EQ(ProjectSettings::Layers()[0], "Default");
        // Tags and layers were both requested above, yet exactly one error is expected: the
        // failure is reported once, not per access.
        EXPECT_EQ(log.Count(LogLevel::Error, "ProjectSettings " + file + " cannot be read (" + reason + ")"), 1);
        Paths::SetDataPath("");
    }
}

}  // namespace
