#pragma once
// The lose screen: its title fades in over 0.8 s, then its button over 0.6 s; the button becomes
// pressable 1.4 s after the panel opened and offers the same level again.
#include "engine/core/Ref.h"
#include "framework/ui/PanelBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class LosePanel : public rkFW::PanelBase {
public:
    /// The button: the level is prepared again and its start screen shown, then the panel closes.
    void OnBtnContinue();

protected:
    void Init() override;
    void OnData(rkFW::PanelOpenEventArgs* args) override;
    /// Registers the panel's fixed words for the current language.
    void AddMultiLanguage() override;

private:
    engine::Ref<engine::ui::Button> btnContinue;
    engine::Ref<engine::ui::Image> imgTitle;
    engine::Ref<engine::ui::Image> imgBtnContinue;
    engine::Ref<engine::ui::Text> txtBtnContinue;
};
