/*
 * Checks settings objects that are kept as JSON text in Prefs, under a key taken from the class.
 * Each test opens a new store in a temporary folder and reaches it from two sides: through the
 * typed Load, Save and Clear, and through raw Prefs calls that plant or read the stored value.
 * Absent data and a JSON null give the defaults, which Load also writes back. Other unusable
 * content makes Load log an error and throw, with the stored value left in place.
 */
#include "framework/core/AbstractLocalData.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/TemporaryFolder.h"

namespace lawnshot_test {

struct AudioSettings : rkFW::AbstractLocalData<AudioSettings> {
    static constexpr const char* FullName = "LawnshotTest.AudioSettings";

    // Starts at 0, unlike the default of 0.5, so a Load that skipped SetDefaultValue would be
    // noticed.
    float volume = 0;
    std::string language;
    std::vector<int> unlockedTracks;
    // The member names become the JSON keys, and reading requires each of them. Renaming a member
    // therefore makes text stored earlier unreadable.
    NLOHMANN_DEFINE_TYPE_INTRUSIVE(AudioSettings, volume, language, unlockedTracks)

    using AbstractLocalData::Save;

protected:
    void SetDefaultValue() override {
        volume = 0.5f;
        language = "en";
        unlockedTracks = {1};
    }
};

}  // namespace lawnshot_test

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::Prefs;
using lawnshot_test::AudioSettings;

// Spelled out again instead of using FullName, so that a changed name, which would orphan stored
// settings, fails the tests.
const std::string key = "LawnshotTest.AudioSettings";

class AbstractLocalDataTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Open(folder.File("prefs.sqlite")); }
    // The database is closed before the folder member is destroyed and its file deleted.
    void TearDown() override { Prefs::Close(); }

    static void ExpectDefaults(const AudioSettings& settings) {
        EXPECT_EQ(settings.volume, 0.5f);
        EXPECT_EQ(settings.language, "en");
        EXPECT_EQ(settings.unlockedTracks, std::vector<int>{1});
    }
    // The order of the entries here doesn't matter, as nlohmann::json sorts object keys: language,
    // unlockedTracks, volume.
    static std::string DefaultsText() {
        return nlohmann::json{{"volume", 0.5f}, {"language", "en"}, {"unlockedTracks", {1}}}.dump(4);
    }

    TemporaryFolder folder;
};

TEST_F(AbstractLocalDataTest, LoadOnAnEmptyStoreGivesAndStoresTheDefaults) {
    ExpectDefaults(AudioSettings::Load());
    EXPECT_EQ(Prefs::GetString(key), DefaultsText()) << "indented JSON under the full class name";
}

TEST_F(AbstractLocalDataTest, SavedValuesComeBackAfterReopening) {
    AudioSettings settings = AudioSettings::Load();
    settings.volume = 0.25f;
    // Quotes and non-ASCII letters have to survive both the JSON escaping and the store.
    settings.language = "de \"Grüße\"";
    settings.unlockedTracks = {1, 4, 9};
    settings.Save();
    // Reopening the same file shows that the values reached the disk and aren't served from
    // memory.
    Prefs::Close();
    Prefs::Open(folder.File("prefs.sqlite"));

    AudioSettings loaded = AudioSettings::Load();
    EXPECT_EQ(loaded.volume, 0.25f);
    EXPECT_EQ(loaded.language, "de \"Grüße\"");
    EXPECT_EQ(loaded.unlockedTracks, (std::vector<int>{1, 4, 9}));
}

TEST_F(AbstractLocalDataTest, ClearDeletesTheKeySoDefaultsReturn) {
    AudioSettings settings = AudioSettings::Load();
    settings.volume = 1;
    settings.Save();
    AudioSettings::Clear();
    EXPECT_FALSE(Prefs::HasKey(key));
    ExpectDefaults(AudioSettings::Load());
    EXPECT_TRUE(Prefs::HasKey(key));
}

TEST_F(AbstractLocalDataTest, StoredJsonNullCountsAsNoData) {
    Prefs::SetString(key, "null");
    ExpectDefaults(AudioSettings::Load());
    EXPECT_EQ(Prefs::GetString(key), DefaultsText());
}

// The caller hears of text that is not a settings object, and the text is left as it was.
TEST_F(AbstractLocalDataTest, StoredTextThatIsNotValidJsonForTheClassIsAnError) {
    // The texts range from ones that don't parse, through an array and a number, to objects with a
    // volume of the wrong type or without two of the fields.
    for (const char* text : {"", "not json", "{\"volume\": ", "[1, 2]", "42",
                             "{\"volume\": \"loud\", \"language\": \"en\", \"unlockedTracks\": []}",
                             "{\"volume\": 1}"}) {
        SCOPED_TRACE(text);
        Prefs::SetString(key, text);
        // A new capture per text keeps the count of one error from adding up over the loop.
        LogCapture log;
        try {
            AudioSettings::Load();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos) << error.what();
        }
        EXPECT_EQ(log.Count(LogLevel::Error, "AbstractLocalData Load: stored text of " + key), 1);
        EXPECT_EQ(Prefs::GetString(key), text);
    }
}

TEST_F(AbstractLocalDataTest, IntegerUnderTheKeyIsAnError) {
    Prefs::SetInt(key, 3);
    LogCapture log;
    EXPECT_THROW(AudioSettings::Load(), std::runtime_error);
    EXPECT_EQ(log.Count(LogLevel::Error, "AbstractLocalData Load: stored text of " + key + " is not valid JSON"), 1);
    // The failed Load must not replace the integer with default text.
    EXPECT_EQ(Prefs::GetInt(key), 3);
}

}  // namespace
