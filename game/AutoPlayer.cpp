#include "game/AutoPlayer.h"

#include <algorithm>

#include "engine/input/InputSystem.h"
#include "engine/ui/Screen.h"
#include "game/GameMain.h"
#include "game/play/AimForecast.h"
#include "game/play/AimPlanner.h"
#include "game/play/LevelModel.h"
#include "game/play/LevelSceneMgr.h"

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
}  // namespace

void AutoPlayer::Update() {
    GameMain* driver = GameMain::Instance();
    if (shooting || !driver || driver->phase() != GameMain::Phase::Aiming) return;
    shooting = true;
    StartCoroutine(Shoot());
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
