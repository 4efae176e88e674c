// Build settings: the environment overrides the file, empty texts count as missing, bad files and
// values are reported, and the shipped file holds every setting the SDKs need.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "services/AttributionSdk.h"
#include "services/BuildSettings.h"
#include "services/EventLog.h"
#include "services/SdkTest.h"

using engine::LogCapture;
using engine::LogLevel;
using services::BuildSettings;

namespace {

class BuildSettingsTest : public SdkTest {
protected:
    // The environment belongs to the whole process, so a value set here would otherwise outlive
    // the test and override the settings of later ones.
    ~BuildSettingsTest() override { unsetenv("LAWNSHOT_ADJUST_APP_TOKEN"); }
    // Takes raw text, unlike WriteSettings, so that broken JSON can be written too. The temporary
    // stream closes at the end of the statement, so the text is on disk before the next Get reads
    // it.
    void WriteFile(const std::string& text) {
        std::ofstream(BuildSettings::FilePath(), std::ios::binary | std::ios::trunc) << text;
    }
};

}  // namespace

TEST_F(BuildSettingsTest, TheEnvironmentVariableIsTheNameInUpperCaseAfterLawnshot) {
    EXPECT_EQ(BuildSettings::EnvironmentVariable("adjust_app_token"), "LAWNSHOT_ADJUST_APP_TOKEN");
    EXPECT_EQ(BuildSettings::FilePath(), folder.File("assets") + "/BuildSettings.json");
}

TEST_F(BuildSettingsTest, ReadsTheFileUnlessTheEnvironmentHoldsANonEmptyValue) {
    // An environment of nullopt means the variable is unset, while "" means it is set but empty.
    // An expected nullopt means that the setting counts as missing.
    struct SettingCase {
        std::string file;
        std::optional<std::string> environment;
        std::optional<std::string> expected;
        int errorLines;
    };
    // The number 12 is the wrong type, so alone it gives no value and one error line. With
    // "fromtheenv12" in the environment the same file causes no error, because the override wins
    // before the bad value matters. An array at the top level and text that breaks off are errors,
    // whereas an absent name or an empty string is quietly missing.
    const std::vector<SettingCase> cases = {
        {R"({"adjust_app_token": "fromthefile1"})", std::nullopt, "fromthefile1", 0},
        {R"({"adjust_app_token": "fromthefile1"})", "fromtheenv12", "fromtheenv12", 0},
        {R"({"adjust_app_token": "fromthefile1"})", "", "fromthefile1", 0},
        {R"({"adjust_app_token": ""})", std::nullopt, std::nullopt, 0},
        {R"({"other": "x"})", std::nullopt, std::nullopt, 0},
        {R"({"adjust_app_token": 12})", std::nullopt, std::nullopt, 1},
        {R"({"adjust_app_token": 12})", "fromtheenv12", "fromtheenv12", 0},
        {R"(["adjust_app_token"])", std::nullopt, std::nullopt, 1},
        {R"({"adjust_app_token": )", std::nullopt, std::nullopt, 1},
    };
    for (const SettingCase& setting : cases) {
        SCOPED_TRACE(setting.file + " / env " + setting.environment.value_or("(unset)"));
        WriteFile(setting.file);
        if (setting.environment) {
            setenv("LAWNSHOT_ADJUST_APP_TOKEN", setting.environment->c_str(), 1);
        } else {
            // Needed because the cases share one process: without it, a value set by an earlier
            // case would decide this one.
            unsetenv("LAWNSHOT_ADJUST_APP_TOKEN");
        }
        // Created anew in each round, so the error count covers this case's Get alone.
        LogCapture log;
        EXPECT_EQ(BuildSettings::Get("adjust_app_token"), setting.expected);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), static_cast<size_t>(setting.errorLines));
    }
}

TEST_F(BuildSettingsTest, WithoutTheFileSettingsComeFromTheEnvironmentAlone) {
    // The base fixture has already written a complete file, so it must be removed to get the state
    // without one.
    std::filesystem::remove(BuildSettings::FilePath());
    LogCapture log;
    EXPECT_EQ(BuildSettings::Get("adjust_app_token"), std::nullopt);
    setenv("LAWNSHOT_ADJUST_APP_TOKEN", "fromtheenv12", 1);
    EXPECT_EQ(BuildSettings::Get("adjust_app_token"), "fromtheenv12");
    // Having no settings file is a normal state: neither the missing value nor the override may
    // log a line.
    EXPECT_TRUE(log.Lines().empty());
}

// Each SDK asks for its settings at start-up: a folder or pipe in the file's place is an error line
// naming the file, not an exception that ends the program or a read that waits for ever.
TEST_F(BuildSettingsTest, ASettingsPathThatIsNoFileIsReportedAndCountsAsMissing) {
    // Pairs the reason expected in the error line with a function that puts that kind of object at
    // the path. Opening a pipe that has no writer would block, and /dev/zero never reaches an end,
    // so the kind of object has to be known before reading.
    const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
        {"it is a folder, not a file", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"it is a pipe, not a file", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"it is a device, not a file",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const auto& [reason, make] : cases) {
        SCOPED_TRACE(reason);
        // Clears what the fixture or the previous case left, since creating the next object fails
        // while the path is taken. For the symbolic link this removes the link, not the device it
        // points to.
        std::filesystem::remove_all(BuildSettings::FilePath());
        make(BuildSettings::FilePath());
        LogCapture log;
        EXPECT_EQ(BuildSettings::Get("adjust_app_token"), std::nullopt);
        // Comparing the whole list also proves that the problem is reported exactly once per Get.
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"BuildSettings: cannot read " + BuildSettings::FilePath() + " (" + reason +
                                           "); its settings are ignored"});
    }
    std::filesystem::remove_all(BuildSettings::FilePath());
}

TEST_F(BuildSettingsTest, RequireNamesAMissingSettingWhereToSetItAndTheSkippedCall) {
    // An empty object is valid JSON, so the missing setting comes out as a warning from Require
    // and not as an error about the file.
    WriteFile("{}");
    LogCapture log;
    EXPECT_EQ(BuildSettings::Require("adjust_app_token", "AdjustSDKHelper::Init"), std::nullopt);
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Build setting 'adjust_app_token' is missing (set it in " + BuildSettings::FilePath() +
                               " or in $LAWNSHOT_ADJUST_APP_TOKEN): AdjustSDKHelper::Init is skipped");

    // Drops the warning from the first half, so that the final check speaks for the successful
    // Require alone.
    log.Clear();
    WriteSettings(CompleteSettings());
    EXPECT_EQ(BuildSettings::Require("adjust_app_token", "AdjustSDKHelper::Init"), "testtoken123");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BuildSettingsTest, TheShippedFileHoldsEverySettingAndAValidAppToken) {
    engine::Paths::SetDataPath("");  // the source tree's assets folder
    // Supplies the names to look up; its test values are not compared with the shipped ones.
    const nlohmann::json settings = CompleteSettings();
    for (const auto& [name, value] : settings.items()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(BuildSettings::Get(name).has_value());
    }
    LogCapture log;
    // A missing token turns into "", which Start refuses with an error line, so the check below
    // fails instead of the test ending on an empty optional.
    services::AttributionSdk::Start({.appToken = BuildSettings::Get("adjust_app_token").value_or("")});
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    // An accepted start writes one event line. It lands in the fixture's temporary folder, because
    // the persistent path was left as it was.
    EXPECT_EQ(services::EventLog::Read().size(), 1u);
}
