/*
 * Carries one mute flag between the sound manager, the toggle and the background: Init copies the
 * stored flag outward, and each later change of the toggle is stored and shown again.
 */
#include "game/screens/VibrationToggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/sound/SoundVibrationManager.h"
#include "game/screens/ToggleBackground.h"
#include "services/haptics/HapticPlayer.h"

void VibrationToggle::Init() {
    toggle = &FindToggle("");
    imgToggleBackground = &Find<engine::ui::Image>("Background");
    const bool isMute = rkFW::SoundVibrationManager::Instance().VibrationMute();
    toggle->SetIsOnWithoutNotify(isMute);
    ToggleBackground::Show(imgToggleBackground.get(), isMute);
    toggle->onValueChanged += engine::Delegate<void(bool)>::Bind<&VibrationToggle::OnToggleChanged>(this);
}

void VibrationToggle::OnToggleChanged(bool isMute) {
    rkFW::SoundVibrationManager& sound = rkFW::SoundVibrationManager::Instance();
    // Stored first, so the sample below is requested with vibration already unmuted.
    sound.MuteVibration(isMute);
    // A sample of what has just been switched back on.
    if (!isMute) sound.Vibrate(services::HapticType::MediumImpact);
    ToggleBackground::Show(imgToggleBackground.get(), isMute);
}
