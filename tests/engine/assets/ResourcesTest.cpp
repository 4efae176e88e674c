// The resource store: loads by path without extension, caching, later-frame async loads, whole
// folders, loaders of other modules, and refusal of paths that lead outside the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// LAWNSHOT_SOURCE_DIR has to be a string literal, because the compiler joins it with the literal
// beside it.
const char* const fixtures = LAWNSHOT_SOURCE_DIR "/tests/engine/assets/fixtures";

// An asset type with no loader until its test registers one, so both the unregistered and the
// registered case can be shown.
struct Greeting {
    std::string words;
};

// The application is a member, so it exists before SetUp and outlives TearDown. The data path is
// static and not tied to the application; TearDown clears it so that the next test does not
// inherit the fixtures folder.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::SetDataPath(fixtures); }
    void TearDown() override { Paths::SetDataPath(""); }
    Application app;
};

// The requested type, not the path, decides which files can match. The raw file begins with a zero
// byte, so its size of 4 also shows that the content is not cut off as a C string would be.
TEST_F(ResourcesTest, LoadsTextsAndPrefabsByPathWithoutExtension) {
    std::shared_ptr<TextAsset> hello = Resources::Load<TextAsset>("Texts/hello");
    std::shared_ptr<TextAsset> raw = Resources::Load<TextAsset>("Texts/raw");
    std::shared_ptr<Prefab> crate = Resources::Load<Prefab>("Prefabs/Crate");

    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text(), "hello, lawn");
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(raw->bytes().size(), 4u);
    EXPECT_EQ(raw->bytes()[0], std::byte{0x00});
    EXPECT_EQ(raw->bytes()[3], std::byte{0xff});
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->tree()["name"], "Crate");
    // Two different names for one asset: source() keeps the extension, for messages about the
    // file, while PathOf() gives the path that Load accepts.
    EXPECT_EQ(crate->source(), "Prefabs/Crate.json");
    EXPECT_EQ(*Resources::PathOf(crate.get()), "Prefabs/Crate");
}

// Pointer equality is the point here, not equal text. "Texts/./hello" has to be reduced to
// "Texts/hello" before the cache is searched, or the same file would be held twice.
TEST_F(ResourcesTest, ALoadedAssetIsCachedAndShared) {
    std::shared_ptr<TextAsset> first = Resources::Load<TextAsset>("Texts/hello");
    std::shared_ptr<TextAsset> second = Resources::Load<TextAsset>("Texts/./hello");
    EXPECT_EQ(first, second);
    EXPECT_NE(Resources::Load<TextAsset>("Prefabs/Crate"), nullptr) << "a .json file is also a text";
}

// A missing asset is an ordinary answer, so the caller gets null and the log stays empty. The
// capture has to exist before the first load, otherwise a line written by it would go unnoticed.
TEST_F(ResourcesTest, NothingAtThePathYieldsNullWithoutALogLine) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/missing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello.txt"), nullptr) << "paths carry no extension";
    EXPECT_EQ(Resources::Load<TextAsset>(""), nullptr);
    EXPECT_EQ(Resources::Load<Prefab>("Texts/hello"), nullptr) << "a .txt file is no prefab";
    EXPECT_TRUE(log.Lines().empty());
}

// The counterpart of the silent null for a missing path: the file exists but cannot be used, so
// exactly one error names it, extension included.
TEST_F(ResourcesTest, AFileThatItsLoaderRejectsYieldsNullWithTheLoadersLine) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/Broken"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Prefab Prefabs/Broken.json is not a JSON object"), 1);
}

// The same path is loaded before and after registration. The second load can only succeed if the
// first failure left no cached null behind.
TEST_F(ResourcesTest, OtherModulesRegisterLoadersForTheirAssetTypes) {
    LogCapture log;
    EXPECT_EQ(Resources::Load<Greeting>("Custom/hi"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "no loader is registered for Greeting assets; 'Custom/hi' cannot be loaded"),
              1);

    // The extension is given with its dot. The loader receives the file's bytes and its path
    // inside the store with the extension, so "hi there" from Custom/hi.greet becomes "hi there
    // from Custom/hi.greet".
    Resources::RegisterLoader<Greeting>({".greet"}, [](const ResourceFile& file) {
        return std::make_shared<Greeting>(Greeting{file.bytes + " from " + file.path});
    });

    std::shared_ptr<Greeting> greeting = Resources::Load<Greeting>("Custom/hi");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(greeting->words, "hi there from Custom/hi.greet");
}

TEST_F(ResourcesTest, LoadAllReturnsEveryAssetOfTheTypeInTheFolderInPathOrder) {
    std::vector<std::shared_ptr<TextAsset>> texts = Resources::LoadAll<TextAsset>("Texts");
    std::vector<std::string> contents;
    for (const auto& text : texts) contents.push_back(text->text());
    // The order follows the paths, not the contents: the JSON text comes before "hello, lawn"
    // although '{' sorts after 'h'. The last string needs its explicit length of 4, since a plain
    // literal starting with \x00 would become an empty string.
    EXPECT_EQ(contents, (std::vector<std::string>{"deeper", "{\"key\": 1}\n", "hello, lawn",
                                                  std::string("\x00\x01\xfe\xff", 4)}));

    LogCapture log;
    std::vector<std::shared_ptr<Prefab>> prefabs = Resources::LoadAll<Prefab>("Prefabs");
    ASSERT_EQ(prefabs.size(), 3u) << "the broken prefab is left out";
    EXPECT_EQ(prefabs[0]->source(), "Prefabs/Crate.json");
    EXPECT_EQ(prefabs[1]->source(), "Prefabs/Faulty.json");
    EXPECT_EQ(prefabs[2]->source(), "Prefabs/Yard.json");
    // Counted before the load of the whole store below, which reaches Prefabs/Broken.json again.
    EXPECT_EQ(log.Count(LogLevel::Error, "Prefab Prefabs/Broken.json"), 1);
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nothing/here").empty());
    EXPECT_EQ(Resources::LoadAll<Prefab>("").size(), 4u)
        << "the whole store: the three prefabs and the object in Texts/config.json";
}

/// Records what a request looked like from the frame it was made in.
class Requester : public Behaviour {
public:
    std::shared_ptr<ResourceRequest> request;
    int64_t requestFrame = 0;
    // Starts as true so that the test's expectation of false can only be met if LateUpdate really
    // looked at the request.
    bool doneInRequestFrame = true;
    int64_t resumedFrame = 0;
    std::shared_ptr<TextAsset> resumedWith;

    // Makes the request once, on the first update, and starts the waiting coroutine in that same
    // frame. Later updates find `request` set and do nothing, so requestFrame keeps the number of
    // the first frame.
    void Update() override {
        if (!request) {
            request = Resources::LoadAsync<TextAsset>("Texts/hello");
            requestFrame = Time::frameCount();
            StartCoroutine(Wait(request));
        }
    }
    // Runs after Update within a frame, so it sees the request at a later point of the frame that
    // made it. The frame check keeps the next frame, when the load is done, from overwriting the
    // answer.
    void LateUpdate() override {
        if (Time::frameCount() == requestFrame) doneInRequestFrame = request->isDone();
    }

private:
    // The request is taken by value: a coroutine keeps its parameters in its own frame, so the
    // shared pointer stays valid while the coroutine is suspended. A reference could outlive what
    // it refers to.
    Routine Wait(std::shared_ptr<ResourceRequest> pending) {
        co_await pending;
        resumedFrame = Time::frameCount();
        resumedWith = pending->asset<TextAsset>();
    }
};

// If the first frame has number n, Update makes the request in n, LateUpdate still finds it
// pending in n, and the coroutine resumes in n + 1 with the asset already in place.
TEST_F(ResourcesTest, AnAsyncLoadIsDoneOnTheNextFrameNeverTheFrameOfTheRequest) {
    auto* requester = GameObject::Create("Requester")->AddComponent<Requester>();
    app.Frame();
    ASSERT_NE(requester->request, nullptr);
    EXPECT_FALSE(requester->doneInRequestFrame);
    EXPECT_FALSE(requester->request->isDone());
    // Before completion asset() answers null, the same answer as for a missing asset, so only
    // isDone() tells the two apart.
    EXPECT_EQ(requester->request->asset<TextAsset>(), nullptr);

    app.Frame();
    ASSERT_TRUE(requester->request->isDone());
    EXPECT_EQ(requester->request->progress(), 1.0f);
    EXPECT_EQ(requester->request->asset<TextAsset>()->text(), "hello, lawn");
    // The request remembers the type it was made for; asking for another one gives null instead of
    // a wrongly typed pointer.
    EXPECT_EQ(requester->request->asset<Prefab>(), nullptr) << "asked for another type";
    EXPECT_EQ(requester->resumedFrame, requester->requestFrame + 1);
    EXPECT_EQ(requester->resumedWith, requester->request->asset<TextAsset>());
}

// A request made from the Input stage leaves the rest of the frame in which it could be completed
// too soon. It must still wait for the next frame, however early it was made.
TEST_F(ResourcesTest, AnAsyncLoadRequestedEarlyInAFrameStillWaitsForTheNext) {
    std::shared_ptr<ResourceRequest> early;
    // The stage captures `early` by reference and app outlives this local, so no frame may run
    // after the test body ends. The check for null keeps the second frame from replacing the
    // request under test.
    app.RegisterStage(FrameStage::Input, [&] {
        if (!early) early = Resources::LoadAsync<TextAsset>("Texts/missing");
    });
    bool doneAfterRequestFrame = true;
    app.Frame();
    doneAfterRequestFrame = early->isDone();
    app.Frame();
    EXPECT_FALSE(doneAfterRequestFrame);
    EXPECT_TRUE(early->isDone());
    EXPECT_EQ(early->asset<TextAsset>(), nullptr) << "a missing asset completes with null";
}

// A plain TEST without the fixture, because the fixture would hold an application of its own and
// this test has to decide when one begins and ends.
TEST(ResourcesLifetimeTest, TheCacheAndPendingLoadsEndWithTheApplication) {
    Paths::SetDataPath(fixtures);
    // A weak pointer watches the asset without keeping it alive, so its expiry shows that the
    // store let go.
    std::weak_ptr<TextAsset> cached;
    std::shared_ptr<ResourceRequest> unfinished;
    {
        Application first;
        // The shared pointer returned here is gone at the end of the statement. From then on the
        // weak pointer stays valid only through owners inside the engine.
        cached = Resources::Load<TextAsset>("Texts/hello");
        unfinished = Resources::LoadAsync<TextAsset>("Texts/hello");
        EXPECT_FALSE(cached.expired()) << "the cache keeps it while the application runs";
    }
    EXPECT_TRUE(cached.expired());
    // The test still owns the request, so it can be examined after its application is gone. It
    // stays pending and is not marked done with a null asset.
    EXPECT_FALSE(unfinished->isDone());

    Application second;  // the store ties itself to the new application
    auto request = Resources::LoadAsync<TextAsset>("Texts/hello");
    // One frame is enough for the new request. The old one must not be picked up along with it,
    // although both ask for the same path.
    second.Frame();
    EXPECT_TRUE(request->isDone());
    EXPECT_FALSE(unfinished->isDone()) << "a request of an ended application never completes";
    Paths::SetDataPath("");
}

/// A resource folder with files and links that lead out of it.
class ResourcesRefusalTest : public ::testing::Test {
protected:
    // The store is the Resources folder under the data path, so secret.txt and Outside are its
    // neighbours. They really exist: a load that got out would find something and not merely fail
    // as missing.
    void SetUp() override {
        const fs::path root = folder.Path();
        fs::create_directories(root / "Resources/Inside");
        fs::create_directories(root / "Outside");
        std::ofstream(root / "secret.txt") << "secret";
        std::ofstream(root / "Outside/file.txt") << "outside";
        std::ofstream(root / "Resources/Inside/kept.txt") << "kept";
        // Three kinds of link: a file link leading out, a folder link leading out and a file link
        // that stays inside. The first two must be refused and the third followed, so refusing
        // every link would be wrong too.
        fs::create_symlink(root / "secret.txt", root / "Resources/escape.txt");
        fs::create_symlink(root / "Outside", root / "Resources/OutsideLink");
        fs::create_symlink(root / "Resources/Inside/kept.txt", root / "Resources/alias.txt");
        Paths::SetDataPath(root.string());
    }
    void TearDown() override { Paths::SetDataPath(""); }
    // Declared before app and therefore destroyed after it, so the application ends while its
    // folder object still exists.
    TemporaryFolder folder;
    Application app;
};

TEST_F(ResourcesRefusalTest, PathsLeadingOutOfTheStoreAreRefusedWithTheirPath) {
    // Without the extension, as the store expects its paths, so this names the real secret.txt
    // beside the store.
    const std::string absolute = folder.File("secret");
    // The cases cover absolute paths, plain parent steps, parent steps hidden behind a folder, and
    // links. In "Inside/../../secret" the first ".." returns to the store's root and the second
    // leaves it; "a/../../secret" does the same through a folder that does not exist. "escape" and
    // "OutsideLink/file" look harmless as text and give themselves away only when the link is
    // resolved.
    const std::string cases[] = {absolute,    "/etc/passwd",         "..",
                                 "../secret", "Inside/../../secret", "a/../../secret",
                                 "escape",    "OutsideLink/file"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // A new capture for each path, so the count of 1 below belongs to this path alone.
        LogCapture log;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "Resources: refused '" + path + "': it lies outside the resource folder"),
                  1);
    }
}

// A refused request still completes, with null, so a coroutine waiting for it is not left hanging.
// The refusal is logged once although two frames run.
TEST_F(ResourcesRefusalTest, AsyncLoadsAndFoldersAreRefusedAlike) {
    LogCapture log;
    auto request = Resources::LoadAsync<TextAsset>("../secret");
    app.Frame();
    app.Frame();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->asset<TextAsset>(), nullptr);
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("..").empty());
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("OutsideLink").empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "Resources: refused '../secret'"), 1);
    // The closing quote is part of the searched text, which keeps the line about '../secret' from
    // being counted here as well.
    EXPECT_EQ(log.Count(LogLevel::Error, "Resources: refused '..'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Resources: refused 'OutsideLink'"), 1);
}

// What counts is where a path ends up, not whether it contains links or dots. One refused entry
// does not spoil a folder load: the remaining assets are still returned.
TEST_F(ResourcesRefusalTest, LinksAndDotsThatStayInsideAreFollowed) {
    LogCapture log;
    std::vector<std::shared_ptr<TextAsset>> all = Resources::LoadAll<TextAsset>("");
    EXPECT_EQ(Resources::Load<TextAsset>("alias")->text(), "kept");
    EXPECT_EQ(Resources::Load<TextAsset>("Inside/../Inside/kept")->text(), "kept");
    // The store holds alias.txt, escape.txt (refused) and Inside/kept.txt; OutsideLink is not entered.
    ASSERT_EQ(all.size(), 2u);
    // Found by walking the folder, so the message carries the file name with its extension; a
    // direct load of "escape" is refused under the path as the caller wrote it.
    EXPECT_EQ(log.Count(LogLevel::Error, "Resources: refused 'escape.txt'"), 1);
}

}  // namespace
