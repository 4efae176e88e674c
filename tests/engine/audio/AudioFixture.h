#pragma once
// A headless application whose resource store is a temporary folder, with audio registered, for
// the clip and source tests; plus a look at what the mixer itself is doing.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "engine/storage/Paths.h"
#include "engine/storage/TemporaryFolder.h"

class AudioFixture : public ::testing::Test {
protected:
    AudioFixture() {
        engine::Paths::SetDataPath(folder.Path().string());
        engine::RegisterAudioComponents();
    }
    ~AudioFixture() override { engine::Paths::SetDataPath(""); }

    /// Stores `bytes` as "Resources/Audio/<fileName>"; returns the resource path without extension.
    std::string AddAudioFile(const std::string& fileName, const std::string& bytes) {
        const std::filesystem::path folderPath = folder.Path() / "Resources" / "Audio";
        std::filesystem::create_directories(folderPath);
        std::ofstream(folderPath / fileName, std::ios::binary) << bytes;
        return "Audio/" + std::filesystem::path(fileName).stem().string();
    }

    /// A clip of `seconds` of sound in the device's own format, loaded through the resource store.
    std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
        auto clip = engine::Resources::Load<engine::AudioClip>(AddAudioFile(name + ".wav", WavSeconds(seconds)));
        EXPECT_NE(clip, nullptr) << name;
        return clip;
    }

    /// Volumes (0..128) of the mixer channels that are sounding, in ascending order.
    static std::vector<int> SoundingVolumes() {
        std::vector<int> volumes;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
        std::sort(volumes.begin(), volumes.end());
        return volumes;
    }

    TemporaryFolder folder;
    engine::Application app;
};
