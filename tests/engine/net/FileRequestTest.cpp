#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

using engine::Application;
using engine::WebRequest;

class FileRequestTest : public ::testing::Test {
protected:
    /// Writes `content` to `name` inside a folder whose name needs escaping in an address.
    std::string WriteFile(const std::string& name, const std::string& content) {
        // An existing folder is accepted here, so one test can write several files through this
        // helper.
        std::filesystem::create_directories(folder.Path() / "my dir 100%");
        std::string path = folder.File("my dir 100%/" + name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    Application app;
    TemporaryFolder folder;
};

/// Replaces the characters of a path that an address must escape.
std::string Escaped(const std::string& path) {
    // Handles the two characters that WriteFile's folder name brings in: "my dir 100%" becomes
    // "my%20dir%20100%25". A raw '%' has to be escaped too, or a decoder could take it for the
    // start of an escape.
    std::string escaped;
    for (char c : path) {
        if (c == ' ') {
            escaped += "%20";
        } else if (c == '%') {
            escaped += "%25";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

TEST_F(FileRequestTest, EveryFormOfAFileAddressReadsTheWholeFileOnTheNextFrame) {
    // The length 14 counts the 13 written characters plus the literal's own terminating NUL. With
    // two NULs and a 0xff byte inside, a reader that stops at a NUL or converts text would fail,
    // and the 200000 further bytes catch a read that ends early.
    const std::string content = std::string("table\0bytes\xff\x01", 14) + std::string(200000, 'x');
    const std::string path = WriteFile("LevelConfig.bytes", content);
    const std::string urls[] = {
        "file://" + path,            // a data path joined after "file://", unescaped
        "file:///" + path,           // a persistent path joined after "file:///" (four slashes)
        "file://localhost" + path,   // an explicit local host
        "FILE://" + Escaped(path),   // a proper address: upper-case scheme, escapes decoded
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        auto request = WebRequest::Get(url);
        EXPECT_FALSE(request->isDone()) << "never completes within the sending call";
        app.Frame();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->error(), "");
        EXPECT_EQ(request->text(), content);
        EXPECT_EQ(request->data().size(), content.size());
        // A file read has no HTTP status, so the code stays 0 even on success.
        EXPECT_EQ(request->responseCode(), 0);
        EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    }
}

TEST_F(FileRequestTest, UnreadableAddressesCompleteWithAnErrorTextOnTheNextFrame) {
    const std::string existing = WriteFile("present.bytes", "present");
    const std::string missing = folder.File("absent.bytes");
    // A file one byte over the limit that takes no room on disk, and a link to an endless device.
    const std::string huge = WriteFile("huge.bytes", "");
    std::filesystem::resize_file(huge, (size_t{64} << 20) + 1);
    const std::string zero = folder.File("zero.bytes");
    // The link itself is small, but following it leads to a device whose data never ends, so the
    // refusal has to come from the kind of file and not from its size.
    std::filesystem::create_symlink("/dev/zero", zero);
    struct Case {
        std::string url;
        std::string expectedError;
    };
    // Two styles of error text are pinned: once an address yields a usable path, the message names
    // that path; when the address itself is refused (foreign host, no file, NUL, jar:, other
    // schemes), it repeats the address. The "%00" case would otherwise be cut at the NUL and open
    // present.bytes.
    const Case cases[] = {
        {"file://" + missing, "Cannot read " + missing + ": No such file or directory"},
        {"file://" + folder.Path().string(), "Cannot read " + folder.Path().string() + ": not a regular file"},
        {"file://" + huge, "Cannot read " + huge + ": it is larger than 64 MiB"},
        {"file://" + zero, "Cannot read " + zero + ": not a regular file"},
        {"file://" + existing + "/inside", "Cannot read " + existing + "/inside: Not a directory"},
        {"file://lawn-server" + existing, "Cannot read file://lawn-server" + existing + ": it names another host"},
        {"file://", "Cannot read file://: it names no file"},
        {"file://" + existing + "%00.txt", "Cannot read file://" + existing + "%00.txt: the path holds a NUL character"},
        {"jar:file://" + existing + "!/assets/Config/LevelConfig.bytes",
         "Cannot read jar:file://" + existing +
             "!/assets/Config/LevelConfig.bytes: jar:file:// addresses point into an Android package, which this "
             "platform does not have"},
        {"ftp://example.org/table.bytes", "Unsupported address: ftp://example.org/table.bytes"},
        {existing, "Unsupported address: " + existing},
        {"", "Unsupported address: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        EXPECT_FALSE(request->isDone());
        // Even an address that can be refused at a glance shows no error before the next frame, so
        // callers handle one order of events.
        EXPECT_EQ(request->error(), "");
        app.Frame();
        ASSERT_TRUE(request->isDone());
        EXPECT_EQ(request->error(), c.expectedError);
        EXPECT_EQ(request->text(), "");
    }
}

TEST_F(FileRequestTest, AFileAddressCannotBePostedTo) {
    const std::string path = WriteFile("target.bytes", "unchanged");
    auto request = WebRequest::Post("file://" + path, "overwritten?", "X-Token", "1");
    app.Frame();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Cannot post to file://" + path + ": file:// addresses can only be read");
    // Reads the file back, since the error text alone would not prove that its content was left
    // alone.
    std::ifstream in(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "unchanged");
}

// A stage that runs ahead of the request driver in the same step, registered before the first
// request: a request it sends must still wait for the next step.
TEST_F(FileRequestTest, ARequestSentInsideAFrameCompletesOnALaterFrame) {
    const std::string path = WriteFile("table.bytes", "rows");
    std::shared_ptr<WebRequest> fromHook;
    int64_t completedFrame = 0;
    // The hook holds references to locals of this test, while app belongs to the fixture and
    // outlives them, so frames may run only inside this body.
    app.RegisterStage(engine::FrameStage::Input, [&] {
        // Frame 1 completes the first request, frame 2 sends from the hook, and frame 3 must be
        // the one that completes it.
        if (engine::Time::frameCount() != 2) return;
        fromHook = WebRequest::Get("file://" + path);
        fromHook->OnCompleted([&](engine::AsyncOperation&) { completedFrame = engine::Time::frameCount(); });
    });
    auto first = WebRequest::Get("file://" + path);  // installs the driver after the hook above
    app.Frame();
    EXPECT_TRUE(first->isDone());
    app.Frame();
    ASSERT_NE(fromHook, nullptr);
    EXPECT_FALSE(fromHook->isDone()) << "sent and completed in frame 2";
    app.Frame();
    EXPECT_TRUE(fromHook->isDone());
    EXPECT_EQ(completedFrame, 3);
    EXPECT_EQ(fromHook->text(), "rows");
}

/// Reads a file in a routine, as the table loader does.
class TableReader : public engine::Behaviour {
public:
    std::string url;
    std::string text;
    std::string error;
    // Stays 0 until the routine gets past its co_await, which lets a test tell a waiting routine
    // from a finished one.
    int64_t resumedFrame = 0;

    // The address is taken by value because a coroutine keeps its own copy of such parameters,
    // while a reference could dangle once the routine is suspended.
    engine::Routine Read(std::string address) {
        auto request = WebRequest::Get(std::move(address));
        co_await request;
        text = request->text();
        error = request->error();
        resumedFrame = engine::Time::frameCount();
    }
    void Start() override { StartCoroutine(Read(url)); }
};

TEST_F(FileRequestTest, ARoutineResumesWithTheResultOnALaterFrame) {
    const std::string path = WriteFile("table.bytes", "routine rows");
    struct Case {
        std::string url;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"file://" + path, "routine rows", ""},
        {"file://" + path + ".gone", "", "Cannot read " + path + ".gone: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto* reader = engine::GameObject::Create("Loader")->AddComponent<TableReader>();
        // Has to be set before the next frame, in which Start reads it.
        reader->url = c.url;
        app.Frame();  // Start sends the request
        const int64_t sentFrame = engine::Time::frameCount();
        EXPECT_EQ(reader->resumedFrame, 0);
        app.Frame();
        // Exactly one frame later: the first case sends in frame 1 and resumes in frame 2, the
        // second sends in frame 3 and resumes in frame 4.
        EXPECT_EQ(reader->resumedFrame, sentFrame + 1);
        EXPECT_EQ(reader->text, c.text);
        EXPECT_EQ(reader->error, c.error);
    }
}

// A missing Application is reported by an exception from the call itself, unlike a bad address,
// which gives a request that later completes with an error.
TEST(FileRequestWithoutApplicationTest, ARequestNeedsARunningApplication) {
    EXPECT_THROW(WebRequest::Get("file:///etc/hostname"), std::logic_error);
    EXPECT_THROW(WebRequest::Post("http://127.0.0.1/", "", "", ""), std::logic_error);
}

}  // namespace
