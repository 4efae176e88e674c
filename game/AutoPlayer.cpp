#include "game/AutoPlayer.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/GameMain.h"
#include "game/play/AimForecast.h"
#include "game/play/AimPlanner.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"
#include "game/screens/UIMaker.h"

namespace {
// A human look at the lawn before the drag, and the frames the drag is spread over.
constexpr float ThinkSeconds = 0.6f;
constexpr int DragFrames = 8;
// The fan of aims foreseen, degrees, inside the aiming's 45 to either side; and how far ahead the
// bot plans (a shallower search than levelcheck's).
constexpr float WidestYaw = 44;
constexpr float YawStep = 1;
constexpr int PlannedShots = 2;
// The aiming turns the mower by its full 45 degrees over 0.4 screen widths.
constexpr float FullTurnDegrees = 45;
constexpr float FullTurnShare = 0.4f;
constexpr size_t BeamWidth = 4;

void Queue(engine::PointerAction action, engine::Vector2 position) {
    engine::InputSystem::Queue({.action = action, .device = engine::PointerDevice::Mouse, .position = position});
}

/// The screen's button that moves the game on (play, next, retry) when it answers presses, or null.
engine::ui::Button* ButtonToPress() {
    static const std::pair<EUIName, const char*> buttons[] = {
        {EUIName::Start, "PlayBtn"}, {EUIName::Win, "NextBtn"}, {EUIName::Lose, "NextBtn"}};
    for (const auto& [uiName, path] : buttons) {
        engine::ui::Button* button = UIMaker::Instance().FindButton(uiName, path);
        if (button && button->IsInteractable()) return button;
    }
    return nullptr;
}
}  // namespace

void AutoPlayer::Update() {
    GameMain* driver = GameMain::Instance();
    if (shooting || !driver) return;
    if (driver->phase() == GameMain::Phase::Aiming) {
        shooting = true;
        StartCoroutine(Shoot());
    } else if (engine::ui::Button* button = ButtonToPress()) {
        shooting = true;
        StartCoroutine(Press(button->GetComponent<engine::ui::RectTransform>()->screenRect().center()));
    }
}

engine::Routine AutoPlayer::Press(engine::Vector2 at) {
    co_await engine::WaitForSeconds(ThinkSeconds);
    Queue(engine::PointerAction::Down, at);
    co_await engine::NextFrame();
    Queue(engine::PointerAction::Up, at);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    shooting = false;
}

engine::Routine AutoPlayer::Shoot() {
    co_await engine::WaitForSeconds(ThinkSeconds);
    const float width = static_cast<float>(engine::ui::Screen::width());
    const engine::Vector2 press{width * 0.5f, static_cast<float>(engine::ui::Screen::height()) * 0.3f};
    const float drag = PlannedYaw() / FullTurnDegrees * FullTurnShare * width;
    Queue(engine::PointerAction::Down, press);
    for (int frame = 1; frame <= DragFrames; ++frame) {
        co_await engine::NextFrame();
        Queue(engine::PointerAction::Move, {press.x + drag * static_cast<float>(frame) / DragFrames, press.y});
    }
    co_await engine::NextFrame();
    Queue(engine::PointerAction::Up, {press.x + drag, press.y});
    auto aimingEnded = [] { return !GameMain::Instance() || GameMain::Instance()->phase() != GameMain::Phase::Aiming; };
    co_await engine::WaitUntil(aimingEnded);
    shooting = false;
}

float AutoPlayer::PlannedYaw() {
    LevelSceneMgr* level = LevelSceneMgr::Instance();
    if (!level) return 0;
    std::vector<AimPlanner::Aim> aims;
    for (float yaw = -WidestYaw; yaw <= WidestYaw; yaw += YawStep) aims.push_back(AimForecast::Predict(*level, yaw));
    const int shots = std::clamp(LevelModel::Instance().bullet(), 1, PlannedShots);
    const std::vector<AimPlanner::Plan> plans = AimPlanner::Search(aims, shots, BeamWidth, AimForecast::CutTufts(*level));
    return plans.empty() ? 0 : plans.front().yaws.front();
}
