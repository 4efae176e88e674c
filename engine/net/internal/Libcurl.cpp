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
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = std::string("web requests need the system's ") + libraryName + " (Debian: libcurl4): " + dlerror();
        return std::nullopt;
    }
    Libcurl curl{};
    decltype(&curl_global_init) globalInit = nullptr;
    const bool complete = FindEntryPoint(library, "curl_global_init", globalInit) &&
                          FindEntryPoint(library, "curl_easy_init", curl.easyInit) &&
                          FindEntryPoint(library, "curl_easy_setopt", curl.easySetopt) &&
                          FindEntryPoint(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                          FindEntryPoint(library, "curl_easy_cleanup", curl.easyCleanup) &&
                          FindEntryPoint(library, "curl_easy_strerror", curl.easyStrerror) &&
                          FindEntryPoint(library, "curl_slist_append", curl.slistAppend) &&
                          FindEntryPoint(library, "curl_slist_free_all", curl.slistFreeAll) &&
                          FindEntryPoint(library, "curl_multi_init", curl.multiInit) &&
                          FindEntryPoint(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                          FindEntryPoint(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                          FindEntryPoint(library, "curl_multi_perform", curl.multiPerform) &&
                          FindEntryPoint(library, "curl_multi_info_read", curl.multiInfoRead) &&
                          FindEntryPoint(library, "curl_multi_strerror", curl.multiStrerror) &&
                          FindEntryPoint(library, "curl_multi_cleanup", curl.multiCleanup);
    if (!complete) {
        error = std::string("the system's ") + libraryName + " lacks an entry point web requests need: " + dlerror();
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
