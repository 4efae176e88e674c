#pragma once
// The record of every call made to the local stand-ins of the outside SDKs: one JSON line per call
// in "events.jsonl" in the persistent data folder, so that a run's analytics can be read and tested.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "services/EventParameters.h"

namespace services {

/// Main thread only. A line reads {"session": <SessionId()>, "service": ..., "call": ...,
/// "parameters": {...}, "frame": <frame count>, "time": <real seconds>}.
class EventLog {
public:
    /// Appends one line for `call` of `service` and flushes it, so a killed process keeps every
    /// line written before. A file that cannot be written loses the line, with an error line.
    static void Write(std::string_view service, std::string_view call,
                      const nlohmann::ordered_json& parameters = nlohmann::ordered_json::object());
    /// The lines written so far, oldest first (tests and tools that inspect a run); a line that is
    /// not a JSON object is skipped with an error line.
    static std::vector<nlohmann::ordered_json> Read();
    /// The log file: "<persistent data path>/events.jsonl".
    static std::string FilePath();
    /// The id of this process's run, the same on every line it writes: 16 lowercase hex digits
    /// drawn from the system's random source when the log is first used, never from the game's
    /// seeded random draws (runs with one seed would share it).
    static const std::string& SessionId();

    /// `parameters` as a JSON object of texts; a later entry of a name replaces an earlier one.
    static nlohmann::ordered_json ToJson(const EventParameters& parameters);
};

}  // namespace services
