/*
 * Fills the in-level widgets from the LevelModel singleton and keeps them current through two
 * events. Init finds the widgets and OnData gives them their opening values; after that a shot's
 * start event empties an icon and its end event moves the bar. The return button only passes the
 * request to the ScreenDriver, and the panel does not close itself here.
 */
#include "game/screens/LevelPanel.h"

#include <string>

#include "engine/tween/Easing.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITween.h"
#include "framework/core/EventManager.h"
#include "game/play/EventDefine.h"
#include "game/play/LevelModel.h"
#include "game/screens/DiamondView.h"
#include "game/screens/LevelBulletView.h"
#include "game/screens/LevelTitle.h"
#include "game/screens/ScreenDriver.h"

namespace {
constexpr float progressSeconds = 0.3f;
}  // namespace

void LevelPanel::Init() {
    diamondView = &AddSubView<DiamondView>("Diamond");
    bulletView = &AddSubView<LevelBulletView>("Bullet");
    sliderTarget = &Find<engine::ui::Slider>("Target");
    sliderProgress = &Find<engine::ui::Slider>("progress");
    FindButton("Settings2/ReturnBtn", engine::Delegate<void()>::Bind<&LevelPanel::ReturnCallback>(this));
    txtLevel = &Find<engine::ui::Text>("LevelText");
}

// The bar is put at 0 at once, while its later moves are tweens started by OnLevelShotEnd.
// SetCount adds to the icons already there, so it belongs here, once per opening, and not in an
// update during play.
void LevelPanel::OnData(rkFW::PanelOpenEventArgs*) {
    const LevelModel& model = LevelModel::Instance();
    if (sliderTarget) sliderTarget->SetValue(model.LevelTarget());
    if (sliderProgress) sliderProgress->SetValue(0);
    if (bulletView) bulletView->SetCount(model.bullet());
    if (txtLevel) LevelTitle::Show(*this, *txtLevel);
}

void LevelPanel::RegisterEvent() {
    rkFW::EventManager& events = rkFW::EventManager::Instance();
    events.RegisterEvent(std::string(EventDefine::LevelShotStartEvent),
                         rkFW::EventManager::Handler::Bind<&LevelPanel::OnLevelShot>(this));
    events.RegisterEvent(std::string(EventDefine::LevelShotEndEvent),
                         rkFW::EventManager::Handler::Bind<&LevelPanel::OnLevelShotEnd>(this));
}

// The bindings mirror those in RegisterEvent, method and object alike, so that each handler added
// there is the one taken out here. Change both lists together.
void LevelPanel::UnregisterEvent() {
    rkFW::EventManager& events = rkFW::EventManager::Instance();
    events.RemoveEvent(std::string(EventDefine::LevelShotStartEvent),
                       rkFW::EventManager::Handler::Bind<&LevelPanel::OnLevelShot>(this));
    events.RemoveEvent(std::string(EventDefine::LevelShotEndEvent),
                       rkFW::EventManager::Handler::Bind<&LevelPanel::OnLevelShotEnd>(this));
}

void LevelPanel::OnLevelShot() {
    if (bulletView) bulletView->Shot();
}

void LevelPanel::OnLevelShotEnd() {
    if (sliderProgress)
        engine::ui::UITween::Value(*sliderProgress, LevelModel::Instance().LevelProgress(), progressSeconds)
            .SetEase(engine::Ease::InSine);
}

void LevelPanel::ReturnCallback() {
    if (ScreenDriver* driver = ScreenDriver::Current()) driver->Abandon();
}
