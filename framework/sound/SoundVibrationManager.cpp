/*
 * Plays music, single sounds and a looped sound on three audio sources, and keeps the mute
 * settings in Prefs. Init must run first, since it creates the sources and the haptic player;
 * without them the play and vibrate calls do nothing. A play request goes to Play, which reuses
 * the source's clip, takes a cached one or loads it, and PlayLoaded then starts it. Loads report
 * through a callback, so a clip may start later than it was asked for.
 */
#include "framework/sound/SoundVibrationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "framework/res/ResManager.h"

namespace rkFW {
namespace {

const std::string audioFolder = "Audio/";

// An absent key reads as 0, so nothing is muted until a setting is stored.
bool StoredMute(const std::string& key) { return engine::Prefs::GetInt(key, 0) > 0; }

void StoreMute(const std::string& key, bool isMute) { engine::Prefs::SetInt(key, isMute ? 1 : 0); }

}  // namespace

void SoundVibrationManager::Init() {
    Init(StoredMute(Music_Mute_Settings_Key), StoredMute(Sound_Mute_Settings_Key),
         StoredMute(Vibration_Mute_Settings_Key));
}

void SoundVibrationManager::Init(bool muteMusic, bool muteSound, bool muteVibration) {
    vibrationsManager = std::make_unique<services::HapticPlayer>();
    dictAudio.clear();
    audioMusic = AddSource();
    audioSound = AddSource();
    audioLoop = AddSource();
    audioMusic->SetLoop(true);
    audioLoop->SetLoop(true);
    // The mute calls come after the sources exist because they also set the mute on them; each
    // writes its value back to Prefs too.
    MuteVibration(muteVibration);
    MuteSound(muteSound);
    MuteMusic(muteMusic);
}

engine::AudioSource* SoundVibrationManager::AddSource() {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

void SoundVibrationManager::StopIfPlaying(engine::AudioSource* source) {
    if (source && source->isPlaying()) source->Stop();
}

void SoundVibrationManager::MuteMusic(bool isMute) {
    musicMute = isMute;
    if (audioMusic) {
        audioMusic->SetMute(isMute);
        // Music is stopped, not just silenced, so unmuting does not bring it back; PlayerLastMusic
        // can start it again.
        if (isMute) StopIfPlaying(audioMusic.get());
    }
    StoreMute(Music_Mute_Settings_Key, isMute);
}

void SoundVibrationManager::MuteSound(bool isMute) {
    soundMute = isMute;
    // One setting covers both single and looped sounds.
    for (engine::AudioSource* source : {audioSound.get(), audioLoop.get()}) {
        if (!source) continue;
        source->SetMute(isMute);
        if (isMute) StopIfPlaying(source);
    }
    StoreMute(Sound_Mute_Settings_Key, isMute);
}

void SoundVibrationManager::MuteSoundAndMusic(bool isMute) {
    MuteMusic(isMute);
    MuteSound(isMute);
}

void SoundVibrationManager::MuteVibration(bool isMute) {
    vibrationMute = isMute;
    StoreMute(Vibration_Mute_Settings_Key, isMute);
}

void SoundVibrationManager::PlayerMusic(const std::string& name, float volume) {
    // Remembered even while muted, so that PlayerLastMusic has a name to start after unmuting. The
    // volume is not kept; it restarts at 1.
    lastMusic = name;
    if (musicMute || !audioMusic) return;
    audioMusic->SetVolume(volume);
    // Asking again for the music that is already playing changes its volume but does not restart
    // it.
    Play(*audioMusic, name, false);
}

void SoundVibrationManager::PlayerLastMusic() {
    if (!lastMusic.empty()) PlayerMusic(lastMusic, 1.0f);
}

void SoundVibrationManager::StopMusic() { StopIfPlaying(audioMusic.get()); }

void SoundVibrationManager::PlaySound(const std::string& name, float volume) {
    if (soundMute || !audioSound) return;
    audioSound->SetVolume(volume);
    // A busy source gets the new sound as a one-shot on top, so the current one is not cut off; an
    // idle source takes it as its clip. The choice is made now and holds even if the clip still
    // has to load.
    Play(*audioSound, name, audioSound->isPlaying());
}

void SoundVibrationManager::PlaySound(const std::vector<std::string>& names) {
    if (names.empty()) return;
    // The upper bound is exclusive: three names give an index from 0 to 2. An empty list has to be
    // turned away first, as it leaves no index to draw.
    const auto index = engine::Random::Range(0, static_cast<int32_t>(names.size()));
    PlaySound(names[static_cast<size_t>(index)], 1.0f);
}

void SoundVibrationManager::TryPlaySound(const std::string& name, float volume) {
    // Unlike PlaySound, a request made while the source is busy is dropped, not layered.
    if (soundMute || !audioSound || audioSound->isPlaying()) return;
    audioSound->SetVolume(volume);
    Play(*audioSound, name, false);
}

void SoundVibrationManager::PlaySoundOneShot(const std::string& name) {
    // Does not test soundMute; silence rests on the mute that MuteSound sets on the source. The
    // volume is left as an earlier call set it.
    if (audioSound) Play(*audioSound, name, true);
}

void SoundVibrationManager::PlayButtonSound() { PlaySoundOneShot("UIButton"); }

void SoundVibrationManager::PlayDiamondSound() { PlaySoundOneShot("diamond"); }

void SoundVibrationManager::StopSound(const std::string& name) {
    if (!audioSound || !audioSound->isPlaying()) return;
    // An empty name stops whatever plays. A given name is compared with the source's set clip,
    // which one-shots do not change.
    if (name.empty() || (audioSound->clip() && audioSound->clip()->name() == name)) audioSound->Stop();
}

void SoundVibrationManager::PlayLoopSound(const std::string& name, float volume) {
    if (soundMute || !audioLoop) return;
    audioLoop->SetVolume(volume);
    Play(*audioLoop, name, false);
}

void SoundVibrationManager::StopLoopSound() { StopIfPlaying(audioLoop.get()); }

void SoundVibrationManager::Vibrate(services::HapticType hapticType) {
    if (vibrationMute || !vibrationsManager) return;
    vibrationsManager->Play(hapticType);
}

void SoundVibrationManager::VibrateByPlatform() { Instance().Vibrate(services::HapticType::HeavyImpact); }

void SoundVibrationManager::Play(engine::AudioSource& source, const std::string& name, bool isOnShot) {
    const std::shared_ptr<engine::AudioClip>& current = source.clip();
    // The name of the set clip decides: if it matches, a playing source is left alone and a
    // stopped one starts again without a lookup. One-shots skip this, since they must sound each
    // time.
    if (!isOnShot && current && current->name() == name) {
        if (!source.isPlaying()) PlayLoaded(source, current, false);
        return;
    }
    const std::string path = audioFolder + name;
    if (auto cached = dictAudio.find(path); cached != dictAudio.end() && cached->second) {
        PlayLoaded(source, cached->second, isOnShot);
        return;
    }
    // Both may be gone by the time the clip arrives (the application ended, the host was disposed).
    engine::Ref<SoundVibrationManager> self = this;
    engine::Ref<engine::AudioSource> target = &source;
    Res::ResManager::Instance().LoadAsset<engine::AudioClip>(
        path, Res::EResType::Audio,
        [self, target, isOnShot](const std::string& loadedPath, std::shared_ptr<engine::AudioClip> clip) {
            if (!self) return;
            if (!clip) {
                // Requests for it go on trying (the file may be put back), but it is told once.
                if (self->reportedMissing.insert(loadedPath).second)
                    engine::Log::Error("SoundVibrationManager: no audio clip at '" + loadedPath +
                                       "'; it stays silent");
                return;
            }
            // Cached before the target is checked, so the clip is kept for later requests even
            // when its source has gone.
            self->dictAudio[loadedPath] = clip;
            if (target) self->PlayLoaded(*target, clip, isOnShot);
        });
}

void SoundVibrationManager::PlayLoaded(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip,
                                       bool isOnShot) {
    // Written for whoever needs to know what was heard: the dummy audio driver of headless runs
    // keeps no record.
    engine::Log::Debug("SoundVibrationManager: plays '" + clip->name() + "'" + (isOnShot ? " once" : ""));
    if (isOnShot) {
        source.PlayOneShot(clip);
    } else {
        // The clip is set before Play, and stays set afterwards for the name checks in Play and
        // StopSound.
        source.SetClip(clip);
        source.Play();
    }
}

}  // namespace rkFW
