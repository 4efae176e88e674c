/*
 * Runs WebRequest against a real HTTP server on this machine. The server answers on its own thread
 * while the test thread steps app.Frame() until the request reports completion, so results are
 * compared after RunFramesUntilDone or a similar wait. The tests cover status and error texts, the
 * headers and body of a post, size and time limits, and what becomes of pending requests when the
 * Application is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/net/LocalServer.h"
#include "engine/net/WebRequest.h"

namespace {

using engine::Application;
using engine::WebRequest;

// Members are destroyed in reverse order, so the Application goes first and drops its pending
// requests while the server still exists.
class HttpRequestTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with a server
    // that has no port.
    void SetUp() override { ASSERT_TRUE(server.Bound()); }

    LocalServer server;
    Application app;
};

TEST_F(HttpRequestTest, GetAnswersWithTheBodyOrAnErrorTextAndTheStatus) {
    struct Case {
        std::string url;
        int32_t responseCode;
        std::string error;  // a fragment of the error text; empty for success
        std::string body;
    };
    // Nothing listens on this port any more, so the connection is refused at once instead of
    // running into a time limit.
    const std::string refused = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/hello";
    // An error and a body do not exclude each other: the 404 case keeps the page it was sent. The
    // followed redirect reports the final 200, the refused one keeps its own 302, and a request
    // that never got an answer reports 0.
    const Case cases[] = {
        {server.Url("/hello"), 200, "", "hello from the lawn"},
        {server.Url("/missing"), 404, "HTTP/1.1 404 Not Found", "no such page"},
        {server.Url("/moved"), 200, "", "hello from the lawn"},
        // A server must not be able to turn a web request into a local file read.
        {server.Url("/to-file"), 302, "Protocol \"file\" not supported", ""},
        {refused, 0, "Couldn't connect to server", ""},
        {"http://127.0.0.1:notaport/", 0, "URL using bad/illegal format", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        EXPECT_FALSE(request->isDone());
        RunFramesUntilDone(app, *request);
        EXPECT_EQ(request->responseCode(), c.responseCode);
        if (c.error.empty()) {
            EXPECT_EQ(request->error(), "");
        } else {
            EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
        }
        EXPECT_EQ(request->text(), c.body);
    }
}

TEST_F(HttpRequestTest, AWebRequestNeverCompletesInTheFrameThatSentIt) {
    // Several requests, each sent and then checked at the end of the same frame.
    for (int i = 0; i < 5; ++i) {
        auto request = WebRequest::Get(server.Url("/hello"));
        const int64_t sentFrame = engine::Time::frameCount();
        // A callback that never ran leaves 0 here, which cannot exceed sentFrame, so that case
        // fails as well.
        int64_t completedFrame = 0;
        request->OnCompleted([&](engine::AsyncOperation&) { completedFrame = engine::Time::frameCount(); });
        RunFramesUntilDone(app, *request);
        EXPECT_GT(completedFrame, sentFrame);
        EXPECT_EQ(request->text(), "hello from the lawn");
    }
}

TEST_F(HttpRequestTest, PostSendsTheRawBodyWithOneHeader) {
    // The length 26 counts the 25 written characters plus the literal's terminating NUL. The body
    // thus holds two NULs and a 0xff byte, which arrive intact only if it is sent by length.
    const std::string body = std::string("{\"appid\":\"x\",\"data\":\"\0\xff\"}", 26);
    struct Case {
        std::string headerName;
        std::string headerValue;
        std::string expectedContentType;
    };
    // The octet-stream type is a default that a caller's own Content-Type replaces, whatever its
    // letter case. An empty name together with an empty value means that no extra header is sent.
    const Case cases[] = {
        {"X-Token", "secret-1", "application/octet-stream"},
        {"Content-Type", "application/json", "application/json"},
        {"content-type", "text/plain", "text/plain"},
        {"", "", "application/octet-stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headerName + ": " + c.headerValue);
        auto request = WebRequest::Post(server.Url("/echo"), body, c.headerName, c.headerValue);
        RunFramesUntilDone(app, *request);
        EXPECT_EQ(request->error(), "");
        EXPECT_EQ(request->responseCode(), 201);
        EXPECT_EQ(request->text(), body);
        // The handler records a request before it answers, so once the answer has arrived this
        // copy describes the request just made.
        ReceivedRequest received = server.Last();
        EXPECT_EQ(received.method, "POST");
        EXPECT_EQ(received.body, body);
        // Header names compare without regard to case in httplib, so a default sent beside the
        // caller's "content-type" would be counted as 2.
        EXPECT_EQ(received.headers.count("Content-Type"), 1u);
        auto contentType = received.headers.find("Content-Type");
        ASSERT_NE(contentType, received.headers.end());
        EXPECT_EQ(contentType->second, c.expectedContentType);
        if (!c.headerName.empty()) {
            auto header = received.headers.find(c.headerName);
            ASSERT_NE(header, received.headers.end());
            EXPECT_EQ(header->second, c.headerValue);
        }
    }
}

TEST_F(HttpRequestTest, AHeaderThatCouldSplitTheRequestIsRefusedAndNothingIsSent) {
    struct Case {
        std::string name;
        std::string value;
    };
    // Line breaks could start a header of their own, and a NUL, a space or a colon would corrupt
    // the line. The last case differs from the empty pair accepted for a plain post: here a value
    // has no name to go with.
    const Case cases[] = {
        {"X-Token", "a\r\nX-Injected: 1"},
        {"X-Token", std::string("a\0b", 3)},
        {"X-Token\r\nX-Injected", "1"},
        {"X Token", "1"},
        {"X-Token:", "1"},
        {"", "value without a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = WebRequest::Post(server.Url("/echo"), "body", c.name, c.value);
        // One frame is enough, without the waiting helper, because a refusal involves no transfer.
        app.Frame();
        ASSERT_TRUE(request->isDone());
        // The message names the header but leaves out its value, so a bad value for X-Token gives
        // "Invalid request header: X-Token".
        EXPECT_EQ(request->error(), "Invalid request header: " + c.name);
    }
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(HttpRequestTest, FramesKeepRunningWhileTheServerIsSlow) {
    auto request = WebRequest::Get(server.Url("/held"));
    // Also stops when the request ends early, so that a failed connection is reported by the next
    // check instead of after the 20 second guard.
    ASSERT_TRUE(RunFramesUntil(app, [&] { return server.HeldEntered() || request->isDone(); }));
    ASSERT_FALSE(request->isDone()) << request->error();
    // The server now holds the answer back until released: every frame must return without it.
    const int64_t before = engine::Time::frameCount();
    // A frame that waited for the transfer would hang here, since nothing releases the answer
    // until this loop is over.
    for (int i = 0; i < 50; ++i) app.Frame();
    EXPECT_EQ(engine::Time::frameCount(), before + 50);
    EXPECT_FALSE(request->isDone());
    server.Release();
    RunFramesUntilDone(app, *request);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->text(), "held answer");
}

TEST_F(HttpRequestTest, ATransferThatOutlastsItsTimeLimitEndsWithAnError) {
    // The connect limit is far longer than the 0.2 seconds for the whole transfer, so the latter
    // is what ends the request. The test never releases the answer; the server's destructor does.
    auto request = WebRequest::Get(server.Url("/held"), {.timeoutSeconds = 0.2f, .connectTimeoutSeconds = 5});
    RunFramesUntilDone(app, *request);
    EXPECT_NE(request->error().find("Timeout was reached"), std::string::npos) << request->error();
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpRequestTest, AResponseLargerThanTheLimitIsRefused) {
    // The route offers 67108865 bytes, one more than the limit, which pins the exact boundary. No
    // part of the body may show up in text().
    auto request = WebRequest::Get(server.Url("/huge"));
    RunFramesUntilDone(app, *request);
    EXPECT_EQ(request->error(), "Response of " + server.Url("/huge") + " is larger than 67108864 bytes");
    EXPECT_EQ(request->text(), "");
}

TEST(HttpRequestShutdownTest, ShuttingDownAbortsPendingRequestsWithoutCallingBack) {
    LocalServer server;
    ASSERT_TRUE(server.Bound());
    std::shared_ptr<WebRequest> held;
    std::shared_ptr<WebRequest> queued;
    bool calledBack = false;
    {
        // The inner scope ends the Application while the server and both shared pointers live on,
        // so the requests can still be inspected afterwards.
        Application app;
        held = WebRequest::Get(server.Url("/held"));
        held->OnCompleted([&](engine::AsyncOperation&) { calledBack = true; });
        ASSERT_TRUE(RunFramesUntil(app, [&] { return server.HeldEntered(); }));
        // No frame runs after this call, so shutdown meets one request that is waiting for its
        // answer and one that was only just sent.
        queued = WebRequest::Get(server.Url("/hello"));
        queued->OnCompleted([&](engine::AsyncOperation&) { calledBack = true; });
    }
    EXPECT_FALSE(calledBack);
    for (const auto& request : {held, queued}) {
        // An aborted request never counts as done, so code that polls isDone() alone would wait
        // forever; the error text is what tells.
        EXPECT_FALSE(request->isDone());
        EXPECT_EQ(request->error(), "Request aborted: the application shut down");
    }
    server.Release();

    // The next application drives its own requests.
    Application next;
    auto request = WebRequest::Get(server.Url("/hello"));
    RunFramesUntilDone(next, *request);
    EXPECT_EQ(request->text(), "hello from the lawn");
}

}  // namespace
