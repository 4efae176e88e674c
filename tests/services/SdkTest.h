#pragma once
// Fixture of the tests of the SDK stand-ins and of the game's analytics: a headless application,
// a packaged-data folder holding a BuildSettings.json with every setting, and a fresh persistent
// folder for the event log. The settings' environment overrides are cleared for the test.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"
#include "services/BuildSettings.h"
#include "services/EventLog.h"

class SdkTest : public ::testing::Test {
protected:
    /// Every build setting the stand-ins read, with values that are valid for them.
    static nlohmann::json CompleteSettings() {
        return {{"publisher_app_id", "test-publisher"},
                {"app_events_app_id", "test-app-events"},
                {"game_analytics_game_key", "test-game-key"},
                {"game_analytics_secret_key", "test-secret-key"},
                {"adjust_app_token", "testtoken123"}};
    }

    SdkTest() {
        std::filesystem::create_directories(folder.File("assets"));
        engine::Paths::SetDataPath(folder.File("assets"));
        engine::Paths::SetPersistentDataPath(folder.File("data"));
        const nlohmann::json settings = CompleteSettings();
        for (const auto& [name, value] : settings.items())
            unsetenv(services::BuildSettings::EnvironmentVariable(name).c_str());
        WriteSettings(CompleteSettings());
    }
    ~SdkTest() override {
        engine::Paths::SetDataPath("");
        engine::Paths::SetPersistentDataPath("");
    }

    void WriteSettings(const nlohmann::json& settings) {
        std::ofstream(services::BuildSettings::FilePath(), std::ios::binary | std::ios::trunc) << settings.dump();
    }

    /// Each event log line from line `from` on as "<service> <call> <parameters as JSON>".
    static std::vector<std::string> Calls(size_t from = 0) {
        std::vector<std::string> calls;
        const std::vector<nlohmann::ordered_json> lines = services::EventLog::Read();
        for (size_t i = from; i < lines.size(); ++i) {
            const nlohmann::ordered_json& line = lines[i];
            calls.push_back(line["service"].get<std::string>() + " " + line["call"].get<std::string>() + " " +
                            line["parameters"].dump());
        }
        return calls;
    }

    TemporaryFolder folder;
    engine::Application app;
};
