#pragma once
// The start screen: the level number, the diamond count, the settings menu and the play button,
// which fades in over 1 s and ignores presses until it has.
#include "engine/core/Ref.h"
#include "framework/ui/PanelBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class DiamondView;
class SettingFoldMenuView;

class StartPanel : public rkFW::PanelBase {
public:
    /// The play button: closes the panel, then starts the level.
    void OnBtnPlay();

protected:
    void Init() override;
    void OnData(rkFW::PanelOpenEventArgs* args) override;
    /// Registers the panel's fixed words for the current language.
    void AddMultiLanguage() override;

private:
    engine::Ref<SettingFoldMenuView> settingFoldMenu;
    engine::Ref<DiamondView> diamondView;
    engine::Ref<engine::ui::Image> imgBtnPlay;
    engine::Ref<engine::ui::Button> btnPlay;
    engine::Ref<engine::ui::Text> txtLevel;
};
