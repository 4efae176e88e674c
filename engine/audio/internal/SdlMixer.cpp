/*
 * Resolves SDL_mixer's functions by name at run time into one table kept for the rest of the
 * process. Get and Loaded both go through Library, whose static runs Load on first use only. A
 * failed load is kept as well, so later calls to Get report the same reason instead of trying
 * again.
 */
#include "engine/audio/internal/SdlMixer.h"

#include <cassert>
#include <optional>

#include "engine/core/SystemLibrary.h"

namespace engine {
namespace {

constexpr const char* libraryName = "libSDL2_mixer-2.0.so.0";

std::optional<SdlMixer> Load(std::string& error) {
    // Never closed: decoded chunks may outlive every application and are freed through it.
    SystemLibrary library(libraryName, "libsdl2-mixer-2.0-0", "sound");
    SdlMixer mixer{};
    // The chain stops at the first name not found, so error() is read right after the lookup that
    // failed.
    const bool complete = library.Find("Mix_Init", mixer.init) &&
                          library.Find("Mix_Quit", mixer.quit) &&
                          library.Find("Mix_OpenAudioDevice", mixer.openAudioDevice) &&
                          library.Find("Mix_CloseAudio", mixer.closeAudio) &&
                          library.Find("Mix_AllocateChannels", mixer.allocateChannels) &&
                          library.Find("Mix_Volume", mixer.volume) &&
                          library.Find("Mix_PlayChannel", mixer.playChannel) &&
                          library.Find("Mix_HaltChannel", mixer.haltChannel) &&
                          library.Find("Mix_LoadWAV_RW", mixer.loadWavRw) &&
                          library.Find("Mix_FreeChunk", mixer.freeChunk);
    if (!complete) {
        error = library.error();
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
    // Read after Library(), whose first call is what fills it. After a successful load the text is
    // empty, so this also clears an old message in the caller's string.
    error = LoadError();
    return library ? &*library : nullptr;
}

const SdlMixer& SdlMixer::Loaded() {
    const std::optional<SdlMixer>& library = Library();
    assert(library && "a chunk exists only once the library has loaded");
    return *library;
}

}  // namespace engine
