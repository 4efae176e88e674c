#pragma once
// The settings menu with a return button among its folding items (it folds first and unfolds
// last). It comes attached in a panel object; the return button calls what SetReturnCallback set.
#include <functional>

#include "game/screens/SettingFoldMenuView.h"

class SetingFoldMenu2View : public SettingFoldMenuView {
public:
    void SetReturnCallback(std::function<void()> action) { retrunCallback = std::move(action); }
    /// The return button: calls the return callback, if one is set.
    void OnBtnReturn();

protected:
    void Init() override;
    void InitSubRect() override;

private:
    std::function<void()> retrunCallback;
};
