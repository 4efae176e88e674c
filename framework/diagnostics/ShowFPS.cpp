/*
 * Counts frames until at least `updateInterval` seconds of real time have passed, then divides the
 * count by the time that really elapsed. Counting goes on while the overlay is hidden; the switch
 * affects drawing only.
 */
#include "framework/diagnostics/ShowFPS.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/GUI.h"

namespace rkFW {

void ShowFPS::Fields(engine::FieldVisitor& visitor, ShowFPS& overlay) { visitor.Field("isShowFPS", overlay.isShowFPS); }

std::string ShowFPS::Label() const { return fmt::format("{:.2f} Fps", measured); }

void ShowFPS::Awake() {
    // Only a root object is kept; a child's lifetime is left to its parent.
    if (!transform().parent()) engine::Object::DontDestroyOnLoad(&gameObject());
}

void ShowFPS::Start() {
    lastSample = engine::Time::realtimeSinceStartup();
    fontStyle.normal.textColor = engine::Color{1, 0, 0, 1};
    fontStyle.fontSize = 40;
}

void ShowFPS::Update() {
    ++frames;
    const float now = engine::Time::realtimeSinceStartup();
    if (now < lastSample + updateInterval) return;
    // Dividing by the elapsed time rather than the nominal window corrects for overshoot: 61
    // frames in 1.02 s give 59.80.
    measured = static_cast<float>(frames) / (now - lastSample);
    frames = 0;
    lastSample = now;
}

void ShowFPS::OnGUI() {
    if (isShowFPS) engine::ui::GUI::Label({100, 5, 100, 100}, Label(), fontStyle);
}

}  // namespace rkFW
