#pragma once
// A development overlay: measures the frame rate over windows of real time and, when switched on,
// draws it in red near the screen's top-left corner. On a root object it keeps that object across
// scene changes, so one overlay measures the whole run.
#include <cstdint>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/GUIStyle.h"

namespace rkFW {

class ShowFPS : public engine::Behaviour {
public:
    /// Draws the overlay (scene data; the executable's --fps switches it on).
    bool isShowFPS = false;

    static void Fields(engine::FieldVisitor& visitor, ShowFPS& overlay);

    /// The rate last measured, frames per second; 0 until the first window has passed.
    float fps() const { return measured; }
    /// "{0:F2} Fps" of the last measured rate.
    std::string Label() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    /// Seconds of real time a measurement spans.
    float updateInterval = 1;
    float lastSample = 0;
    int32_t frames = 0;
    float measured = 0;
    engine::ui::GUIStyle fontStyle;
};

}  // namespace rkFW
