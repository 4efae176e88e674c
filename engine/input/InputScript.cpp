#include "engine/input/InputScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

/// Reads one coordinate of an event; false when it is present but not a number a float can hold.
bool ReadCoordinate(const nlohmann::json& event, const char* key, std::optional<float>& value) {
    auto found = event.find(key);
    if (found == event.end()) return true;
    if (!found->is_number()) return false;
    double number = found->get<double>();
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return false;
    value = static_cast<float>(number);
    return true;
}

/// Why `event` (at `index`) is not a valid step, or an empty text when it is; fills `step`.
std::string ReadStep(const nlohmann::json& event, size_t index, int64_t previousFrame, bool& pressed,
                     InputScript::Step& step) {
    std::string where = "event " + std::to_string(index) + ": ";
    if (!event.is_object()) return where + "not an object";

    auto frame = event.find("frame");
    bool frameValid = frame != event.end() && frame->is_number_integer() &&
                      !(frame->is_number_unsigned() &&
                        frame->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) &&
                      frame->get<int64_t>() >= 1;
    if (!frameValid) return where + "\"frame\" must be a whole number of at least 1";
    step.frame = frame->get<int64_t>();
    if (step.frame < previousFrame)
        return where + "frame " + std::to_string(step.frame) + " comes after frame " + std::to_string(previousFrame);

    auto type = event.find("type");
    std::string name = type != event.end() && type->is_string() ? type->get<std::string>() : "";
    if (name == "down") {
        if (pressed) return where + "\"down\" while the button is already down";
        step.event.action = PointerAction::Down;
        pressed = true;
    } else if (name == "up") {
        if (!pressed) return where + "\"up\" while the button is not down";
        step.event.action = PointerAction::Up;
        pressed = false;
    } else if (name == "move") {
        step.event.action = PointerAction::Move;
    } else {
        return where + "\"type\" must be \"down\", \"move\" or \"up\"";
    }

    std::optional<float> x, y;
    if (!ReadCoordinate(event, "x", x) || !ReadCoordinate(event, "y", y))
        return where + "\"x\" and \"y\" must be numbers";
    if (x.has_value() != y.has_value()) return where + "\"x\" and \"y\" must be given together";
    if (x) step.event.position = Vector2(*x, *y);
    return "";
}

}  // namespace

std::optional<InputScript> InputScript::Load(const std::string& path) {
    std::error_code error;
    std::ifstream file;
    if (std::filesystem::is_regular_file(path, error)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        Log::Error("Input script rejected: " + path + ": cannot read the file");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return Parse(text, path);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view origin) {
    auto reject = [origin](const std::string& reason) {
        Log::Error("Input script rejected: " + std::string(origin) + ": " + reason);
        return std::nullopt;
    };
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) return reject("not valid JSON");
    if (!document.is_array()) return reject("the document must be an array of events");

    InputScript script;
    bool pressed = false;
    int64_t previousFrame = 1;
    for (size_t index = 0; index < document.size(); ++index) {
        Step step{};
        std::string problem = ReadStep(document[index], index, previousFrame, pressed, step);
        if (!problem.empty()) return reject(problem);
        previousFrame = step.frame;
        script.steps_.push_back(step);
    }
    return script;
}

}  // namespace engine
