/*
 * Shows the player's level and diamonds from LevelModel and holds the play button back until it
 * has faded in. OnData locks the button and starts the fade, whose completion unlocks it; a press
 * then closes the panel and hands over to the ScreenDriver.
 */
#include "game/screens/StartPanel.h"

#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "game/play/LevelModel.h"
#include "game/screens/DiamondView.h"
#include "game/screens/LevelTitle.h"
#include "game/screens/ScreenDriver.h"
#include "game/screens/SettingFoldMenuView.h"

namespace {
constexpr float playFadeSeconds = 1;
}  // namespace

void StartPanel::Init() {
    settingFoldMenu = &AddSubView<SettingFoldMenuView>("Settings");
    diamondView = &AddSubView<DiamondView>("Diamond");
    btnPlay = &FindButton("PlayBtn", engine::Delegate<void()>::Bind<&StartPanel::OnBtnPlay>(this));
    imgBtnPlay = &Find<engine::ui::Image>("PlayBtn/Image");
    txtLevel = &Find<engine::ui::Text>("LevelText");
}

void StartPanel::OnData(rkFW::PanelOpenEventArgs*) {
    if (diamondView) diamondView->SetNum(LevelModel::Instance().diamond());
    if (txtLevel) LevelTitle::Show(*this, *txtLevel);
    // The texts are filled before this test, so they appear even when the play button or its image
    // is missing.
    if (!btnPlay || !imgBtnPlay) return;
    btnPlay->interactable = false;
    imgBtnPlay->color = engine::Color{1, 1, 1, 0};
    // The completion captures a Ref to the button instead of the panel, so it can tell when the
    // button has gone before the fade's 1 s is over.
    engine::Ref<engine::ui::Button> button = btnPlay;
    engine::ui::UITween::Fade(*imgBtnPlay, 1, playFadeSeconds)
        .SetEase(engine::Ease::InSine)
        .OnComplete([button] {
            if (button) button->interactable = true;
        });
}

void StartPanel::OnBtnPlay() {
    // Nothing after Close touches a member of the panel: the driver is found through a static
    // call.
    Close();
    if (ScreenDriver* driver = ScreenDriver::Current()) driver->Play();
}

void StartPanel::AddMultiLanguage() {
    // The text and its shadow take the same key, so they read alike in each language.
    AddMultiLanguageText(Find<engine::ui::Text>("TapText"), "start_tap");
    AddMultiLanguageText(Find<engine::ui::Text>("TapTextShadow"), "start_tap");
}
