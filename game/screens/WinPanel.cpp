/*
 * Plays the entrance of the win screen and leads on from it. Init looks up the parts, OnData puts
 * them back into their hidden starting state, and the coroutine Entrance then reveals them in
 * timed steps. The confetti is requested beside that coroutine and does not wait for it.
 */
#include "game/screens/WinPanel.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "framework/res/EffectPoolManager.h"
#include "game/play/GameEffects.h"
#include "game/screens/ScreenDriver.h"

namespace {
constexpr float titleStartScale = 4;
constexpr float titleSeconds = 0.4f;
constexpr float beforeButtonSeconds = 0.6f;
constexpr float buttonFadeSeconds = 0.5f;
// The button answers a little before its fade ends.
constexpr float buttonPressableAfterSeconds = 0.4f;
// The confetti starts this far in front of the game camera, on the middle of the view's top edge,
// and rains down over the win screen whatever the level's size and the screen's shape.
constexpr float confettiDistance = 28;
constexpr float confettiSeconds = 4;

// Sends a ray through a screen point and takes the point at the fixed distance along it. A view of
// 1080 by 1920 pixels gives the screen point (540, 1920). Without a main camera the confetti falls
// back to the origin.
engine::Vector3 ConfettiPosition() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return engine::Vector3::zero();
    const engine::Vector2 topMiddle(static_cast<float>(camera->pixelWidth()) / 2,
                                    static_cast<float>(camera->pixelHeight()));
    return camera->ScreenPointToRay(topMiddle).GetPoint(confettiDistance);
}
}  // namespace

void WinPanel::Init() {
    rectTitle = &FindRect("Title");
    btnContinue = &FindButton("NextBtn", engine::Delegate<void()>::Bind<&WinPanel::OnBtnContinue>(this));
    imgBtnContinue = &Find<engine::ui::Image>("NextBtn");
    txtBtnContinue = &Find<engine::ui::Text>("NextBtn/Text");
}

void WinPanel::OnData(rkFW::PanelOpenEventArgs*) {
    if (!rectTitle || !btnContinue || !imgBtnContinue || !txtBtnContinue) return;
    rectTitle->transform().SetLocalScale(engine::Vector3::one() * titleStartScale);
    txtBtnContinue->color = engine::Color{1, 1, 1, 0};
    imgBtnContinue->color = engine::Color{1, 1, 1, 0};
    // Hidden until Entrance has waited its frame, so the title is not seen resting at four times
    // its size.
    rectTitle->gameObject().SetActive(false);
    btnContinue->interactable = false;
    StartCoroutine(Entrance());
    rkFW::EffectPoolManager::Instance().ShowEffect(GameEffects::Confetti, ConfettiPosition(), confettiSeconds);
}

engine::Routine WinPanel::Entrance() {
    co_await engine::NextFrame();
    // Checked again because the parts may have gone during the wait.
    if (!rectTitle || !imgBtnContinue || !txtBtnContinue) co_return;
    rectTitle->gameObject().SetActive(true);
    engine::Tween::Scale(rectTitle->transform(), engine::Vector3::one(), titleSeconds).SetEase(engine::Ease::OutQuint);
    // Counted from the start of the title's 0.4 s tween, which leaves 0.2 s of rest before the
    // button appears.
    co_await engine::WaitForSeconds(beforeButtonSeconds);
    engine::ui::UITween::Fade(*imgBtnContinue, 1, buttonFadeSeconds).SetEase(engine::Ease::InSine);
    engine::ui::UITween::Fade(*txtBtnContinue, 1, buttonFadeSeconds).SetEase(engine::Ease::InSine);
    // 0.4 s into a fade of 0.5 s, so presses count from 0.1 s before full opacity.
    co_await engine::WaitForSeconds(buttonPressableAfterSeconds);
    if (btnContinue) btnContinue->interactable = true;
}

void WinPanel::OnBtnContinue() {
    if (ScreenDriver* driver = ScreenDriver::Current()) driver->Continue();
    Close();
}

void WinPanel::AddMultiLanguage() {
    AddMultiLanguageText(Find<engine::ui::Text>("Title/Text"), "win_title");
    AddMultiLanguageText(Find<engine::ui::Text>("NextBtn/Text"), "win_next");
}
