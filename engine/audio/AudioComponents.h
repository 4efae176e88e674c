#pragma once
// Makes audio known to scene files, prefabs, Instantiate and the resource store.

namespace engine {

/// Registers AudioSource under its class name and the AudioClip loader for ".wav" and ".ogg"
/// files, so `Resources::Load<AudioClip>("Audio/click")` finds "Audio/click.wav" or ".ogg".
/// Safe to call more than once.
void RegisterAudioComponents();

}  // namespace engine
