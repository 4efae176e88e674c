#pragma once
// The settings menu's switch of sound and music together: on means muted. Its background shows
// while sound plays.
#include "engine/core/Ref.h"
#include "framework/ui/ViewBase.h"

namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

class SoundToggle : public rkFW::ViewBase {
public:
    /// The toggle's listener: mutes or unmutes sound and music, then updates the background.
    void OnToggleChanged(bool isMute);

protected:
    /// Reads the stored music setting into the toggle before listening, so nothing fires.
    void Init() override;

private:
    engine::Ref<engine::ui::Image> imgToggleBackground;
    engine::Ref<engine::ui::Toggle> toggle;
};
