#pragma once
// The win screen: after one frame its title drops in from four times its size, then its button
// fades in and becomes pressable about one frame plus 1.0 s after the panel opened. The button
// goes on to the next level. Confetti rains over the lawn meanwhile.
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/ui/PanelBase.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class WinPanel : public rkFW::PanelBase {
public:
    /// The button: the next level is prepared and its start screen shown, then the panel closes.
    void OnBtnContinue();

protected:
    void Init() override;
    void OnData(rkFW::PanelOpenEventArgs* args) override;
    /// Registers the panel's fixed words for the current language.
    void AddMultiLanguage() override;

private:
    engine::Routine Entrance();

    engine::Ref<engine::ui::RectTransform> rectTitle;
    engine::Ref<engine::ui::Button> btnContinue;
    engine::Ref<engine::ui::Image> imgBtnContinue;
    engine::Ref<engine::ui::Text> txtBtnContinue;
};
