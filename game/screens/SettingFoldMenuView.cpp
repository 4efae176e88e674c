/*
 * Builds the settings menu on top of FoldMenuView: it attaches the two toggle views, lists the
 * rects that fold and lets the settings button switch between the two states.
 */
#include "game/screens/SettingFoldMenuView.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/SoundToggle.h"
#include "game/screens/VibrationToggle.h"

void SettingFoldMenuView::Init() {
    FoldMenuView::Init();
    AddSubView<SoundToggle>("SoundToggle");
    AddSubView<VibrationToggle>("VibrationToggle");
    // This is a virtual call, so a derived menu can add items of its own. It comes before
    // FoldWithoutTween so that the items are listed when the menu is first folded.
    InitSubRect();
    FindButton("SettingBtn", engine::Delegate<void()>::Bind<&SettingFoldMenuView::OnBtnSetting>(this));
    FoldWithoutTween();
}

void SettingFoldMenuView::InitSubRect() {
    AddSubRect(FindRect("VibrationToggle"));
    AddSubRect(FindRect("SoundToggle"));
}

void SettingFoldMenuView::OnBtnSetting() { Swith(); }
