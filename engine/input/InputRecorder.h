#pragma once
// Writes the pointer events a session applies, by simulation step, as a recording in the input
// script format (see InputScript): a header line, one line per event, a "reached" line every
// ReachedEvery steps and the closing line when the recorder ends. Each line is flushed as it is
// written, so a killed process leaves every line up to its last second of play. The recorder also
// keeps the lines in memory, so the session so far can be saved as a whole recording at any time.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
    /// Writes the recording so far, closed at the current step, to `path`; false (logged) when it
    /// cannot be written.
    bool SaveSoFar(const std::string& path) const;

private:
    void WriteLine(const nlohmann::json& element);

    std::vector<std::string> lines_;
    std::ofstream stream_;
    std::optional<std::string> streamPath_;
    int64_t frame_ = 0;
};

}  // namespace engine
