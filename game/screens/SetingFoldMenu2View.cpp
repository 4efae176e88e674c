/*
 * Puts a return button in front of the base menu's folding items and forwards its press to a
 * stored callback.
 */
#include "game/screens/SetingFoldMenu2View.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void SetingFoldMenu2View::Init() {
    SettingFoldMenuView::Init();
    FindButton("ReturnBtn", engine::Delegate<void()>::Bind<&SetingFoldMenu2View::OnBtnReturn>(this));
}

void SetingFoldMenu2View::InitSubRect() {
    // The base Init calls this override, so it runs before the button's listener is bound. Adding
    // the rect before the base call gives the order ReturnBtn, VibrationToggle, SoundToggle.
    AddSubRect(FindRect("ReturnBtn"));
    SettingFoldMenuView::InitSubRect();
}

void SetingFoldMenu2View::OnBtnReturn() {
    if (retrunCallback) retrunCallback();
}
