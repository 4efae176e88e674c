/*
 * Decodes a resource file into a mixer chunk and owns that chunk until the last shared pointer
 * goes. The mixer must be open first, because SDL_mixer converts samples to the open device's
 * format while loading.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <filesystem>
#include <limits>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/internal/SdlMixer.h"
#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk)
    : name_(std::move(name)), chunk_(chunk), length_(AudioMixer::LengthOf(*chunk)) {}

AudioClip::~AudioClip() { SdlMixer::Loaded().freeChunk(chunk_); }

std::shared_ptr<AudioClip> AudioClip::Load(const ResourceFile& file) {
    if (!AudioMixer::Open()) {
        Log::Error("AudioClip: cannot decode '" + file.path + "': the mixer is not open");
        return nullptr;
    }
    if (file.bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Error("AudioClip: cannot decode '" + file.path + "': the file is larger than 2 GiB");
        return nullptr;
    }
    // The stream reads straight from file.bytes without a copy, which works because decoding ends
    // before this function returns. The 1 makes the loader close the stream, even on failure.
    SDL_RWops* stream = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    Mix_Chunk* chunk = stream ? SdlMixer::Loaded().loadWavRw(stream, 1) : nullptr;
    if (!chunk) {
        Log::Error("AudioClip: cannot decode '" + file.path + "': " + Mix_GetError());
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::filesystem::path(file.path).stem().string(), chunk));
}

}  // namespace engine
