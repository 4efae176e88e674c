#pragma once
// The system's SDL_mixer (libSDL2_mixer-2.0.so.0), opened when the sound device first opens instead
// of linked: linked, it and the decoders it needs (FluidSynth with GLib, JACK and readline, ModPlug,
// Opus, Vorbis: sixteen libraries) are mapped at every start, and no start plays a sound before its
// first frame. Holds the entry points the mixer and its clips use.
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct SdlMixer {
    /// The loaded library, loaded on the first call; null when the system has none or it lacks an
    /// entry point, with the reason in `error` (each call). Main thread only, as sound is.
    static const SdlMixer* Get(std::string& error);
    /// The library once `Get` has returned it: what a decoded chunk needs to be freed.
    static const SdlMixer& Loaded();

    decltype(&Mix_Init) init;
    decltype(&Mix_Quit) quit;
    decltype(&Mix_OpenAudioDevice) openAudioDevice;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_Volume) volume;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
};

}  // namespace engine
