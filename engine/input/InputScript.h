#pragma once
// Pointer events by simulation step for headless runs, tests and replays (`--input SCRIPT.json`).
// The file is a JSON array of events in step order:
//
//     [{"frame": 10, "type": "down", "x": 270, "y": 300},
//      {"frame": 11, "type": "move", "x": 300, "y": 300},
//      {"frame": 12, "type": "up"}]
//
// "frame" is the number of the simulation step (Time::frameCount, the first is 1) whose input phase
// applies the event, so a script plays the same at any display rate; "type" is "down", "move" or
// "up" of the primary mouse button; "x" and "y" are pixels with the origin at the bottom-left
// corner, as Input::mousePosition reads them, and may be left out to keep the pointer where it is;
// "device" is "mouse" (the default) or "touch" (the first finger). Several events may share a step;
// they apply in file order.
//
// A recorded session (InputRecorder) is such an array written one element per line, so that it can
// be read up to the last line a killed process wrote:
//
//     [{"recording": {...what the run must match...}},
//     {"frame": 10, "type": "down", "x": 270, "y": 300},
//     {"reached": 60},
//     {"end": 1200}]
//
// The first element holds the recording's header (read by the application, not here); "reached"
// says the session got to that step; "end" is the closing line, the step the session ended in. A
// recording without its closing line was cut short by a kill or a crash: it is read up to its last
// whole line, with a warning. Anything else that is not a whole script is rejected.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/PointerEvent.h"

namespace engine {

class InputScript {
public:
    struct Step {
        int64_t frame;
        PointerEvent event;
    };

    /// The key of a recording's first element.
    static constexpr const char* RecordingKey = "recording";

    /// Reads and checks a script file. A file that cannot be read or is not a valid script is
    /// rejected: the result is empty and one error line says "Input script rejected: ", the path,
    /// the line (or event) and what is wrong.
    static std::optional<InputScript> Load(const std::string& path);
    /// Checks a script given as text; `origin` names it in the error and warning lines.
    static std::optional<InputScript> Parse(std::string_view text, std::string_view origin);

    /// The events in the order they apply.
    const std::vector<Step>& steps() const { return steps_; }
    /// The header of a recording (the object under RecordingKey); null for a plain script.
    const nlohmann::json& recording() const { return recording_; }
    /// The step a recorded session ended in, from its closing line; none when there is none.
    std::optional<int64_t> endFrame() const { return endFrame_; }
    /// The last step the script vouches for: its end, else the last step reached or of an event.
    int64_t lastFrame() const { return lastFrame_; }
    /// A recording that lacks its closing line (its process was killed or crashed).
    bool truncated() const { return truncated_; }

private:
    class Reader;

    std::vector<Step> steps_;
    nlohmann::json recording_;
    std::optional<int64_t> endFrame_;
    int64_t lastFrame_ = 0;
    bool truncated_ = false;
};

}  // namespace engine
