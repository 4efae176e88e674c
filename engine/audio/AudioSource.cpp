/*
 * Tracks each sound as a Voice: its clip, start time and mixer channel. Play and PlayOneShot
 * create voices, Update retires them once the clock passes their length, and Stop drops them all.
 * The clock alone decides what counts as playing, so a voice without a channel still runs its full
 * time. Each voice shares ownership of its clip, keeping the samples alive while the mixer uses
 * them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

float UnitInterval(float value) { return value > 0 ? std::min(value, 1.0f) : 0.0f; }  // NaN gives 0

// The end itself counts as over, so a clip of zero length is over as soon as it starts.
bool RoundOver(double start, const AudioClip& clip, double now) { return now >= start + clip.length(); }

}  // namespace

AudioSource::~AudioSource() { Stop(); }

// The real-time clock, not the scaled one: sound goes on while the game is paused by timeScale,
// and in windowed runs it follows the sound card better than the stall-capped unscaled time.
double AudioSource::Now() { return Time::realtimeSinceStartupAsDouble(); }

double AudioSource::CurrentRoundStart(const Voice& voice, double now) {
    const double length = voice.clip->length();
    // A zero length would divide by zero below. Otherwise whole rounds are skipped: start 10,
    // length 2 and now 15.5 give floor(2.75) = 2 rounds, so 14.
    if (length <= 0 || now <= voice.start) return voice.start;
    return voice.start + std::floor((now - voice.start) / length) * length;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    StopOwnClip();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = UnitInterval(volume);
    ApplyVolumes();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    // Without this, a clip that has looped for several rounds would be measured from its first
    // start and cut off at the next Update. Switching on needs nothing here, as Update starts the
    // repeat.
    if (own_ && loop_) own_->start = CurrentRoundStart(*own_, Now());
    loop_ = loop;
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolumes();
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("AudioSource on '" + name() + "': cannot " + what + " while the source is disabled or inactive");
    return false;
}

void AudioSource::Play() {
    if (!clip_ || !CanPlay("play")) return;
    // Releases the old channel first, so a restart can reuse it instead of taking another.
    StopOwnClip();
    own_ = Voice{.clip = clip_,
                 .start = Now(),
                 .volumeScale = 1,
                 .channel = AudioMixer::Play(clip_->chunk_, loop_, Loudness(1)),
                 .mixerLoops = loop_};
}

void AudioSource::Stop() {
    StopOwnClip();
    for (Voice& voice : oneShots_) AudioMixer::Release(voice.channel);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    if (!clip) {
        Log::Warning("AudioSource on '" + name() + "': PlayOneShot was called without a clip");
        return;
    }
    const float scale = volumeScale > 0 ? volumeScale : 0.0f;
    // Started before the voice is built, because building it moves `clip` away.
    const int channel = AudioMixer::Play(clip->chunk_, false, Loudness(scale));
    oneShots_.push_back(
        {.clip = std::move(clip), .start = Now(), .volumeScale = scale, .channel = channel, .mixerLoops = false});
}

bool AudioSource::OwnClipPlaying(double now) const {
    // Reads loop_ and not mixerLoops, so a loop just switched on keeps the clip playing before
    // Update has restarted it.
    return own_ && (loop_ || !RoundOver(own_->start, *own_->clip, now));
}

bool AudioSource::isPlaying() const {
    const double now = Now();
    return OwnClipPlaying(now) || std::any_of(oneShots_.begin(), oneShots_.end(), [now](const Voice& voice) {
               return !RoundOver(voice.start, *voice.clip, now);
           });
}

// Visits the members directly, without the setters, so Awake has to bring the volume into range.
void AudioSource::Fields(FieldVisitor& visitor, AudioSource& source) {
    visitor.Field("clip", source.clip_);
    visitor.Field("volume", source.volume_);
    visitor.Field("loop", source.loop_);
    visitor.Field("mute", source.mute_);
    visitor.Field("playOnAwake", source.playOnAwake_);
}

void AudioSource::Awake() { volume_ = UnitInterval(volume_); }  // data may hold any number

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::Update() {
    const double now = Now();
    // A voice the mixer already loops stays as it is, with its old start. One whose loop was
    // switched on midway is restarted once: started at 10 with length 2, at 12.1 its round start
    // becomes 12, and mixerLoops stops this from repeating every frame.
    if (own_ && RoundOver(own_->start, *own_->clip, now)) {
        if (!loop_) {
            StopOwnClip();
        } else if (!own_->mixerLoops) {
            own_->start = CurrentRoundStart(*own_, now);
            own_->mixerLoops = true;
            AudioMixer::Replay(own_->channel, own_->clip->chunk_, true);
        }
    }
    // remove_if tests each voice exactly once, so releasing the channel inside the test happens
    // once per finished sound.
    auto over = std::remove_if(oneShots_.begin(), oneShots_.end(), [now](const Voice& voice) {
        if (!RoundOver(voice.start, *voice.clip, now)) return false;
        AudioMixer::Release(voice.channel);
        return true;
    });
    oneShots_.erase(over, oneShots_.end());
}

// Nothing is paused: with playOnAwake set, enabling the source again starts the clip from its
// beginning.
void AudioSource::OnDisable() { Stop(); }

// May exceed 1, as one-shot scales have no upper limit: 0.5 × 3 gives 1.5, which the mixer side
// caps at full volume.
float AudioSource::Loudness(float volumeScale) const { return mute_ ? 0.0f : volume_ * volumeScale; }

void AudioSource::ApplyVolumes() {
    if (own_) AudioMixer::SetVolume(own_->channel, Loudness(own_->volumeScale));
    for (const Voice& voice : oneShots_) AudioMixer::SetVolume(voice.channel, Loudness(voice.volumeScale));
}

void AudioSource::StopOwnClip() {
    if (!own_) return;
    // The channel is silenced before reset() drops the voice's hold on the clip, so the mixer
    // never plays freed samples.
    AudioMixer::Release(own_->channel);
    own_.reset();
}

}  // namespace engine
