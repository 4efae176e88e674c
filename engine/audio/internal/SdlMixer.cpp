#include "engine/audio/internal/SdlMixer.h"

#include <cassert>
#include <optional>

#include "engine/core/SystemLibrary.h"

namespace engine {
namespace {

constexpr const char* libraryName = "libSDL2_mixer-2.0.so.0";

std::optional<SdlMixer> Load(std::string& error) {
    // Never closed: decoded chunks may outlive every application and are freed through it.
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        error = std::string("sound needs the system's ") + libraryName + " (Debian: libsdl2-mixer-2.0-0): " + dlerror();
        return std::nullopt;
    }
    SdlMixer mixer{};
    const bool complete = FindEntryPoint(library, "Mix_Init", mixer.init) &&
                          FindEntryPoint(library, "Mix_Quit", mixer.quit) &&
                          FindEntryPoint(library, "Mix_OpenAudioDevice", mixer.openAudioDevice) &&
                          FindEntryPoint(library, "Mix_CloseAudio", mixer.closeAudio) &&
                          FindEntryPoint(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
                          FindEntryPoint(library, "Mix_Volume", mixer.volume) &&
                          FindEntryPoint(library, "Mix_PlayChannel", mixer.playChannel) &&
                          FindEntryPoint(library, "Mix_HaltChannel", mixer.haltChannel) &&
                          FindEntryPoint(library, "Mix_LoadWAV_RW", mixer.loadWavRw) &&
                          FindEntryPoint(library, "Mix_FreeChunk", mixer.freeChunk);
    if (!complete) {
        error = std::string("the system's ") + libraryName + " lacks an entry point sound needs: " + dlerror();
        return std::nullopt;
    }
    return mixer;
}

std::string& LoadError() {
    static std::string error;
    return error;
}

const std::optional<SdlMixer>& Library() {
    static const std::optional<SdlMixer> library = Load(LoadError());
    return library;
}

}  // namespace

const SdlMixer* SdlMixer::Get(std::string& error) {
    const std::optional<SdlMixer>& library = Library();
    error = LoadError();
    return library ? &*library : nullptr;
}

const SdlMixer& SdlMixer::Loaded() {
    const std::optional<SdlMixer>& library = Library();
    assert(library && "a chunk exists only once the library has loaded");
    return *library;
}

}  // namespace engine
