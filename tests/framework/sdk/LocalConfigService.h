#pragma once
// A stand-in for the maker's config service on 127.0.0.1 (a free port chosen by the system): it
// decrypts each request's envelope with the test's key and IV, checks the sign, and answers the
// document of the path asked for, in the way the test chose.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Md5.h"

class LocalConfigService {
public:
    /// How the next responses are given.
    enum class Answer {
        NestedData,  // {"data": {...}}
        TextData,    // {"data": "{...}"}: the document as JSON text
        ServerError,  // status 500
        Garbage,      // a body that is not JSON
        Trickle,      // the nested form, a few bytes at a time with pauses
        Redirect,     // a redirect to the same document elsewhere
    };

    LocalConfigService(std::string key, std::string iv, std::string mc)
        : key_(std::move(key)), iv_(std::move(iv)), mc_(std::move(mc)) {
        for (const char* path : {"/v3/scheme/adpconfig", "/v3/scheme/adplist", "/v4/scheme/callbackconfig"}) {
            server_.Post(path, [this, path](const httplib::Request& request, httplib::Response& response) {
                Serve(path, request, response);
            });
            // A redirected POST arrives as a GET (libcurl's rule for 302).
            const std::string moved = std::string("/moved") + path;
            server_.Get(moved, [this, path](const httplib::Request&, httplib::Response& response) {
                response.set_content(Body(path, Answer::NestedData), "application/json");
            });
        }
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    }
    ~LocalConfigService() {
        server_.stop();
        thread_.join();
    }
    LocalConfigService(const LocalConfigService&) = delete;
    LocalConfigService& operator=(const LocalConfigService&) = delete;

    /// The service's address, as the "config_service_url" setting holds it.
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool Bound() const { return port_ > 0; }

    /// The document served at `path` (one of the three).
    void SetDocument(const std::string& path, nlohmann::json document) {
        std::lock_guard held(lock_);
        documents_[path] = std::move(document);
    }
    void SetAnswer(Answer answer) { answer_ = answer; }

    /// The last envelope that decrypted, with the members in the order they came.
    std::optional<nlohmann::ordered_json> LastEnvelope() const {
        std::lock_guard held(lock_);
        return lastEnvelope_;
    }
    /// Requests whose envelope did not decrypt or whose sign was wrong.
    int RejectedRequests() const { return rejected_; }

private:
    void Serve(const std::string& path, const httplib::Request& request, httplib::Response& response) {
        if (!Open(request.body)) {
            ++rejected_;
            response.status = 400;
            response.set_content("bad envelope", "text/plain");
            return;
        }
        const Answer answer = answer_;
        switch (answer) {
            case Answer::ServerError:
                response.status = 500;
                response.set_content("the service is down", "text/plain");
                return;
            case Answer::Garbage: response.set_content("<html>not json", "text/html"); return;
            case Answer::Redirect: response.set_redirect("/moved" + path); return;
            case Answer::Trickle: {
                const std::string body = Body(path, Answer::NestedData);
                response.set_chunked_content_provider("application/json", [body](size_t offset, httplib::DataSink& sink) {
                    if (offset >= body.size()) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    sink.write(body.data() + offset, std::min<size_t>(7, body.size() - offset));
                    return true;
                });
                return;
            }
            case Answer::NestedData:
            case Answer::TextData: response.set_content(Body(path, answer), "application/json"); return;
        }
    }

    std::string Body(const std::string& path, Answer answer) {
        std::lock_guard held(lock_);
        const nlohmann::json& document = documents_[path];
        return nlohmann::json{{"code", 0}, {"data", answer == Answer::TextData ? nlohmann::json(document.dump()) : document}}
            .dump();
    }

    /// Decrypts the envelope and checks its sign; keeps it when both hold.
    bool Open(const std::string& body) {
        const nlohmann::ordered_json outer = nlohmann::ordered_json::parse(body, nullptr, false);
        if (!outer.is_object() || !outer.contains("data") || !outer["data"].is_string()) return false;
        const std::optional<std::string> cipher = engine::Base64::Decode(outer["data"].get<std::string>());
        if (!cipher) return false;
        const std::optional<std::string> plain =
            engine::AesCbc::Decrypt(*cipher, engine::AesCbc::FitToBlock(key_), engine::AesCbc::FitToBlock(iv_));
        if (!plain) return false;
        const nlohmann::ordered_json inner = nlohmann::ordered_json::parse(*plain, nullptr, false);
        if (!inner.is_object()) return false;
        const std::string expectedSign = engine::Md5::HexDigest(inner.value("appid", "") + inner.value("channel", "") +
                                                                inner.value("ma", "") + mc_);
        if (inner.value("mc", "") != mc_ || inner.value("sign", "") != expectedSign) return false;
        std::lock_guard held(lock_);
        lastEnvelope_ = inner;
        return true;
    }

    std::string key_, iv_, mc_;
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    mutable std::mutex lock_;
    std::map<std::string, nlohmann::json> documents_;
    std::atomic<Answer> answer_{Answer::NestedData};
    std::atomic<int> rejected_{0};
    std::optional<nlohmann::ordered_json> lastEnvelope_;
};
