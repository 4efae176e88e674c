#pragma once
// The background of a settings toggle: shown while the toggle is off (not muted).
namespace engine::ui {
class Image;
}

class ToggleBackground {
public:
    static void Show(engine::ui::Image* background, bool isMute);
};
