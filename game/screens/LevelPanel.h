#pragma once
// The in-level screen: the level number, the target mark over the bar of the cut share (moved
// after each shot), one icon per shot left, and the settings menu with the return button.
#include "engine/core/Ref.h"
#include "framework/ui/PanelBase.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

class DiamondView;
class LevelBulletView;

class LevelPanel : public rkFW::PanelBase {
public:
    /// A shot was fired: one icon empties.
    void OnLevelShot();
    /// A shot ended: the bar moves to the level's cut share over 0.3 s (in-sine).
    void OnLevelShotEnd();
    /// The return button: the level is abandoned.
    void ReturnCallback();

protected:
    void Init() override;
    void OnData(rkFW::PanelOpenEventArgs* args) override;
    void RegisterEvent() override;
    void UnregisterEvent() override;

private:
    engine::Ref<DiamondView> diamondView;
    engine::Ref<LevelBulletView> bulletView;
    engine::Ref<engine::ui::Slider> sliderTarget;
    engine::Ref<engine::ui::Slider> sliderProgress;
    engine::Ref<engine::ui::Text> txtLevel;
};
