/*
 * Turns script text into an InputScript, or rejects it with a logged reason. Load reads the file
 * and hands the text to Parse, which picks one of two routes by how the text begins: a recording
 * is parsed line by line so that a partial last line can be dropped, and other text is parsed as
 * one JSON document. Both routes feed their elements to a Reader, which fills the script. The
 * elements must arrive in file order, because the Reader checks them against the previous step and
 * the button state.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

/// Reads one coordinate of an event; false when it is present but not a number a float can hold.
bool ReadCoordinate(const nlohmann::json& event, const char* key, std::optional<float>& value) {
    auto found = event.find(key);
    // A missing key is no error here: the value stays empty, and ReadEvent then checks that x and
    // y are both given or both left out.
    if (found == event.end()) return true;
    if (!found->is_number()) return false;
    double number = found->get<double>();
    // The negated comparison would refuse a NaN as well. A number such as 1e39 fails here because
    // the cast below could not hold it in a float.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return false;
    value = static_cast<float>(number);
    return true;
}

/// The step number under `key`: a whole number of at least 1, else none.
std::optional<int64_t> ReadFrame(const nlohmann::json& element, const char* key) {
    auto frame = element.find(key);
    // Numbers above the int64_t range are refused while still unsigned, before a conversion could
    // turn them negative. A value written as 10.0 is refused too, because the JSON library stores
    // it as a floating-point number.
    bool valid = frame != element.end() && frame->is_number_integer() &&
                 !(frame->is_number_unsigned() &&
                   frame->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) &&
                 frame->get<int64_t>() >= 1;
    if (!valid) return std::nullopt;
    return frame->get<int64_t>();
}

/// The line (from 1) of the character at `offset` in `text`.
size_t LineAt(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// Parse recognizes a recording by exactly these characters, so they must match the start of the
// header line that InputRecorder writes. With a space after the bracket, the text takes the
// whole-document route, where a partial last line is an error.
constexpr std::string_view RecordingStart = "[{\"recording\"";

}  // namespace

/// Takes the elements of a script one by one, keeping what the next one is checked against.
class InputScript::Reader {
public:
    // The script is held by reference and filled in place, so it must outlive the reader.
    explicit Reader(InputScript& script) : script_(script) {}

    /// Why `element` cannot come next, or an empty text when it is taken; `first` and `last` say
    /// where it stands in the array.
    std::string Add(const nlohmann::json& element, bool first, bool last) {
        if (!element.is_object()) return "not an object";
        if (first && element.contains(RecordingKey)) {
            if (!element[RecordingKey].is_object()) return "the recording header must be an object";
            script_.recording_ = element[RecordingKey];
            return "";
        }
        if (element.contains("reached")) {
            const std::optional<int64_t> frame = ReadFrame(element, "reached");
            if (!frame) return "\"reached\" must be a whole number of at least 1";
            return TakeFrame(*frame);
        }
        if (element.contains("end")) {
            if (!last) return "\"end\" must be the last element";
            const std::optional<int64_t> frame = ReadFrame(element, "end");
            if (!frame) return "\"end\" must be a whole number of at least 1";
            script_.endFrame_ = frame;
            return TakeFrame(*frame);
        }
        Step step{};
        std::string problem = ReadEvent(element, step);
        if (problem.empty()) script_.steps_.push_back(step);
        return problem;
    }

private:
    std::string TakeFrame(int64_t frame) {
        // Equal steps pass, so several events can share one step; only a step back is refused.
        if (frame < previousFrame_)
            return "frame " + std::to_string(frame) + " comes after frame " + std::to_string(previousFrame_);
        previousFrame_ = frame;
        script_.lastFrame_ = frame;
        return "";
    }

    std::string ReadEvent(const nlohmann::json& event, Step& step) {
        const std::optional<int64_t> frame = ReadFrame(event, "frame");
        if (!frame) return "\"frame\" must be a whole number of at least 1";
        step.frame = *frame;
        // The step is taken before the rest of the event is checked. If a later check fails,
        // lastFrame_ has already moved, which has no effect because Parse gives up the whole
        // script on a problem.
        if (std::string problem = TakeFrame(step.frame); !problem.empty()) return problem;

        auto type = event.find("type");
        // A missing type, or one that is not a string, becomes an empty name, which matches no
        // branch below and ends in the error about "type".
        std::string name = type != event.end() && type->is_string() ? type->get<std::string>() : "";
        if (name == "down") {
            // Downs and ups must alternate across the whole script, starting with a down. A script
            // may still end with the button held.
            if (pressed_) return "\"down\" while the button is already down";
            step.event.action = PointerAction::Down;
            pressed_ = true;
        } else if (name == "up") {
            if (!pressed_) return "\"up\" while the button is not down";
            step.event.action = PointerAction::Up;
            pressed_ = false;
        } else if (name == "move") {
            step.event.action = PointerAction::Move;
        } else {
            return "\"type\" must be \"down\", \"move\" or \"up\"";
        }

        const std::string device = event.value("device", std::string("mouse"));
        if (device == "touch") {
            step.event.device = PointerDevice::Touch;
        } else if (device != "mouse") {
            return "\"device\" must be \"mouse\" or \"touch\"";
        }

        std::optional<float> x, y;
        if (!ReadCoordinate(event, "x", x) || !ReadCoordinate(event, "y", y))
            return "\"x\" and \"y\" must be numbers";
        if (x.has_value() != y.has_value()) return "\"x\" and \"y\" must be given together";
        if (x) step.event.position = Vector2(*x, *y);
        return "";
    }

    InputScript& script_;
    bool pressed_ = false;
    int64_t previousFrame_ = 1;
};

std::optional<InputScript> InputScript::Load(const std::string& path) {
    std::error_code error;
    std::ifstream file;
    // The test keeps out directories, which some platforms let a stream open. The overload with an
    // error code reports a failed lookup as false instead of throwing.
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
    InputScript script;
    Reader reader(script);

    if (!text.starts_with(RecordingStart)) {
        // A script written by hand or by a tool: any JSON layout.
        nlohmann::json document;
        try {
            document = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& error) {
            // The library counts error.byte from 1 and uses 0 for an unknown position, so byte 5
            // becomes offset 4 and 0 stays at the start of the text.
            return reject("line " + std::to_string(LineAt(text, error.byte == 0 ? 0 : error.byte - 1)) +
                          ": not valid JSON");
        }
        if (!document.is_array()) return reject("the document must be an array of events");
        for (size_t index = 0; index < document.size(); ++index) {
            std::string problem = reader.Add(document[index], index == 0, index + 1 == document.size());
            if (!problem.empty()) return reject("event " + std::to_string(index) + ": " + problem);
        }
        return script;
    }

    // A recording: one element per line, each ended by "," and the last by the closing "]".
    const bool endsWithNewline = text.ends_with('\n');
    size_t lineNumber = 0;
    size_t lastWholeLine = 0;
    bool closed = false;
    for (size_t start = 0; start < text.size();) {
        const size_t newline = text.find('\n', start);
        // The last line is the one with no newline after it or with the newline that ends the
        // text. Only the first kind counts as cut short, since InputRecorder ends its lines with a
        // newline.
        const bool lastLine = newline == std::string_view::npos || newline + 1 == text.size();
        const bool cutShort = lastLine && !endsWithNewline;
        std::string_view line = text.substr(start, newline == std::string_view::npos ? text.npos : newline - start);
        start = newline == std::string_view::npos ? text.size() : newline + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (closed) return reject(where + "text after the closing \"]\"");
        if (lineNumber == 1) line.remove_prefix(1);  // the opening "["
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.remove_suffix(1);
        if (line.empty() && lastLine) break;
        const char separator = line.empty() ? '\0' : line.back();
        // Without its last character the line is a JSON value by itself: {"reached":60}, is parsed
        // as {"reached":60}. The false argument turns exceptions off, so bad text gives a
        // discarded element, which the next test catches.
        nlohmann::json element = nlohmann::json::parse(line.substr(0, line.empty() ? 0 : line.size() - 1), nullptr, false);
        if ((separator != ',' && separator != ']') || element.is_discarded()) {
            // A process killed in the middle of writing leaves a partial last line.
            if (cutShort) break;
            // This only chooses the message: a line that is valid JSON as it stands, such as
            // {"reached":60}, lacks nothing but its separator.
            const bool unseparated = separator != ',' && separator != ']' && nlohmann::json::accept(line);
            return reject(where + (unseparated ? "an element must end with \",\" or \"]\"" : "not valid JSON"));
        }
        // The bracket marks the last element, so Add accepts "end" only on the line that carries
        // it.
        closed = separator == ']';
        std::string problem = reader.Add(element, lineNumber == 1, closed);
        if (!problem.empty()) return reject(where + problem);
        lastWholeLine = lineNumber;
    }
    // The closing bracket decides this, not an "end" element: a recording closed by "]" after
    // another element is not truncated, and its endFrame_ stays empty.
    if (!closed) {
        script.truncated_ = true;
        Log::Warning("Input script " + std::string(origin) + " has no closing line: its session was cut short (killed "
                     "or crashed); it plays up to step " + std::to_string(script.lastFrame_) + " (line " +
                     std::to_string(lastWholeLine) + ")");
    }
    return script;
}

}  // namespace engine
