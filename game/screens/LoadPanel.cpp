/*
 * Drives the loading bar in two stages: OnData starts it from 0, and SetFullAndClose ends that run
 * and leaves the rest to a coroutine that fills the bar, waits and closes.
 */
#include "game/screens/LoadPanel.h"

#include "engine/tween/Easing.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"

namespace {
constexpr float startShare = 0.7f;
constexpr float startSeconds = 0.5f;
constexpr float fillSeconds = 0.3f;
}  // namespace

void LoadPanel::Init() { slider = &Find<engine::ui::Slider>("Slider"); }

void LoadPanel::OnData(rkFW::PanelOpenEventArgs*) {
    if (!slider) return;
    slider->SetValue(0);
    sliderTween = engine::ui::UITween::Value(*slider, startShare, startSeconds).SetEase(engine::Ease::InSine);
}

void LoadPanel::SetFullAndClose() {
    // The first tween must end before the second starts, or both would write the slider. Stopped
    // after 0.25 s, the bar stands near 0.7 × (1 − cos 45°) ≈ 0.205 and fills from there.
    if (sliderTween && sliderTween->IsActive()) sliderTween->Kill();
    StartCoroutine(FillAndClose());
}

engine::Routine LoadPanel::FillAndClose() {
    if (slider) engine::ui::UITween::Value(*slider, 1, fillSeconds);
    co_await engine::WaitForSeconds(fillSeconds);
    // One more frame gives the full bar a chance to be drawn.
    co_await engine::NextFrame();
    Close();
}

void LoadPanel::AddMultiLanguage() {
    AddMultiLanguageText(Find<engine::ui::Text>("LoadingText"), "loading");
}
