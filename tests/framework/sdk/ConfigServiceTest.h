#pragma once
// Fixture of the ad configuration tests: fresh packaged-data and persistent folders, a Prefs store
// and a machine id of the test's own, build settings naming a local config service with known key
// material, and an application that a test can end and start again on the same store.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "LocalConfigService.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/net/LocalServer.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SystemInfo.h"
#include "engine/storage/TemporaryFolder.h"
#include "services/BuildSettings.h"

class ConfigServiceTest : public ::testing::Test {
protected:
    /// A component that only runs routines.
    class RoutineHost : public engine::Behaviour {};

    static constexpr const char* kKey = "7c1e9a3f5b0d2e84";
    static constexpr const char* kIv = "8301925746182730";
    static constexpr const char* kMc = "qzmcval";
    static constexpr const char* kMachineId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

    ConfigServiceTest() {
        std::filesystem::create_directories(folder.File("assets"));
        engine::Paths::SetDataPath(folder.File("assets"));
        engine::Paths::SetPersistentDataPath(folder.File("data"));
        engine::Prefs::Open(folder.File("data/prefs.sqlite"));
        std::ofstream(folder.File("machine-id")) << kMachineId << "\n";
        engine::SystemInfo::SetMachineIdFile(folder.File("machine-id"));
        const nlohmann::json settings = Settings();
        for (const auto& [name, value] : settings.items())
            unsetenv(services::BuildSettings::EnvironmentVariable(name).c_str());
        WriteSettings(settings);
    }
    ~ConfigServiceTest() override {
        app.reset();
        engine::Prefs::Close();
        engine::SystemInfo::SetMachineIdFile("");
        engine::Paths::SetDataPath("");
        engine::Paths::SetPersistentDataPath("");
    }

    /// Every setting of the ad configuration, with values no other text in a run could hold.
    nlohmann::json Settings() const {
        return {{"config_service_url", service.Address()},
                {"user_system_url", service.Address()},
                {"config_app_id", "d41c6f0e-3a7b-4c59-9e21-7b80f3a6c5d2"},
                {"package_name", "org.lawnshot.test"},
                {"ad_app_id", "a9tst7appid001"},
                {"ad_app_key", "9e107d9d372bb6826bd81d3542a419d6"},
                {"ad_banner_id", "b9tst7banner01"},
                {"ad_interstitial_id", "i9tst7inter001"},
                {"ad_rewarded_video_id", "r9tst7video001"},
                {"config_aes_key", kKey},
                {"config_aes_iv", kIv},
                {"config_mc", kMc}};
    }
    void WriteSettings(const nlohmann::json& settings) {
        std::ofstream(services::BuildSettings::FilePath(), std::ios::binary | std::ios::trunc) << settings.dump();
    }

    /// Ends the application and starts a new one on the same store, as a new run of the game.
    void Restart() {
        app.reset();
        app = std::make_unique<engine::Application>();
    }

    /// Runs `routine` on a host object and steps frames until it has finished.
    void RunRoutine(engine::Routine routine) {
        RoutineHost* host = engine::GameObject::Create("RoutineHost")->AddComponent<RoutineHost>();
        host->StartCoroutine(std::move(routine));
        engine::Ref<RoutineHost> watched(host);
        EXPECT_TRUE(RunFramesUntil(*app, [&] { return !watched || watched->RunningCoroutineCount() == 0; }));
    }

    TemporaryFolder folder;
    LocalConfigService service{kKey, kIv, kMc};
    std::unique_ptr<engine::Application> app = std::make_unique<engine::Application>();
};
