#pragma once
// The immediate-mode UI drawn from OnGUI, over the canvases: labels placed in screen pixels with
// the origin at the top-left corner and y down. Without an OpenGL context it draws nothing.
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/ui/GUIStyle.h"

namespace engine::ui {

class GUI {
public:
    /// Draws `text` in the rectangle `position` (x, y of its top-left corner, pixels from the
    /// screen's top-left) in the style's colour, size and alignment. Call it from OnGUI.
    static void Label(const Rect& position, std::string_view text, const GUIStyle& style = {});
};

}  // namespace engine::ui
