#include "engine/net/WebRequest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/HexDigits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/internal/Libcurl.h"

namespace engine {
namespace {

// A web response, and a file read by address, is untrusted input: neither a server nor a damaged
// data folder may fill the memory.
constexpr size_t maxResponseBytes = size_t{64} << 20;
constexpr long maxRedirects = 10;
constexpr const char* abortedText = "Request aborted: the application shut down";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool EqualsIgnoringCase(std::string_view text, std::string_view other) {
    return text.size() == other.size() && StartsWithIgnoringCase(text, other);
}

/// Decodes "%XX" escapes; a '%' that starts no valid escape stays as it is, so paths joined
/// from plain folder names (which may hold a '%') still read.
std::string DecodePercentEscapes(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            if (const std::optional<std::uint8_t> byte = HexDigits::ParseByte(text[i + 1], text[i + 2])) {
                decoded.push_back(static_cast<char>(*byte));
                i += 2;
                continue;
            }
        }
        decoded.push_back(text[i]);
    }
    return decoded;
}

/// The local path of a "file://" address, or an error text. The host must be empty or
/// "localhost"; "file:////folder" (a path joined after "file:///") names "//folder", which the
/// system reads as "/folder".
bool FilePathOf(std::string_view url, std::string& path, std::string& error) {
    std::string_view rest = url.substr(std::string_view("file://").size());
    size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        error = "Cannot read " + std::string(url) + ": it names no file";
        return false;
    }
    std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !EqualsIgnoringCase(host, "localhost")) {
        error = "Cannot read " + std::string(url) + ": it names another host";
        return false;
    }
    path = DecodePercentEscapes(rest.substr(slash));
    if (path.find('\0') != std::string::npos) {
        error = "Cannot read " + std::string(url) + ": the path holds a NUL character";
        return false;
    }
    return true;
}

/// A header name is an HTTP token; anything else could end the header or start another one.
bool IsHeaderName(std::string_view name) {
    static constexpr std::string_view tokenMarks = "!#$%&'*+-.^_`|~";
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || tokenMarks.find(c) != std::string_view::npos;
    });
}

bool IsHeaderValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

/// libcurl's limits in milliseconds; 0 (no limit) for zero, negative or NaN seconds.
long Milliseconds(float seconds) {
    constexpr float longest = 1.0e9f;  // about 31 years; keeps the conversion in range
    return seconds > 0 ? static_cast<long>(std::min(seconds, longest) * 1000.0f) : 0;
}

}  // namespace

struct WebRequest::Transfer {
    explicit Transfer(const Libcurl& library) : curl(library) {}
    const Libcurl& curl;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string statusLine;
    std::string body;
    bool tooLarge = false;

    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        curl.slistFreeAll(headers);
        curl.easyCleanup(easy);
    }

    static size_t ReceiveBody(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (transfer.body.size() + bytes > maxResponseBytes) {
            transfer.tooLarge = true;
            return 0;  // makes libcurl end the transfer with a write error
        }
        transfer.body.append(data, bytes);
        return bytes;
    }

    /// Keeps the status line of the latest response (redirects bring several).
    static size_t ReceiveHeader(char* data, size_t size, size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            transfer.statusLine = line;
        }
        return size * count;
    }
};

/// The requests of one application that are queued or transferring. Made with the first request
/// the application sends, it takes the WebRequests stage; when the context goes, it aborts every
/// request still queued or running. libcurl comes with the first web transfer: file reads need none.
struct WebRequest::RequestQueue {
    RequestQueue() { Application::Current()->RegisterStage(FrameStage::WebRequests, &WebRequest::Poll); }
    ~RequestQueue() {
        for (const auto& request : running) {
            curl->multiRemoveHandle(multi, request->transfer_->easy);
            request->transfer_.reset();
            request->error_ = abortedText;
        }
        for (const auto& request : queued) request->error_ = abortedText;
        if (multi) curl->multiCleanup(multi);
    }

    /// Loads libcurl and makes the transfers' handle on the first call; false, with the reason in
    /// `error`, when it cannot.
    bool StartWebTransfers(std::string& error) {
        if (multi) return true;
        curl = Libcurl::Get(error);
        if (!curl) return false;
        multi = curl->multiInit();
        if (!multi) error = "libcurl cannot make a transfer handle";
        return multi != nullptr;
    }
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    const Libcurl* curl = nullptr;
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> queued;
    std::vector<std::shared_ptr<WebRequest>> running;
};

WebRequest::RequestQueue& WebRequest::Requests() { return Application::Current()->context().Get<RequestQueue>(); }

WebRequest::WebRequest(Method method, std::string url, WebRequestOptions options)
    : method_(method), url_(std::move(url)), options_(options) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestOptions options) {
    return Send(std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url), options)));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string headerName,
                                             std::string headerValue, WebRequestOptions options) {
    std::shared_ptr<WebRequest> request(new WebRequest(Method::Post, std::move(url), options));
    request->uploadBody_ = std::move(body);
    request->headerName_ = std::move(headerName);
    request->headerValue_ = std::move(headerValue);
    return Send(std::move(request));
}

std::shared_ptr<WebRequest> WebRequest::Send(std::shared_ptr<WebRequest> request) {
    Application* application = Application::Current();
    if (!application) throw std::logic_error("WebRequest needs a running Application");
    RequestQueue& requests = application->context().Get<RequestQueue>();
    request->sentFrame_ = Time::frameCount();
    requests.queued.push_back(request);
    return request;
}

void WebRequest::Poll() {
    RequestQueue& requests = Requests();
    // A request sent earlier in this step (by an earlier stage) waits for the next step, so no
    // request ever completes in the step that sent it.
    const int64_t frame = Time::frameCount();
    auto sentEarlier = [frame](const std::shared_ptr<WebRequest>& request) { return request->sentFrame_ < frame; };
    auto firstLater = std::stable_partition(requests.queued.begin(), requests.queued.end(), sentEarlier);
    std::vector<std::shared_ptr<WebRequest>> due(std::make_move_iterator(requests.queued.begin()),
                                                 std::make_move_iterator(firstLater));
    requests.queued.erase(requests.queued.begin(), firstLater);
    // Completion callbacks may send new requests; those join the queue, not this pass.
    for (auto& request : due)
        if (request->Start()) requests.running.push_back(std::move(request));

    if (requests.running.empty()) return;
    int active = 0;
    const Libcurl& curl = *requests.curl;
    CURLMcode code = curl.multiPerform(requests.multi, &active);
    if (code != CURLM_OK) Log::Error(std::string("WebRequest: web transfers cannot advance: ") + curl.multiStrerror(code));
    std::vector<std::pair<std::shared_ptr<WebRequest>, std::string>> finished;
    int left = 0;
    while (CURLMsg* message = curl.multiInfoRead(requests.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        CURLcode result = message->data.result;
        auto it = std::find_if(requests.running.begin(), requests.running.end(),
                               [easy](const auto& request) { return request->transfer_->easy == easy; });
        if (it == requests.running.end()) continue;
        std::string error = (*it)->EndTransfer(result);
        finished.emplace_back(std::move(*it), std::move(error));
        requests.running.erase(it);
    }
    for (auto& [request, error] : finished) request->Finish(std::move(error));
}

bool WebRequest::Start() {
    if (StartsWithIgnoringCase(url_, "jar:file://")) {
        Finish("Cannot read " + url_ + ": jar:file:// addresses point into an Android package, which this "
               "platform does not have");
    } else if (StartsWithIgnoringCase(url_, "file://")) {
        std::string path;
        std::string error;
        if (method_ == Method::Post) {
            Finish("Cannot post to " + url_ + ": file:// addresses can only be read");
        } else if (!FilePathOf(url_, path, error)) {
            Finish(std::move(error));
        } else {
            ReadFile(path);
        }
    } else if (StartsWithIgnoringCase(url_, "http://") || StartsWithIgnoringCase(url_, "https://")) {
        return StartTransfer();
    } else {
        Finish("Unsupported address: " + url_);
    }
    return false;
}

void WebRequest::ReadFile(const std::string& path) {
    // Non-blocking open: a named pipe must not stall the frame waiting for a writer.
    int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        Finish("Cannot read " + path + ": " + std::strerror(errno));
        return;
    }
    std::string error;
    const std::string tooLarge =
        "Cannot read " + path + ": it is larger than " + std::to_string(maxResponseBytes >> 20) + " MiB";
    struct stat info {};
    if (::fstat(file, &info) != 0) {
        error = "Cannot read " + path + ": " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        error = "Cannot read " + path + ": not a regular file";
    } else if (static_cast<unsigned long long>(info.st_size) > maxResponseBytes) {
        error = tooLarge;
    } else {
        body_.reserve(static_cast<size_t>(info.st_size));
        char buffer[65536];
        ssize_t count = 0;
        // Bounded while reading too: the file may grow after fstat.
        while (body_.size() <= maxResponseBytes && (count = ::read(file, buffer, sizeof buffer)) > 0) {
            body_.append(buffer, static_cast<size_t>(count));
        }
        if (count < 0) error = "Cannot read " + path + ": " + std::strerror(errno);
        if (body_.size() > maxResponseBytes) error = tooLarge;
    }
    ::close(file);
    if (!error.empty()) body_.clear();
    Finish(std::move(error));
}

bool WebRequest::StartTransfer() {
    RequestQueue& requests = Requests();
    const bool hasHeader = !headerName_.empty() || !headerValue_.empty();
    if (method_ == Method::Post && hasHeader && (!IsHeaderName(headerName_) || !IsHeaderValue(headerValue_))) {
        Finish("Invalid request header: " + headerName_);
        return false;
    }
    std::string unavailable;
    if (!requests.StartWebTransfers(unavailable)) {
        Finish("Cannot start a web transfer for " + url_ + ": " + unavailable);
        return false;
    }
    const Libcurl& curl = *requests.curl;
    transfer_ = std::make_unique<Transfer>(curl);
    Transfer& transfer = *transfer_;
    transfer.easy = curl.easyInit();
    if (!transfer.easy) {
        transfer_.reset();
        Finish("Cannot start a web transfer for " + url_);
        return false;
    }
    CURL* easy = transfer.easy;
    curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    CURLcode code = curl.easySetopt(easy, CURLOPT_URL, url_.c_str());
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = curl.easySetopt(easy, option, value);
    };
    // Only web schemes, also after a redirect: a server must not point the game at local files.
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, maxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_TIMEOUT_MS, Milliseconds(options_.timeoutSeconds));
    set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(options_.connectTimeoutSeconds));
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "lawnshot");
    set(CURLOPT_WRITEFUNCTION, &Transfer::ReceiveBody);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
    set(CURLOPT_HEADERDATA, &transfer);
    if (method_ == Method::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(uploadBody_.size()));
        set(CURLOPT_POSTFIELDS, uploadBody_.data());
        // libcurl would otherwise wait for "100 Continue" before large bodies.
        transfer.headers = curl.slistAppend(transfer.headers, "Expect:");
        if (!EqualsIgnoringCase(headerName_, "Content-Type"))
            transfer.headers = curl.slistAppend(transfer.headers, "Content-Type: application/octet-stream");
        if (hasHeader) {
            // "Name;" is libcurl's way to send a header with an empty value ("Name:" removes it).
            std::string line = headerValue_.empty() ? headerName_ + ";" : headerName_ + ": " + headerValue_;
            transfer.headers = curl.slistAppend(transfer.headers, line.c_str());
        }
        set(CURLOPT_HTTPHEADER, transfer.headers);
    }
    if (code == CURLE_OK) code = curl.multiAddHandle(requests.multi, easy) == CURLM_OK ? CURLE_OK : CURLE_FAILED_INIT;
    if (code != CURLE_OK) {
        transfer_.reset();
        Finish("Cannot start a web transfer for " + url_ + ": " + curl.easyStrerror(code));
        return false;
    }
    return true;
}

std::string WebRequest::EndTransfer(int resultCode) {
    Transfer& transfer = *transfer_;
    const Libcurl& curl = transfer.curl;
    auto result = static_cast<CURLcode>(resultCode);
    long status = 0;
    curl.easyGetinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = static_cast<int32_t>(status);
    std::string error;
    if (transfer.tooLarge) {
        error = "Response of " + url_ + " is larger than " + std::to_string(maxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        error = curl.easyStrerror(result);
        if (transfer.errorText[0] != '\0') error += std::string(": ") + transfer.errorText;
    } else if (status >= 400) {
        error = transfer.statusLine.empty() ? "HTTP " + std::to_string(status) : transfer.statusLine;
    }
    // An HTTP error status keeps its body (servers explain themselves there); a broken transfer
    // has no usable body.
    if (result == CURLE_OK) body_ = std::move(transfer.body);
    curl.multiRemoveHandle(Requests().multi, transfer.easy);
    transfer_.reset();
    return error;
}

void WebRequest::Finish(std::string error) {
    error_ = std::move(error);
    Complete();
}

}  // namespace engine
