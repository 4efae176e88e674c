/*
 * Appends service calls to a file as one JSON object per line and reads them back. Write opens and
 * closes the file on each call, so no handle is shared; the session id is the only state kept in
 * the process. Runs add to the same file, and the id tells their lines apart.
 */
#include "services/EventLog.h"

#include <cstdint>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Paths.h"

namespace services {

void EventLog::Write(std::string_view service, std::string_view call, const nlohmann::ordered_json& parameters) {
    nlohmann::ordered_json line;
    line["session"] = SessionId();
    line["service"] = service;
    line["call"] = call;
    line["parameters"] = parameters;
    line["frame"] = engine::Time::frameCount();
    line["time"] = engine::Time::realtimeSinceStartupAsDouble();
    // Event names and values come from game data; bytes that are not UTF-8 must not stop the game.
    const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    const std::string path = FilePath();
    // Append mode creates the file when it is absent and keeps earlier runs. Binary mode keeps the
    // line end a single byte on each platform.
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << text << '\n';
    // Flushed before the check below, so a failure while writing out the buffer is noticed too.
    file.flush();
    if (!file) engine::Log::Error("EventLog: cannot append to " + path + "; the " + std::string(service) + " call " +
                                  std::string(call) + " is not recorded");
}

std::vector<nlohmann::ordered_json> EventLog::Read() {
    std::vector<nlohmann::ordered_json> records;
    const std::string path = FilePath();
    std::ifstream file(path, std::ios::binary);
    std::string line;
    // A file that cannot be opened ends the loop at once and gives an empty list. Empty lines are
    // skipped but still counted, so the number in an error matches the file.
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty()) continue;
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            engine::Log::Error("EventLog: line " + std::to_string(number) + " of " + path +
                               " is not a JSON object; it is skipped");
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::string EventLog::FilePath() { return engine::Paths::PersistentDataPath() + "/events.jsonl"; }

const std::string& EventLog::SessionId() {
    static const std::string id = [] {
        std::random_device source;
        // Two 32-bit draws fill the 64 bits; the format pads with zeros to 16 digits.
        const uint64_t bits = (uint64_t{source()} << 32) | source();
        return fmt::format("{:016x}", bits);
    }();
    return id;
}

nlohmann::ordered_json EventLog::ToJson(const EventParameters& parameters) {
    // Starts as an object, so an event without parameters is written as {} and not as null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters) object[name] = value;
    return object;
}

}  // namespace services
