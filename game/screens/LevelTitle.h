#pragma once
// The level number as the start and level screens show it: "Level {0}" in the current language.
namespace engine::ui {
class Text;
}
namespace rkFW {
class ViewBase;
}

class LevelTitle {
public:
    /// Fills `text` with the title of the player's current level, through `view`'s localisation.
    static void Show(const rkFW::ViewBase& view, engine::ui::Text& text);
};
