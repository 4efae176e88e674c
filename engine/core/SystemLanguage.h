#pragma once
// The languages a device can report as its system language, and their names as the language
// table's columns spell them ("ChineseSimplified").
#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    /// The device's language could not be determined, or is none of the above.
    Unknown,
};

/// The language's name ("ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);
/// The language named `name`, ignoring letter case ("english" is English); nothing for any other
/// text.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

}  // namespace engine
