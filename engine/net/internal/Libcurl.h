#pragma once
// The system's libcurl (libcurl.so.4), opened at the first web transfer instead of linked: linked,
// it and the libraries it needs (TLS, LDAP, RTMP, Kerberos, SSH: about fifty) are mapped at every
// start, most of which never sends a web request. Holds the few entry points WebRequest uses.
#include <curl/curl.h>

#include <string>

namespace engine {

struct Libcurl {
    /// The loaded and started library (curl_global_init done), loaded on the first call; null
    /// when the system has none or it cannot start, with the reason in `error` (each call).
    /// Main thread only, as web requests are.
    static const Libcurl* Get(std::string& error);

    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_strerror) easyStrerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_info_read) multiInfoRead;
    decltype(&curl_multi_strerror) multiStrerror;
    decltype(&curl_multi_cleanup) multiCleanup;
};

}  // namespace engine
