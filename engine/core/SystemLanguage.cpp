/*
 * Translates between language values and their names, in both directions, through one constant
 * table. Both lookups scan it from the start; going by value compares the enum, going by name
 * ignores letter case.
 */
#include "engine/core/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

using enum SystemLanguage;

constexpr std::array<std::pair<SystemLanguage, std::string_view>, 44> names{{
    {Afrikaans, "Afrikaans"},
    {Arabic, "Arabic"},
    {Basque, "Basque"},
    {Belarusian, "Belarusian"},
    {Bulgarian, "Bulgarian"},
    {Catalan, "Catalan"},
    {Chinese, "Chinese"},
    {Czech, "Czech"},
    {Danish, "Danish"},
    {Dutch, "Dutch"},
    {English, "English"},
    {Estonian, "Estonian"},
    {Faroese, "Faroese"},
    {Finnish, "Finnish"},
    {French, "French"},
    {German, "German"},
    {Greek, "Greek"},
    {Hebrew, "Hebrew"},
    {Hungarian, "Hungarian"},
    {Icelandic, "Icelandic"},
    {Indonesian, "Indonesian"},
    {Italian, "Italian"},
    {Japanese, "Japanese"},
    {Korean, "Korean"},
    {Latvian, "Latvian"},
    {Lithuanian, "Lithuanian"},
    {Norwegian, "Norwegian"},
    {Polish, "Polish"},
    {Portuguese, "Portuguese"},
    {Romanian, "Romanian"},
    {Russian, "Russian"},
    {SerboCroatian, "SerboCroatian"},
    {Slovak, "Slovak"},
    {Slovenian, "Slovenian"},
    {Spanish, "Spanish"},
    {Swedish, "Swedish"},
    {Thai, "Thai"},
    {Turkish, "Turkish"},
    {Ukrainian, "Ukrainian"},
    {Vietnamese, "Vietnamese"},
    {ChineseSimplified, "ChineseSimplified"},
    {ChineseTraditional, "ChineseTraditional"},
    {Hindi, "Hindi"},
    {Unknown, "Unknown"},
}};
// Guards the table's length: a dropped row would leave a value-initialized last element, which is
// Afrikaans with an empty name, and the check on the last entry would fail to compile.
static_assert(names.back().first == Unknown && names[names.size() - 2].first == Hindi, "one name per language");

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    // The characters are taken as unsigned because std::tolower is undefined for negative values
    // other than EOF. Texts of different length are unequal, so "Englis" does not match "English".
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    auto found = std::ranges::find(names, language, &std::pair<SystemLanguage, std::string_view>::first);
    // A value outside the enum also gets a name. The views refer to string literals and stay valid
    // throughout.
    return found == names.end() ? std::string_view("Unknown") : found->second;
}

// "unknown" is itself a table entry and yields Unknown, not an empty result.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    auto found = std::ranges::find_if(names, [&](const auto& entry) { return EqualIgnoringCase(entry.second, name); });
    if (found == names.end()) return std::nullopt;
    return found->first;
}

}  // namespace engine
