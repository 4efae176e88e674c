#include "game/screens/SettingFoldMenuView.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void SettingFoldMenuView::Init() {
    FoldMenuView::Init();
    InitSubRect();
    FindButton("SettingBtn", engine::Delegate<void()>::Bind<&SettingFoldMenuView::OnBtnSetting>(this));
    FoldWithoutTween();
}

void SettingFoldMenuView::InitSubRect() {
    AddSubRect(FindRect("VibrationToggle"));
    AddSubRect(FindRect("SoundToggle"));
}

void SettingFoldMenuView::OnBtnSetting() { Swith(); }
