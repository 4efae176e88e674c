/*
 * Connects audio to the engine's data loading through two independent registrations: a component
 * type and a loader shared by two extensions.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
    Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, &AudioClip::Load);
}

}  // namespace engine
