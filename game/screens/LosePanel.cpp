/*
 * Reveals the lose screen step by step and sends its button press to the ScreenDriver. OnData
 * hides the title and the button and locks the button, then one sequence fades them in and unlocks
 * it at the end.
 */
#include "game/screens/LosePanel.h"

#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "game/screens/ScreenDriver.h"

namespace {
constexpr float titleFadeSeconds = 0.8f;
constexpr float buttonFadeSeconds = 0.6f;
}  // namespace

void LosePanel::Init() {
    imgTitle = &Find<engine::ui::Image>("Title");
    btnContinue = &FindButton("NextBtn", engine::Delegate<void()>::Bind<&LosePanel::OnBtnContinue>(this));
    imgBtnContinue = &Find<engine::ui::Image>("NextBtn");
    txtBtnContinue = &Find<engine::ui::Text>("NextBtn/Text");
}

void LosePanel::OnData(rkFW::PanelOpenEventArgs*) {
    // With a widget missing, the method leaves before it locks or hides anything, so the button is
    // not left locked with no sequence to free it.
    if (!btnContinue || !imgTitle || !imgBtnContinue || !txtBtnContinue) return;
    btnContinue->interactable = false;
    const engine::Color clear{1, 1, 1, 0};
    txtBtnContinue->color = clear;
    imgBtnContinue->color = clear;
    imgTitle->color = clear;
    engine::Ref<engine::ui::Button> button = btnContinue;
    // Append queues a fade after the one before it and Join runs the text's fade beside the button
    // image's, so the total is 0.8 + 0.6 = 1.4 s. The completion holds its own Ref to the button
    // and not the panel, and tests it because the button may be gone by then.
    engine::Sequence::Create()
        .Append(engine::ui::UITween::Fade(*imgTitle, 1, titleFadeSeconds))
        .Append(engine::ui::UITween::Fade(*imgBtnContinue, 1, buttonFadeSeconds).SetEase(engine::Ease::InSine))
        .Join(engine::ui::UITween::Fade(*txtBtnContinue, 1, buttonFadeSeconds).SetEase(engine::Ease::InSine))
        .OnComplete([button] {
            if (button) button->interactable = true;
        });
}

void LosePanel::OnBtnContinue() {
    // Without a live driver the restart is left out, but the panel still closes.
    if (ScreenDriver* driver = ScreenDriver::Current()) driver->Restart();
    Close();
}

void LosePanel::AddMultiLanguage() {
    AddMultiLanguageText(Find<engine::ui::Text>("Title/Text"), "lose_title");
    AddMultiLanguageText(Find<engine::ui::Text>("NextBtn/Text"), "lose_retry");
}
