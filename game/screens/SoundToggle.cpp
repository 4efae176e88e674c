/*
 * Keeps the toggle, its background and the sound manager in step: Init copies the manager's state
 * into the toggle, and OnToggleChanged carries each later change back.
 */
#include "game/screens/SoundToggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/screens/ToggleBackground.h"

void SoundToggle::Init() {
    toggle = &FindToggle("");
    imgToggleBackground = &Find<engine::ui::Image>("Background");
    const bool isMute = rkFW::SoundVibrationManager::Instance().MusicMute();
    // Setting the value without notice keeps the stored state from being written back. As no
    // listener runs, the background has to be updated by hand on the next line.
    toggle->SetIsOnWithoutNotify(isMute);
    ToggleBackground::Show(imgToggleBackground.get(), isMute);
    toggle->onValueChanged += engine::Delegate<void(bool)>::Bind<&SoundToggle::OnToggleChanged>(this);
}

void SoundToggle::OnToggleChanged(bool isMute) {
    rkFW::SoundVibrationManager::Instance().MuteSoundAndMusic(isMute);
    ToggleBackground::Show(imgToggleBackground.get(), isMute);
}
