#include "engine/input/InputRecorder.h"

#include "engine/core/Log.h"
#include "engine/input/InputScript.h"

namespace engine {

namespace {

/// The element of `event` in simulation step `frame`, as InputScript reads it.
nlohmann::json EventElement(int64_t frame, const PointerEvent& event) {
    static const char* const types[] = {"down", "move", "up"};
    nlohmann::json element{{"frame", frame}, {"type", types[static_cast<int>(event.action)]}};
    if (event.position) {
        element["x"] = event.position->x;
        element["y"] = event.position->y;
    }
    if (event.device == PointerDevice::Touch) element["device"] = "touch";
    return element;
}

std::string ClosingLine(int64_t frame) { return nlohmann::json{{"end", frame}}.dump() + "]\n"; }

}  // namespace

InputRecorder::InputRecorder(nlohmann::json header, std::optional<std::string> path) {
    if (path) {
        stream_.open(*path, std::ios::binary | std::ios::trunc);
        if (stream_.is_open()) {
            streamPath_ = path;
        } else {
            Log::Error("Cannot record the session to " + *path + ": the file cannot be written");
        }
    }
    lines_.push_back("[" + nlohmann::json{{InputScript::RecordingKey, std::move(header)}}.dump() + ",\n");
    if (stream_.is_open()) stream_ << lines_.back() << std::flush;
}

InputRecorder::~InputRecorder() {
    if (!stream_.is_open()) return;
    // The closing line needs a step; a session that ended before its first step ended in step 1.
    stream_ << ClosingLine(std::max<int64_t>(frame_, 1)) << std::flush;
    if (!stream_) Log::Error("Recording " + *streamPath_ + " could not be closed: the disk refused the last line");
}

void InputRecorder::BeginStep(int64_t frame) {
    frame_ = frame;
    if (frame % ReachedEvery == 0) WriteLine({{"reached", frame}});
}

void InputRecorder::Record(const PointerEvent& event) { WriteLine(EventElement(frame_, event)); }

void InputRecorder::WriteLine(const nlohmann::json& element) {
    lines_.push_back(element.dump() + ",\n");
    if (!stream_.is_open()) return;
    stream_ << lines_.back() << std::flush;
}

bool InputRecorder::SaveSoFar(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines_) file << line;
    file << ClosingLine(std::max<int64_t>(frame_, 1));
    file.close();
    if (file) return true;
    Log::Error("Cannot save the replay to " + path + ": the file cannot be written");
    return false;
}

}  // namespace engine
