#include "game/AutoPlayer.h"

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameMain.h"
#include "game/screens/UIMaker.h"

namespace {
// A human look at the lawn before the drag, and the frames the drag is spread over.
constexpr float ThinkSeconds = 0.6f;
constexpr int DragFrames = 8;
// The aiming turns the mower fully at 0.4 screen widths; the bot stays within that.
constexpr float LargestDragShare = 0.4f;

void Queue(engine::PointerAction action, engine::Vector2 position) {
    engine::InputSystem::Queue({.action = action, .device = engine::PointerDevice::Mouse, .position = position});
}

/// The screen's button that moves the game on (play, next, retry) when it answers presses, or null.
engine::ui::Button* ButtonToPress() {
    static const std::pair<EUIName, const char*> buttons[] = {
        {EUIName::Start, "PlayBtn"}, {EUIName::Win, "NextBtn"}, {EUIName::Lose, "NextBtn"}};
    for (const auto& [uiName, path] : buttons) {
        rkFW::PanelBase* panel = nullptr;
        if (!UIMaker::Instance().TryGetExistPanel(uiName, panel)) continue;
        engine::Transform* node = panel->FindNode(path);
        auto* button = node ? node->gameObject().GetComponent<engine::ui::Button>() : nullptr;
        if (button && button->IsInteractable()) return button;
    }
    return nullptr;
}
}  // namespace

void AutoPlayer::Awake() { draws.seed(engine::Application::Current()->settings().seed); }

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
    const float share = static_cast<float>(draws() - draws.min()) / static_cast<float>(draws.max() - draws.min());
    const float drag = (share * 2 - 1) * LargestDragShare * width;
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
