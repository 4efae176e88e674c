#pragma once
// The framework's one owner of audio playback and haptic feedback: a music source, a sound-effect
// source and a source for looping effects on its own object, a cache of the clips it has loaded,
// a haptic player, and the three player settings (music, sound and vibration muted) kept in the
// persistent store. Clips are named bare ("UIButton") and live under "Audio/" in the resources.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/core/MonoSingleton.h"
#include "services/haptics/HapticPlayer.h"

namespace rkFW {

class SoundVibrationManager : public MonoSingleton<SoundVibrationManager> {
public:
    static inline const std::string Sound_Mute_Settings_Key = "Sound_Mute_Settings_Key";
    static inline const std::string Music_Mute_Settings_Key = "Music_Mute_Settings_Key";
    static inline const std::string Vibration_Mute_Settings_Key = "Vibration_Mute_Settings_Key";

    bool MusicMute() const { return musicMute; }
    bool SoundMute() const { return soundMute; }
    bool VibrationMute() const { return vibrationMute; }

    /// Framework start-up, once: reads the three stored settings (a value above 0 is muted, a
    /// missing key is 0) and starts with them.
    void Init();
    /// Creates the haptic player, the clip cache and the sources, applies the three settings and
    /// stores all three. Every call adds a new set of sources, so it belongs to start-up alone.
    void Init(bool muteMusic, bool muteSound, bool muteVibration);

    /// Muting silences and stops the music; unmuting only lifts the silence (the caller resumes
    /// the music with PlayerLastMusic if it wants). Stored at once.
    void MuteMusic(bool isMute);
    /// Muting silences and stops every sound effect, looping ones included. Stored at once.
    void MuteSound(bool isMute);
    /// The settings menu's one switch for both.
    void MuteSoundAndMusic(bool isMute);
    /// Stored at once.
    void MuteVibration(bool isMute);

    /// Plays `name` as the looping music at `volume` in [0, 1]; the music already playing under
    /// that name goes on without a restart. Remembered even while music is muted.
    void PlayerMusic(const std::string& name, float volume);
    /// The last music asked for, at full volume; nothing if none was.
    void PlayerLastMusic();
    void StopMusic();

    /// Plays `name` at `volume` in [0, 1] (which also sets the loudness of what the effect source
    /// plays now), layered over any effect that is playing.
    void PlaySound(const std::string& name, float volume);
    /// One of `names` picked at random, at full volume; nothing for an empty list.
    void PlaySound(const std::vector<std::string>& names);
    /// Plays `name` as the effect source's own clip, but only when no effect is playing.
    void TryPlaySound(const std::string& name, float volume);
    /// Plays `name` once over what the effect source plays; silent while sound is muted because
    /// the source is.
    void PlaySoundOneShot(const std::string& name);
    void PlayButtonSound();
    void PlayDiamondSound();
    /// Stops the effect source; with a name, only when its own clip has exactly that name (a
    /// one-shot layered over it is not its clip).
    void StopSound(const std::string& name = "");

    /// Plays `name` over and over on the loop source (an engine running under the other effects),
    /// at `volume` in [0, 1]; the loop already playing under that name goes on. Nothing while
    /// sound is muted.
    void PlayLoopSound(const std::string& name, float volume);
    /// Stops the looping effect, if one plays.
    void StopLoopSound();

    /// Plays a haptic of `hapticType` unless vibration is muted.
    void Vibrate(services::HapticType hapticType);
    /// The game's collision haptic: a heavy impact.
    void VibrateByPlatform();

private:
    /// Plays `name` on `source`: as its own clip, or layered over it once with `isOnShot`. A clip
    /// that is not cached yet is loaded first and played when it arrives.
    void Play(engine::AudioSource& source, const std::string& name, bool isOnShot);
    void PlayLoaded(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip, bool isOnShot);
    engine::AudioSource* AddSource();
    static void StopIfPlaying(engine::AudioSource* source);

    bool musicMute = false;
    bool soundMute = false;
    bool vibrationMute = false;
    engine::Ref<engine::AudioSource> audioMusic;
    engine::Ref<engine::AudioSource> audioSound;
    engine::Ref<engine::AudioSource> audioLoop;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> dictAudio;
    std::unique_ptr<services::HapticPlayer> vibrationsManager;
    std::string lastMusic;
    /// Paths of clips found missing, each told once.
    std::set<std::string> reportedMissing;
};

}  // namespace rkFW
