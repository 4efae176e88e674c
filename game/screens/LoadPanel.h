#pragma once
// The loading screen: a bar that runs to 0.7 by itself while the game scene loads, and to full
// when the game scene has started, before the panel closes itself.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/ui/PanelBase.h"

namespace engine::ui {
class Slider;
}

class LoadPanel : public rkFW::PanelBase {
public:
    /// Runs the bar from where it is to full in 0.3 s, then closes the panel one frame after the
    /// bar is full. Called by the game scene's driver when the game scene has started.
    void SetFullAndClose();

protected:
    void Init() override;
    void OnData(rkFW::PanelOpenEventArgs* args) override;
    /// Registers the panel's fixed words for the current language.
    void AddMultiLanguage() override;

private:
    engine::Routine FillAndClose();

    engine::Ref<engine::ui::Slider> slider;
    std::optional<engine::Tween> sliderTween;
};
