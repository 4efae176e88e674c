#pragma once
// The device's system language, read from the process's locale as POSIX systems set it.
#include <string_view>

#include "engine/core/SystemLanguage.h"

namespace engine {

class Locale {
public:
    /// The language of the process's locale: the first non-empty of LANGUAGE (the first entry of
    /// its colon-separated list), LC_ALL, LC_MESSAGES and LANG. Unknown when none is set.
    static SystemLanguage SystemLanguageOfProcess();
    /// The language of one locale name, language[_territory][.codeset][@modifier] ("zh_TW.UTF-8",
    /// "ja_JP", "pt-BR"). Chinese is told apart by territory or script: TW, HK, MO and Hant are
    /// traditional, CN, SG and Hans simplified. Unknown for "C", "POSIX" and unknown codes.
    static SystemLanguage LanguageOf(std::string_view localeName);
};

}  // namespace engine
