// Scene files built through SceneManager: every root of the file, references between roots, a
// written tree's references read back, and files that are missing or unusable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/ObjectTreeReader.h"
#include "engine/assets/ObjectTreeWriter.h"
#include "engine/assets/SceneFiles.h"
#include "engine/assets/TestComponents.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

using namespace engine;

namespace {

// A std::string rather than a plain pointer, because the expected messages below are built from it
// with +.
const std::string fixtures = LAWNSHOT_SOURCE_DIR "/tests/engine/assets/fixtures";

class SceneFilesTest : public ::testing::Test {
protected:
    // The component types must be known before a scene that uses them is read, and Install makes
    // SceneManager load scenes from files. Some tests change the data path after Install and still
    // load from the new folder, so the path is looked up at load time.
    void SetUp() override {
        RegisterTestComponents();
        Paths::SetDataPath(fixtures);
        SceneFiles::Install();
    }
    void TearDown() override { Paths::SetDataPath(""); }
    Application app;
};

// Driver is the first root and refers to Board, the second. Its references can therefore only be
// filled in once the objects after it exist, and Awake has to wait for that too.
TEST_F(SceneFilesTest, ASceneFileIsLoadedThroughTheSceneManager) {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("Sample"));

    Scene& scene = SceneManager::GetActiveScene();
    EXPECT_EQ(scene.name(), "Sample");
    // Must be an ASSERT: the two lines that index the root list below rely on it.
    ASSERT_EQ(scene.rootCount(), 2);
    GameObject* driver = scene.GetRootGameObjects()[0];
    GameObject* board = scene.GetRootGameObjects()[1];
    EXPECT_EQ(driver->name(), "Driver");
    EXPECT_EQ(board->layer(), 12) << "layer names come from the data folder's project settings";
    EXPECT_EQ(board->tag(), "Player");
    EXPECT_EQ(board->transform().position(), Vector3(0, 0, -16));
    auto* probe = driver->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "driver");
    EXPECT_EQ(probe->target, board) << "a reference reaches another root of the scene";
    EXPECT_EQ(probe->marker, board->GetComponent<Marker>());
    // atAwake holds what the probe saw inside Awake, so this checks the moment and not just the
    // final state.
    EXPECT_EQ(probe->atAwake.marker, board->GetComponent<Marker>()) << "Awake ran after the whole scene was read";
    ASSERT_NE(probe->text, nullptr);
    EXPECT_EQ(probe->text->text(), "hello, lawn");
    GameObject& hidden = board->transform().Find("Hidden")->gameObject();
    EXPECT_FALSE(hidden.activeSelf());
    // The object is built with its components although it is inactive, but Awake is held back.
    EXPECT_EQ(hidden.GetComponent<Marker>()->awakeCalls, 0);
    EXPECT_TRUE(log.Lines().empty());
}

// Round trip from live objects to a tree, a file and live objects again. References have to come
// back pointing at the new copies, not at the objects they were written from.
TEST_F(SceneFilesTest, AWrittenTreesHandlesComeBackFromItsSceneFilePointingIntoTheLoadedScene) {
    GameObject* board = GameObject::Create("Board");
    GameObject* piece = GameObject::Create("Piece", &board->transform());
    piece->AddComponent<Marker>();
    // A second Marker on the same object, so that naming the object alone is not enough to
    // identify the component. The value 2 tells it from the first, which keeps 0.
    auto* second = piece->AddComponent<Marker>();
    second->value = 2;
    auto* probe = board->AddComponent<Probe>();
    probe->target = piece;
    probe->marker = second;
    // A reference to the probe's own object and an empty one. The null has to keep its place in
    // the list.
    probe->targets = {board, nullptr};
    const nlohmann::json tree = ObjectTreeWriter::Write(*board);
    // Probe was added last, so it is the last entry of the component list.
    const nlohmann::json& written = tree["components"].back();
    ASSERT_EQ(written["type"], "Probe");
    // A component reference is the id of its object plus a position among that object's components
    // of the type: the second Marker has index 1.
    EXPECT_EQ(written["marker"], (nlohmann::json{{"ref", tree["children"][0]["id"]}, {"index", 1}}));
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "Scenes");
    // The braces around tree make it the single element of the "objects" list. The stream is a
    // temporary, so the file is flushed and closed at the end of this statement, before LoadScene
    // reads it.
    std::ofstream(folder.File("Scenes/Written.json")) << nlohmann::json{{"name", "Written"}, {"objects", {tree}}};
    Paths::SetDataPath(folder.Path().string());
    // Notices the destruction of the old Board. The raw pointers from the first half of the test
    // dangle after the load and must not be used below it.
    const Ref<GameObject> original(board);

    ASSERT_TRUE(SceneManager::LoadScene("Written"));

    EXPECT_FALSE(original) << "the single load replaced the scene the tree was written from";
    // The search by name is unambiguous only because the old Board is gone by now.
    GameObject* loaded = GameObject::Find("Board");
    ASSERT_NE(loaded, nullptr);
    GameObject& loadedPiece = loaded->transform().Find("Piece")->gameObject();
    const auto* copy = loaded->GetComponent<Probe>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->target, &loadedPiece);
    EXPECT_EQ(copy->marker, loadedPiece.GetComponents<Marker>().at(1));
    EXPECT_EQ(copy->marker->value, 2);
    EXPECT_EQ(copy->targets, (std::vector<Ref<GameObject>>{loaded, nullptr}));
}

// The call itself builds nothing; the scene appears during a frame, and the operation reports done
// once that frame is over.
TEST_F(SceneFilesTest, AnAsyncLoadBuildsTheFileOnALaterFrame) {
    auto operation = SceneManager::LoadSceneAsync("Sample");
    EXPECT_EQ(GameObject::Find("Driver"), nullptr);
    app.Frame();
    EXPECT_TRUE(operation->isDone());
    EXPECT_NE(GameObject::Find("Driver"), nullptr);
}

TEST_F(SceneFilesTest, MissingOrUnusableFilesAreLoggedWithNameAndPath) {
    struct Case {
        const char* scene;
        std::string message;
    };
    // The first three cases get as far as a file path and name it. The last would lead to the
    // existing Sample.json, so it is turned down for the form of its name and not because the file
    // is missing.
    const Case cases[] = {
        {"Nowhere", "Scene file of 'Nowhere' is missing: " + fixtures + "/Scenes/Nowhere.json"},
        {"Broken", "Scene file of 'Broken' is not a JSON object: " + fixtures + "/Scenes/Broken.json"},
        {"NoObjects", "Scene file of 'NoObjects' has no \"objects\" list: " + fixtures + "/Scenes/NoObjects.json"},
        {"../Scenes/Sample", "Scene '../Scenes/Sample' has no scene file"},
    };
    // Something has to be loaded first, so that each failure can be shown to leave it in place.
    ASSERT_TRUE(SceneManager::LoadScene("Sample"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        LogCapture log;
        EXPECT_FALSE(SceneManager::LoadScene(c.scene));
        EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Sample") << "the loaded scene stays";
    }
}

// The name asked for wins over the one in the file. The difference is only a warning and the
// objects are still built.
TEST_F(SceneFilesTest, AScenesOwnNameThatDiffersIsReported) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "Scenes");
    std::ofstream(folder.File("Scenes/Other.json")) << R"({ "name": "Sample", "objects": [ { "name": "Only" } ] })";
    Paths::SetDataPath(folder.Path().string());
    LogCapture log;
    EXPECT_TRUE(SceneManager::LoadScene("Other"));
    EXPECT_NE(GameObject::Find("Only"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "gives the name \"Sample\"; it is loaded as 'Other'"), 1);
}

// A scene file swapped for a pipe or a link to a device must fail to load at once, naming the file.
TEST_F(SceneFilesTest, AScenePathThatIsNoFileFailsAtOnceWithTheReason) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "Scenes");
    // Opening a pipe for reading normally blocks until a writer appears, and /dev/zero has no end.
    // The kind of file must therefore be found out before the content is read, or this test would
    // hang.
    ASSERT_EQ(mkfifo(folder.File("Scenes/Pipe.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.File("Scenes/Zero.json"));
    std::filesystem::create_directory(folder.File("Scenes/Folder.json"));
    Paths::SetDataPath(folder.Path().string());
    const std::pair<const char*, const char*> cases[] = {
        {"Pipe", "it is a pipe, not a file"},
        {"Zero", "it is a device, not a file"},
        {"Folder", "it is a folder, not a file"},
    };
    // For Pipe the expected line reads: Scene file of 'Pipe' cannot be read (it is a pipe, not a
    // file), followed by the path of Scenes/Pipe.json.
    for (const auto& [scene, reason] : cases) {
        SCOPED_TRACE(scene);
        LogCapture log;
        EXPECT_FALSE(SceneManager::LoadScene(scene));
        EXPECT_EQ(log.Count(LogLevel::Error, "Scene file of '" + std::string(scene) + "' cannot be read (" + reason +
                                                 "): " + folder.File("Scenes/") + scene + ".json"),
                  1);
    }
}

/// `count` copies of `text`.
std::string Repeat(const std::string& text, int count) {
    std::string repeated;
    // A count of zero or less gives an empty string.
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
}

// A damaged scene file nesting thousands of levels, in its objects and in its name, loads what lies
// within the limits: nothing on the way (reader, warning, teardown) may recurse that deep.
TEST_F(SceneFilesTest, ASceneNestingThousandsOfLevelsLoadsItsUpperLevels) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.Path() / "Scenes");
    // Has to stay well above ObjectTreeReader::MaxDepth, or nothing would be cut off and the
    // checks below would fail.
    const int levels = 10000;
    // The text is valid JSON, only very deep. With two levels the objects part would open {
    // "name": "n", "children": [ twice and close with ] }] }, so the innermost object has an empty
    // child list. The name is a nest of empty arrays, which makes the warning about it deal with
    // deep data as well.
    std::ofstream(folder.File("Scenes/Deep.json"))
        << R"({ "name": )" << Repeat("[", levels) << Repeat("]", levels) << R"(, "objects": [ )"
        << Repeat(R"({ "name": "n", "children": [ )", levels) << Repeat("] }", levels) << " ] }";
    Paths::SetDataPath(folder.Path().string());
    LogCapture log;
    EXPECT_TRUE(SceneManager::LoadScene("Deep"));
    EXPECT_EQ(log.Count(LogLevel::Warning, "gives a name that is not a text; it is loaded as 'Deep'"), 1);
    // One error for the place where the tree is cut, not one for each level lost below it.
    EXPECT_EQ(log.Count(LogLevel::Error, "Object data in Scenes/Deep.json: the children of 'n/n/"), 1);
    const GameObject* root = GameObject::Find("n");
    ASSERT_NE(root, nullptr);
    // Starts at 1 for the root and adds one for each step down, so a root with two levels below it
    // gives 3. The result must equal the limit exactly: neither one level lost nor one too many.
    // The walk is a loop, as the depth is what is being tested.
    int built = 1;
    for (const Transform* at = &root->transform(); at->childCount() > 0; at = at->GetChild(0)) ++built;
    EXPECT_EQ(built, ObjectTreeReader::MaxDepth);
}

}  // namespace
