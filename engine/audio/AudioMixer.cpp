/*
 * Opens one audio device per engine context and shares its channels among callers. Play opens the
 * device on demand, reserves a channel and returns its number, which the caller passes to Replay
 * and SetVolume and finally to Release. Reservations live in the context's MixerState, apart from
 * the mixer's own idea of what is playing. Calls with channel -1 do nothing, so a caller whose
 * Play failed needs no special case.
 */
#include "engine/audio/AudioMixer.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/internal/SdlMixer.h"
#include "engine/core/Application.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int frequency = 44100;
constexpr Uint16 sampleFormat = AUDIO_S16SYS;
constexpr int outputChannels = 2;
// Two channels of 16-bit samples make 4 bytes per frame; LengthOf depends on this matching
// sampleFormat.
constexpr int bytesPerFrame = outputChannels * 2;
// At 44100 frames per second this is about 23 ms of sound per buffer.
constexpr int bufferFrames = 1024;

/// The device as one application opened it; it closes with the application's context.
struct MixerState {
    MixerState() = default;
    // Undoes Open in reverse: channels stop before the device closes, and SDL audio goes last. A
    // state that never opened has no mixer to call.
    ~MixerState() {
        if (!open) return;
        mixer->haltChannel(-1);
        mixer->closeAudio();
        mixer->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    MixerState(const MixerState&) = delete;
    MixerState& operator=(const MixerState&) = delete;

    bool open = false;
    const SdlMixer* mixer = nullptr;  // once open
    std::vector<bool> reserved;  // per mixer channel
};

// Looked up on every call, because the current context, and with it the device, can change between
// Applications.
MixerState& State() { return EngineContext::Current().Get<MixerState>(); }

int MixerVolume(float volume) {
    if (!(volume > 0)) return 0;  // NaN too
    // Adding 0.5 rounds to the nearest step of 0 to 128: 0.7 gives 89.6 + 0.5, cut to 90.
    return static_cast<int>(std::min(volume, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

/// Starts SDL audio and opens the mixer on it, with `driver` or, when null, SDL's choice.
bool StartDevice(const SdlMixer& mixer, const char* driver) {
    // Override priority lets this choice win over the SDL_AUDIODRIVER environment variable; the
    // reset below keeps it from affecting later starts.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No format changes allowed: SDL converts to whatever the sound card wants.
    if (started && mixer.openAudioDevice(frequency, sampleFormat, outputChannels, bufferFrames, nullptr, 0) != 0) {
        // SDL picks its driver when the audio subsystem starts, so it must be shut down for a
        // second attempt to get another one.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        started = false;
    }
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return started;
}

}  // namespace

bool AudioMixer::Open() {
    MixerState& state = State();
    if (state.open) return true;
    Application* application = Application::Current();
    if (!application) {
        Log::Error("AudioMixer: there is no running application to open the sound device for");
        return false;
    }
    std::string loadError;
    const SdlMixer* mixer = SdlMixer::Get(loadError);
    if (!mixer) {
        Log::Error("AudioMixer: " + loadError);
        return false;
    }
    // Headless runs (tests, bots, benchmarks) never make a sound.
    bool started = StartDevice(*mixer, application->isHeadless() ? "dummy" : nullptr);
    if (!started && !application->isHeadless()) {
        Log::Warning(std::string("AudioMixer: no sound device (") + SDL_GetError() + "); playing silently");
        started = StartDevice(*mixer, "dummy");
    }
    if (!started) {
        Log::Error(std::string("AudioMixer: even the silent audio driver cannot start: ") + SDL_GetError());
        return false;
    }
    // Missing OGG support is only a warning, since WAV files still decode.
    if ((mixer->init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
        Log::Warning(std::string("AudioMixer: OGG decoding is unavailable: ") + Mix_GetError());
    // Set only after everything needed has started, so a failed Open is tried afresh on the next
    // call.
    state.open = true;
    state.mixer = mixer;
    // Passing -1 asks for the current number of channels without changing it.
    state.reserved.assign(static_cast<size_t>(mixer->allocateChannels(-1)), false);
    return true;
}

bool AudioMixer::IsOpen() { return State().open; }

int AudioMixer::Play(Mix_Chunk* chunk, bool loop, float volume) {
    if (!Open()) return -1;
    MixerState& state = State();
    auto free = std::find(state.reserved.begin(), state.reserved.end(), false);
    if (free == state.reserved.end()) {
        // Doubles the channels, with a minimum of 8: 8 reserved ones grow to 16. The list takes
        // the size the mixer really granted, and the search is repeated because resizing
        // invalidates the iterator.
        const size_t count = std::max<size_t>(state.reserved.size() * 2, 8);
        state.reserved.resize(static_cast<size_t>(state.mixer->allocateChannels(static_cast<int>(count))), false);
        free = std::find(state.reserved.begin(), state.reserved.end(), false);
        if (free == state.reserved.end()) {
            Log::Error("AudioMixer: no mixer channel is free");
            return -1;
        }
    }
    const int channel = static_cast<int>(free - state.reserved.begin());
    // Set before playback so the sound does not start at the loudness the channel's last user
    // left.
    state.mixer->volume(channel, MixerVolume(volume));
    // The channel is named explicitly: left to choose, the mixer would take one that merely
    // finished playing, though a source may still hold it. The last argument counts extra repeats,
    // with -1 for endless.
    if (state.mixer->playChannel(channel, chunk, loop ? -1 : 0) != channel) {
        Log::Error(std::string("AudioMixer: cannot play a clip: ") + Mix_GetError());
        return -1;
    }
    *free = true;
    return channel;
}

void AudioMixer::Replay(int channel, Mix_Chunk* chunk, bool loop) {
    const MixerState& state = State();
    if (channel < 0 || !state.open) return;
    if (state.mixer->playChannel(channel, chunk, loop ? -1 : 0) != channel)
        Log::Error(std::string("AudioMixer: cannot play a clip: ") + Mix_GetError());
}

void AudioMixer::SetVolume(int channel, float volume) {
    const MixerState& state = State();
    if (channel < 0 || !state.open) return;
    state.mixer->volume(channel, MixerVolume(volume));
}

void AudioMixer::Release(int channel) {
    MixerState& state = State();
    // The upper bound protects the index into `reserved`, which has one entry per mixer channel.
    if (channel < 0 || !state.open || static_cast<size_t>(channel) >= state.reserved.size()) return;
    state.mixer->haltChannel(channel);
    state.reserved[static_cast<size_t>(channel)] = false;
}

float AudioMixer::LengthOf(const Mix_Chunk& chunk) {
    // For example, 176400 bytes / 4 / 44100 is 1 second.
    return static_cast<float>(static_cast<double>(chunk.alen) / bytesPerFrame / frequency);
}

}  // namespace engine
