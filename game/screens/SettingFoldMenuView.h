#pragma once
// The settings menu: a fold menu opened and closed by its "SettingBtn", whose items are the sound
// and vibration toggles. It starts folded.
#include "framework/ui/FoldMenuView.h"

class SettingFoldMenuView : public rkFW::FoldMenuView {
public:
    /// The settings button: unfolds when folded, folds otherwise.
    void OnBtnSetting();

protected:
    void Init() override;
    /// Adds the items that fold: "VibrationToggle", then "SoundToggle".
    virtual void InitSubRect();
};
