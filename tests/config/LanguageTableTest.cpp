// The shipped Language table: generated from its CSV by tablegen, read as the game reads it, it
// holds every text key the screens use, each in English, simplified Chinese and Japanese, with
// the same placeholders in every language.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "config/LanguageConfigMgr.h"
#include "engine/core/Log.h"
#include "tablegen/TableGen.h"

namespace {

// Counts the {0} marks in a text, which lets the test hold each translation to as many as the
// English has. The test builds the table file in the temporary folder, loads its bytes through the
// language manager and then goes through the rows.
int Placeholders(const std::string& text) {
    int count = 0;
    // The search resumes 3 characters on, the length of the mark, so none is counted twice; "Level
    // {0}" gives 1.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + 3)) ++count;
    return count;
}

TEST(LanguageTable, ShippedTableHoldsEveryScreenKeyInThreeLanguages) {
    const std::string tablePath = testing::TempDir() + "tablegen-shipped/Language.bytes";
    std::ostringstream errors;
    ASSERT_EQ(TableGen::Generate(LAWNSHOT_SOURCE_DIR "/assets/source/Language.csv", tablePath, "Language", errors), 0)
        << errors.str();
    std::ifstream file(tablePath, std::ios::binary);
    // Read in binary mode, since a text-mode read could alter bytes on some platforms.
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    engine::LogCapture log;
    LanguageConfigMgr::InitData(bytes);
    // A duplicate key is logged during loading, so a silent log is part of the check.
    EXPECT_TRUE(log.Lines().empty());

    const std::vector<std::string> keys = {"level_title", "start_tap",  "loading",        "win_title",
                                           "win_next",    "lose_title", "lose_retry",     "settings_sound",
                                           "settings_vibration", "on",  "off",            "target",
                                           "replay_saved"};
    const Language& table = LanguageConfigMgr::GetData();
    // The order counts too: a key added to the CSV must be added above at the same place.
    EXPECT_EQ(table.GetKeyList(), keys);
    for (const LanguageItem* row : table.GetRowList()) {
        SCOPED_TRACE(row->Id);
        EXPECT_FALSE(row->English.empty());
        EXPECT_FALSE(row->ChineseSimplified.empty());
        EXPECT_FALSE(row->Japanese.empty());
        // Catches English text copied into a translation; a word meant to be the same in both
        // would fail here.
        EXPECT_NE(row->ChineseSimplified, row->English);
        EXPECT_NE(row->Japanese, row->English);
        EXPECT_EQ(Placeholders(row->ChineseSimplified), Placeholders(row->English));
        EXPECT_EQ(Placeholders(row->Japanese), Placeholders(row->English));
    }
    EXPECT_EQ(table.GetColume("level_title")->English, "Level {0}");
    EXPECT_EQ(table.GetColume("loading")->English, "Loading…");
}

}  // namespace
