#include "engine/net/internal/Libcurl.h"

#include <dlfcn.h>

#include <optional>

namespace engine {
namespace {

constexpr const char* libraryName = "libcurl.so.4";

/// The entry point `name` of `library` into `entry`; false when it lacks it.
template <typename Function>
bool Find(void* library, const char* name, Function& entry) {
    entry = reinterpret_cast<Function>(dlsym(library, name));
    return entry != nullptr;
}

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
    const bool complete = Find(library, "curl_global_init", globalInit) &&
                          Find(library, "curl_easy_init", curl.easyInit) &&
                          Find(library, "curl_easy_setopt", curl.easySetopt) &&
                          Find(library, "curl_easy_getinfo", curl.easyGetinfo) &&
                          Find(library, "curl_easy_cleanup", curl.easyCleanup) &&
                          Find(library, "curl_easy_strerror", curl.easyStrerror) &&
                          Find(library, "curl_slist_append", curl.slistAppend) &&
                          Find(library, "curl_slist_free_all", curl.slistFreeAll) &&
                          Find(library, "curl_multi_init", curl.multiInit) &&
                          Find(library, "curl_multi_add_handle", curl.multiAddHandle) &&
                          Find(library, "curl_multi_remove_handle", curl.multiRemoveHandle) &&
                          Find(library, "curl_multi_perform", curl.multiPerform) &&
                          Find(library, "curl_multi_info_read", curl.multiInfoRead) &&
                          Find(library, "curl_multi_strerror", curl.multiStrerror) &&
                          Find(library, "curl_multi_cleanup", curl.multiCleanup);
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
