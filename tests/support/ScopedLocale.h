#pragma once
// Sets the four locale variables a process reads its language from for the life of the object,
// and gives back what they were.
#include <cstdlib>
#include <optional>
#include <string>

struct LocaleVariables {
    /// Nothing unsets a variable; an empty text sets it empty.
    std::optional<std::string> language = std::nullopt;
    std::optional<std::string> lcAll = std::nullopt;
    std::optional<std::string> lcMessages = std::nullopt;
    std::optional<std::string> lang = std::nullopt;
};

class ScopedLocale {
public:
    explicit ScopedLocale(const LocaleVariables& variables) {
        Set("LANGUAGE", variables.language);
        Set("LC_ALL", variables.lcAll);
        Set("LC_MESSAGES", variables.lcMessages);
        Set("LANG", variables.lang);
    }
    /// Only LANG set, to `lang`.
    explicit ScopedLocale(const std::string& lang) : ScopedLocale(LocaleVariables{.lang = lang}) {}
    ~ScopedLocale() {
        Set("LANGUAGE", saved.language);
        Set("LC_ALL", saved.lcAll);
        Set("LC_MESSAGES", saved.lcMessages);
        Set("LANG", saved.lang);
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    static std::optional<std::string> Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    LocaleVariables saved{.language = Get("LANGUAGE"), .lcAll = Get("LC_ALL"), .lcMessages = Get("LC_MESSAGES"),
                          .lang = Get("LANG")};
};
