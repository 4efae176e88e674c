#pragma once
// Pointer events by simulation step for headless runs and tests (`--input SCRIPT.json`). The file
// is a JSON array of events in step order:
//
//     [{"frame": 10, "type": "down", "x": 270, "y": 300},
//      {"frame": 11, "type": "move", "x": 300, "y": 300},
//      {"frame": 12, "type": "up"}]
//
// "frame" is the number of the simulation step (Time::frameCount, the first is 1) whose input phase
// applies the event, so a script plays the same at any display rate; "type" is "down", "move" or
// "up" of the primary mouse button; "x" and "y" are pixels with the origin at the bottom-left
// corner, as Input::mousePosition reads them, and may be left out to keep the pointer where it is.
// Several events may share a step; they apply in file order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

class InputScript {
public:
    struct Step {
        int64_t frame;
        PointerEvent event;
    };

    /// Reads and checks a script file. A file that cannot be read or is not a valid script is
    /// rejected: the result is empty and one error line says "Input script rejected: ", the path
    /// and what is wrong.
    static std::optional<InputScript> Load(const std::string& path);
    /// Checks a script given as text; `origin` names it in the error line.
    static std::optional<InputScript> Parse(std::string_view text, std::string_view origin);

    /// The events in the order they apply.
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};

}  // namespace engine
