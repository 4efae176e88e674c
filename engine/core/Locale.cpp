/*
 * Works out the user's language from locale names such as "pt_BR.UTF-8". The environment variables
 * are tried in order of precedence, and the first value that is not empty is cut down to its
 * language code and looked up in a table. Chinese alone needs more than the code: its script and
 * territory parts choose between the traditional and simplified forms.
 */
#include "engine/core/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {
namespace {

using enum SystemLanguage;

// ISO 639 codes, the old ones glibc and Java still use (iw, in) included.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 48> languageCodes{{
    {"af", Afrikaans},  {"ar", Arabic},     {"eu", Basque},        {"be", Belarusian},    {"bg", Bulgarian},
    {"ca", Catalan},    {"zh", Chinese},    {"cs", Czech},         {"da", Danish},        {"nl", Dutch},
    {"en", English},    {"et", Estonian},   {"fo", Faroese},       {"fi", Finnish},       {"fr", French},
    {"de", German},     {"el", Greek},      {"he", Hebrew},        {"iw", Hebrew},        {"hu", Hungarian},
    {"is", Icelandic},  {"id", Indonesian}, {"in", Indonesian},    {"it", Italian},       {"ja", Japanese},
    {"ko", Korean},     {"lv", Latvian},    {"lt", Lithuanian},    {"nb", Norwegian},     {"nn", Norwegian},
    {"no", Norwegian},  {"pl", Polish},     {"pt", Portuguese},    {"ro", Romanian},      {"ru", Russian},
    {"sh", SerboCroatian}, {"hr", SerboCroatian}, {"sr", SerboCroatian}, {"bs", SerboCroatian}, {"sk", Slovak},
    {"sl", Slovenian},  {"es", Spanish},    {"sv", Swedish},       {"th", Thai},          {"tr", Turkish},
    {"uk", Ukrainian},  {"vi", Vietnamese}, {"hi", Hindi},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char above 127 can become.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

/// The Chinese of a locale's territory and script parts ("TW", "Hant_TW").
SystemLanguage ChineseOf(std::string_view parts) {
    SystemLanguage chinese = Chinese;
    size_t start = 0;
    // With `<=` an empty text still gets one pass, over an empty part that matches nothing. The
    // last part sets start to size + 1, which ends the loop.
    while (start <= parts.size()) {
        const size_t end = std::min(parts.find_first_of("_-", start), parts.size());
        const std::string part = Lower(parts.substr(start, end - start));
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo") return ChineseTraditional;
        if (part == "hans" || part == "cn" || part == "sg") chinese = ChineseSimplified;
        start = end + 1;
    }
    return chinese;
}

std::string_view Variable(const char* name) {
    // getenv gives null for an unset variable, which a string_view must not be built from; unset
    // and empty thus look the same to the caller. The view points into the environment and holds
    // only while that variable is left unchanged.
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

}  // namespace

SystemLanguage Locale::LanguageOf(std::string_view localeName) {
    // Without a separator find_first_of gives npos, which min turns into the whole length.
    // "zh_TW.UTF-8" gives the code "zh" and the rest "_TW.UTF-8", cut below to "_TW" so that the
    // encoding is not read as a territory.
    const size_t codeEnd = std::min(localeName.find_first_of("_-.@"), localeName.size());
    const std::string code = Lower(localeName.substr(0, codeEnd));
    auto found = std::ranges::find(languageCodes, code, &std::pair<std::string_view, SystemLanguage>::first);
    if (found == languageCodes.end()) return Unknown;
    if (found->second != Chinese) return found->second;
    const std::string_view rest = localeName.substr(codeEnd);
    const size_t partsEnd = std::min(rest.find_first_of(".@"), rest.size());
    return ChineseOf(rest.substr(0, partsEnd));
}

SystemLanguage Locale::SystemLanguageOfProcess() {
    std::string_view language = Variable("LANGUAGE");
    // LANGUAGE lists languages by preference; an empty entry means nothing.
    while (!language.empty() && language.front() == ':') language.remove_prefix(1);
    // "de:en" becomes "de"; without a colon the count is npos and the whole value stays.
    language = language.substr(0, language.find(':'));
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // The first value that is not empty settles it, even when its language turns out to be
        // Unknown.
        if (!language.empty()) break;
        language = Variable(name);
    }
    return language.empty() ? Unknown : LanguageOf(language);
}

}  // namespace engine
