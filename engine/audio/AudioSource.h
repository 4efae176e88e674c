#pragma once
// Plays audio clips on a game object: its own clip (Play, Stop, optionally looping) and any number
// of one-shots layered over it, each on its own mixer channel. Playback is timed by the game's
// real-time clock rather than by the mixer, so whether a source plays is the same in every run,
// headless ones included, and matches what the listener hears in windowed runs.
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/FieldVisitor.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Replaces the source's clip; a different clip stops the source's own playback (one-shots
    /// play on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    /// Loudness in [0, 1] of everything the source plays.
    float volume() const { return volume_; }
    /// Clamped to [0, 1] (NaN counts as 0); changes the loudness of what plays now too.
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    /// Takes effect at once: switched off, the clip stops at the end of its current round;
    /// switched on, it starts over when the current round ends.
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    /// Silences or restores everything the source plays; muted sounds go on and keep time.
    void SetMute(bool mute);
    /// Whether the clip starts by itself each time the source becomes enabled (new sources do).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }

    /// Starts the clip from its beginning (again, if it is playing); one-shots are not affected.
    /// Nothing happens without a clip; a disabled or inactive source refuses with a warning.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    /// Plays `clip` once over whatever the source plays, at volume × `volumeScale` (negative
    /// scales count as 0); the source's own clip stays as it is. A missing clip or a disabled
    /// source is refused with a warning.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    /// True while the source's clip plays (until its length has passed on the real-time clock,
    /// for ever when looping) or any of its one-shots does. This is the game engines' meaning,
    /// which "play only if nothing plays" and "stop if it plays" callers rely on.
    bool isPlaying() const;

    static void Fields(FieldVisitor& visitor, AudioSource& source);

    void Awake() override;
    void OnEnable() override;
    /// Lets go of the mixer channels of sounds whose time is over, and starts a looping clip's
    /// next round when looping was switched on during a single round.
    void Update() override;
    void OnDisable() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double start;       // real time at which the current round began
        float volumeScale;
        int channel;        // held mixer channel; -1 while silent for want of a mixer
        bool mixerLoops;    // the mixer repeats it by itself
    };

    static double Now();
    /// When the round of a repeating voice that `now` falls in began.
    static double CurrentRoundStart(const Voice& voice, double now);
    bool OwnClipPlaying(double now) const;
    float Loudness(float volumeScale) const;
    void ApplyVolumes();
    void StopOwnClip();
    /// False, with a warning naming `what` was refused, when the source cannot play now.
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    std::optional<Voice> own_;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
