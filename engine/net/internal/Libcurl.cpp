#include "engine/net/internal/Libcurl.h"

#include <optional>

#include "engine/core/SystemLibrary.h"

namespace engine {
namespace {

constexpr const char* libraryName = "libcurl.so.4";

/// Opens and starts the library; the reason it cannot in `error`.
std::optional<Libcurl> Load(std::string& error) {
    // Kept open for the whole process: libcurl's global state must not be torn down under a
    // transfer, and curl_global_cleanup is not safe to call while other libraries use OpenSSL.
    SystemLibrary library(libraryName, "libcurl4", "web requests");
    Libcurl curl{};
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete = library.Find("curl_global_init", globalInit) &&
                          library.Find("curl_easy_init", curl.easyInit) &&
                          library.Find("curl_easy_setopt", curl.easySetopt) &&
                          library.Find("curl_easy_getinfo", curl.easyGetinfo) &&
                          library.Find("curl_easy_cleanup", curl.easyCleanup) &&
                          library.Find("curl_easy_strerror", curl.easyStrerror) &&
                          library.Find("curl_slist_append", curl.slistAppend) &&
                          library.Find("curl_slist_free_all", curl.slistFreeAll) &&
                          library.Find("curl_multi_init", curl.multiInit) &&
                          library.Find("curl_multi_add_handle", curl.multiAddHandle) &&
                          library.Find("curl_multi_remove_handle", curl.multiRemoveHandle) &&
                          library.Find("curl_multi_perform", curl.multiPerform) &&
                          library.Find("curl_multi_info_read", curl.multiInfoRead) &&
                          library.Find("curl_multi_strerror", curl.multiStrerror) &&
                          library.Find("curl_multi_cleanup", curl.multiCleanup);
    if (!complete) {
        error = library.error();
        return std::nullopt;
    }
    const CURLcode code = globalInit(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        error = std::string("libcurl cannot start: ") + curl.easyStrerror(code);
        return std::nullopt;
    }
    return curl;
}

}  // namespace

const Libcurl* Libcurl::Get(std::string& error) {
    static std::string loadError;
    static const std::optional<Libcurl> library = Load(loadError);
    error = loadError;
    return library ? &*library : nullptr;
}

}  // namespace engine
