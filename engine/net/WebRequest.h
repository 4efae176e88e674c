#pragma once
// An address-based request: GET of a local file ("file://") or of a web address ("http://",
// "https://"), or POST of a raw body with one header to a web address. It runs beside the frame
// loop, never blocking a frame, and completes on a later frame than the one that sent it.
// Routines co_await it like any AsyncOperation.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

/// Time limits of one web transfer (file reads have none: they finish within one frame).
struct WebRequestOptions {
    /// Seconds the whole transfer may take, connecting included; 0 means no limit.
    float timeoutSeconds = 30;
    /// Seconds allowed to reach the server; 0 means libcurl's own limit (300 s).
    float connectTimeoutSeconds = 10;
};

/// A request in flight or finished. Created and read on the main thread only, while an
/// Application runs; the running Application drives it from its WebRequests stage. If the
/// Application shuts down first, the request is aborted without completing (nothing it could call
/// back is left), and `error()` says so.
class WebRequest : public AsyncOperation {
public:
    /// Starts reading `url`. "file://" addresses (host empty or "localhost", percent escapes
    /// decoded) are read from disk on the next frame; "http://" and "https://" addresses are
    /// fetched with certificate checks and redirects followed; "jar:file://" addresses and any
    /// other scheme complete with an error. Throws std::logic_error when no Application runs.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {});

    /// Starts posting `body` unchanged to an "http://" or "https://" address with one request
    /// header `headerName: headerValue` (no header when both are empty). The body is sent as
    /// "application/octet-stream" unless the header sets Content-Type. A header name or value
    /// that could split the request (line breaks, colons or spaces in the name) completes with an
    /// error and sends nothing. Throws std::logic_error when no Application runs.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string headerName,
                                            std::string headerValue, WebRequestOptions options = {});

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& url() const { return url_; }
    /// Empty while running and after success; otherwise what went wrong: the status line of an
    /// HTTP error status ("HTTP/1.1 404 Not Found"), the transfer failure, or why a file or
    /// address could not be read.
    const std::string& error() const { return error_; }
    /// HTTP status of the final response; 0 for file addresses and when no response arrived.
    int32_t responseCode() const { return responseCode_; }
    /// The response body as received (kept for HTTP error statuses too); bytes held in a string.
    const std::string& text() const { return body_; }
    /// The same body as bytes.
    std::span<const uint8_t> data() const {
        return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
    }

private:
    enum class Method { Get, Post };
    struct Transfer;  // the libcurl side of a web transfer
    struct RequestQueue;
    /// The running Application's queue (made with its first request).
    static RequestQueue& Requests();

    WebRequest(Method method, std::string url, WebRequestOptions options);
    /// Queues the request with the running Application; it starts in the first later frame.
    static std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request);
    /// Starts a queued request; file reads and refused addresses finish here. True when a web
    /// transfer is now running.
    bool Start();
    void ReadFile(const std::string& path);
    bool StartTransfer();
    /// Collects the result of a finished web transfer, releases its libcurl state and returns
    /// the error text (empty on success).
    std::string EndTransfer(int resultCode);
    void Finish(std::string error);

    /// The Application's WebRequests stage: starts queued requests, advances web transfers and
    /// completes finished ones.
    static void Poll();

    Method method_;
    std::string url_;
    WebRequestOptions options_;
    std::string uploadBody_;
    std::string headerName_;
    std::string headerValue_;
    int64_t sentFrame_ = 0;
    std::string error_;
    int32_t responseCode_ = 0;
    std::string body_;
    std::unique_ptr<Transfer> transfer_;
};

}  // namespace engine
