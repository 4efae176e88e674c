// The system language as a POSIX process's locale gives it, and the language names of the
// language table's columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Locale.h"
#include "engine/core/SystemLanguage.h"
#include "support/ScopedLocale.h"

using engine::Locale;
using engine::SystemLanguage;

namespace {

// The language part decides, in either letter case and with "_" or "-" after it; an encoding or
// modifier does not matter. For Chinese a script outweighs the territory: "zh-Hant-CN" is
// traditional although CN alone means simplified. With neither, as in "zh.UTF-8", the result is
// plain Chinese.
TEST(Locale, ALocaleNameGivesItsLanguageAndChineseIsToldApartByTerritoryOrScript) {
    struct Case {
        std::string locale;
        SystemLanguage expected;
    };
    const std::vector<Case> cases = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP", SystemLanguage::Japanese},
        {"ja", SystemLanguage::Japanese},
        {"fr_FR.UTF-8@euro", SystemLanguage::French},
        {"pt-BR", SystemLanguage::Portuguese},
        {"DE_de", SystemLanguage::German},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5HKSCS", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh", SystemLanguage::Chinese},
        {"zh.UTF-8", SystemLanguage::Chinese},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    // Compares names rather than enum values, so that a failure prints the languages in readable
    // form.
    for (const Case& c : cases)
        EXPECT_EQ(SystemLanguageName(Locale::LanguageOf(c.locale)), SystemLanguageName(c.expected)) << c.locale;
}

// An empty variable counts as unset: in the third case the empty language falls through to lcAll
// and gives French. The language variable holds a list separated by colons whose empty entries are
// skipped, so ":zh_TW:ja" gives traditional Chinese.
TEST(Locale, TheFirstNonEmptyOfLanguageLcAllLcMessagesAndLangIsRead) {
    struct Case {
        LocaleVariables variables;
        SystemLanguage expected;
    };
    const std::vector<Case> cases = {
        {{.language = "ja_JP:en_US", .lcAll = "fr_FR", .lcMessages = "de_DE", .lang = "zh_CN"},
         SystemLanguage::Japanese},
        {{.language = ":zh_TW:ja", .lcAll = {}, .lcMessages = {}, .lang = "en_US"},
         SystemLanguage::ChineseTraditional},
        {{.language = "", .lcAll = "fr_FR", .lcMessages = "de_DE", .lang = "zh_CN"}, SystemLanguage::French},
        {{.language = {}, .lcAll = "", .lcMessages = "de_DE", .lang = "zh_CN"}, SystemLanguage::German},
        {{.language = {}, .lcAll = {}, .lcMessages = {}, .lang = "zh_CN.UTF-8"}, SystemLanguage::ChineseSimplified},
        {{.language = {}, .lcAll = {}, .lcMessages = {}, .lang = "C"}, SystemLanguage::Unknown},
        {{.language = {}, .lcAll = {}, .lcMessages = {}, .lang = {}}, SystemLanguage::Unknown},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        // Built from the case's variables before the language is read and gone at the end of the
        // pass, before the next case builds its own.
        ScopedLocale locale(cases[i].variables);
        EXPECT_EQ(SystemLanguageName(Locale::SystemLanguageOfProcess()), SystemLanguageName(cases[i].expected))
            << "case " << i;
    }
}

// Unknown is a name like the others and reads back as a value, whereas a text that names no
// language gives no value at all. Callers can so tell the two apart.
TEST(SystemLanguage, NamesReadBackIgnoringLetterCaseAndOtherTextsNameNoLanguage) {
    for (SystemLanguage language :
         {SystemLanguage::Afrikaans, SystemLanguage::English, SystemLanguage::Japanese,
          SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional, SystemLanguage::Unknown})
        EXPECT_EQ(engine::ParseSystemLanguage(SystemLanguageName(language)), language) << SystemLanguageName(language);
    // Letter case is the only freedom allowed. The texts below show that a trailing space, an
    // inserted hyphen or a locale code such as "en" is not accepted as a name.
    EXPECT_EQ(engine::ParseSystemLanguage("chinesesimplified"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(engine::ParseSystemLanguage("ENGLISH"), SystemLanguage::English);
    for (const char* text : {"", "Klingon", "English ", "Chinese-Simplified", "en"})
        EXPECT_FALSE(engine::ParseSystemLanguage(text).has_value()) << "'" << text << "'";
}

}  // namespace
