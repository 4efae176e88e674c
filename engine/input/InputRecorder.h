#pragma once
// Writes the pointer events a session applies, by simulation step, as a recording in the input
// script format (see InputScript): a header line, one line per event, a "reached" line every
// ReachedEvery steps and the closing line when the recorder ends. Each line is flushed as it is
// written, so a killed process leaves every line up to its last second of play. The recorder also
// keeps the events in memory, so that the session from its last start point (a level the game
// began) up to now can be saved as a whole recording at any time.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputScript.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class InputRecorder {
public:
    /// Steps between two "reached" lines: a second of play.
    static constexpr int64_t ReachedEvery = 60;

    /// A recorder of a session described by `header` (what a replay must match), streaming to the
    /// file `path` when one is given, else keeping the recording in memory only. A file that cannot
    /// be written is logged and the recording stays in memory.
    InputRecorder(nlohmann::json header, std::optional<std::string> path);
    /// Writes the closing line: the recording is a whole JSON document from then on.
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// The input phase of simulation step `frame` begins (the input system calls it).
    void BeginStep(int64_t frame);
    /// `event` applies in the current step (the input system calls it).
    void Record(const PointerEvent& event);
    /// A replay can start here, after the input of the current step (a level begins), as `header`
    /// describes (what the replay must match to play on from here, in place of the session's).
    void MarkStart(nlohmann::json header);
    /// Writes the recording from the last start point (the session's start when none was marked)
    /// to the current step, closed, to `path`; false (logged) when it cannot be written. Its steps
    /// are renumbered so that the point falls on the step the session's first one fell on: a
    /// replay runs up to its first start point in the same steps as any run does.
    bool SaveSoFar(const std::string& path) const;

private:
    void WriteLine(const nlohmann::json& element);

    /// The header and step of the last start point, and the events since.
    nlohmann::json startHeader_;
    int64_t startFrame_ = 0;
    std::vector<InputScript::Step> eventsSinceStart_;
    /// The step of the first marked start point.
    std::optional<int64_t> firstMarkFrame_;
    std::ofstream stream_;
    std::optional<std::string> streamPath_;
    int64_t frame_ = 0;
};

}  // namespace engine
