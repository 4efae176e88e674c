#pragma once
// The SDL_mixer device that every clip and source shares: opened on first use for the running
// Application and closed with that Application's context. It hands out mixer channels that
// stay reserved until released, so the mixer finishing a sound on its own (by the sound card's
// clock) never frees a channel that a source still counts as playing by the game clock.
struct Mix_Chunk;

namespace engine {

class AudioMixer {
public:
    /// Opens the device if it is not open yet. Headless runs use SDL's silent "dummy" driver, and
    /// so do windowed runs without a sound device (with a warning), so clips still decode and
    /// sources keep time. False, with an error line, when there is no running Application or
    /// even the silent driver fails.
    static bool Open();
    static bool IsOpen();

    /// Plays `chunk` from its start on a newly reserved channel (more channels are made when all
    /// are reserved), endlessly when `loop` is set, at `volume` in [0, 1]; opens the device if
    /// needed. Returns the channel, or -1 (logged) when nothing could be played.
    static int Play(Mix_Chunk* chunk, bool loop, float volume);
    /// Plays `chunk` again from its start on a channel this caller holds.
    static void Replay(int channel, Mix_Chunk* chunk, bool loop);
    /// Sets the loudness of a held channel, `volume` in [0, 1].
    static void SetVolume(int channel, float volume);
    /// Silences a held channel and releases it; -1 is ignored.
    static void Release(int channel);

    /// Seconds of sound in a chunk decoded for the mixer. The device format is fixed (not the
    /// sound card's), so a clip decoded under one Application plays right under the next.
    static float LengthOf(const Mix_Chunk& chunk);
};

}  // namespace engine
