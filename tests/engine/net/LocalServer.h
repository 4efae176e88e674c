#pragma once
// A small HTTP server on 127.0.0.1 (a free port chosen by the system) for the web request tests,
// and the helpers that step frames until a request is done.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"

/// What the server saw of the latest request.
struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string body;
    httplib::Headers headers;
};

/// Routes:
/// - GET /hello: 200 "hello from the lawn";
/// - GET /missing: 404 "no such page";
/// - GET /moved: redirect to /hello; GET /to-file: redirect to a file:// address;
/// - GET /held: waits until Release() before answering "held answer" (a slow server);
/// - GET /huge: streams one byte more than a web response may hold;
/// - POST /echo: 201, echoes the body.
class LocalServer {
public:
    static constexpr size_t tooLargeBytes = (size_t{64} << 20) + 1;

    /// Serves the routes over `server` (plain HTTP by default; an httplib::SSLServer with
    /// `scheme` "https" for TLS).
    explicit LocalServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                         std::string scheme = "http")
        : server_(std::move(server)), scheme_(std::move(scheme)) {
        server_->set_keep_alive_timeout(1);
        server_->Get("/hello", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.set_content("hello from the lawn", "text/plain");
        });
        server_->Get("/missing", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        server_->Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("/hello");
        });
        server_->Get("/to-file", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        server_->Get("/held", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            heldEntered_ = true;
            std::unique_lock lock(mutex_);
            // The guard only keeps a failing test from hanging the server's shutdown.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return isReleased_; });
            response.set_content("held answer", "text/plain");
        });
        server_->Get("/huge", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(tooLargeBytes, "application/octet-stream",
                                          [](size_t, size_t length, httplib::DataSink& sink) {
                                              static const std::string block(65536, 'g');
                                              sink.write(block.data(), std::min(length, block.size()));
                                              return true;
                                          });
        });
        server_->Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
            Record(request);
            response.status = 201;
            response.set_content(request.body, "application/octet-stream");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() before the accept loop has begun would be lost and the loop would never end.
        while (port_ > 0 && !server_->is_running()) std::this_thread::yield();
    }

    ~LocalServer() {
        Release();
        server_->stop();
        thread_.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string Url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    bool Bound() const { return port_ > 0; }

    /// Lets /held answer.
    void Release() {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
        released_.notify_all();
    }
    /// Whether a /held request has reached the server.
    bool HeldEntered() const { return heldEntered_; }

    int RequestCount() const { return requestCount_; }
    ReceivedRequest Last() const {
        std::lock_guard lock(mutex_);
        return last_;
    }

private:
    void Record(const httplib::Request& request) {
        std::lock_guard lock(mutex_);
        last_ = {request.method, request.path, request.body, request.headers};
        ++requestCount_;
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool isReleased_ = false;
    std::atomic<bool> heldEntered_ = false;
    std::atomic<int> requestCount_ = 0;
    ReceivedRequest last_;
};

/// A port on 127.0.0.1 that nothing listens on: bound once by the system, then closed.
inline int ClosedPort() {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(socket);
    return ntohs(address.sin_port);
}

/// Steps frames until `condition` holds (web transfers take real time, so frames are spaced by a
/// millisecond). False when it still fails after a generous guard time.
inline bool RunFramesUntil(engine::Application& app, const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        app.Frame();
        if (!condition()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Steps frames until the request is done; a request that never finishes fails the test.
inline void RunFramesUntilDone(engine::Application& app, const engine::WebRequest& request) {
    EXPECT_TRUE(RunFramesUntil(app, [&] { return request.isDone(); })) << request.url() << " did not finish";
}
