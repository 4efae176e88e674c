#pragma once
// The settings menu's switch of vibration: on means muted. Switching vibration back on plays one
// medium haptic as a sample. Its background shows while vibration is on.
#include "engine/core/Ref.h"
#include "framework/ui/ViewBase.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

class VibrationToggle : public rkFW::ViewBase {
public:
    /// The toggle's listener: mutes or unmutes vibration (with a sample when it comes back), then
    /// updates the background.
    void OnToggleChanged(bool isMute);

protected:
    /// Reads the stored vibration setting into the toggle before listening, so nothing fires.
    void Init() override;

private:
    engine::Ref<engine::ui::Image> imgToggleBackground;
    engine::Ref<engine::ui::Toggle> toggle;
};
