/*
 * Turns pointer events into recording lines, streamed to a file when one is open, and also keeps
 * the events in memory. BeginStep must come before the Record calls of its step, because events
 * are stamped with the step it stored. MarkStart drops the events in memory but leaves the stream
 * alone, so the streamed file covers the whole session while SaveSoFar writes the part since the
 * last mark.
 */
#include "engine/input/InputRecorder.h"

#include "engine/core/Log.h"

namespace engine {

namespace {

/// The element of `event` in simulation step `frame`, as InputScript reads it.
nlohmann::json EventElement(int64_t frame, const PointerEvent& event) {
    // The text is picked by the numeric value of the action, so this order must follow the
    // enumerators of PointerAction.
    static const char* const types[] = {"down", "move", "up"};
    nlohmann::json element{{"frame", frame}, {"type", types[static_cast<int>(event.action)]}};
    if (event.position) {
        element["x"] = event.position->x;
        element["y"] = event.position->y;
    }
    if (event.device == PointerDevice::Touch) element["device"] = "touch";
    return element;
}

std::string HeaderLine(const nlohmann::json& header) {
    return "[" + nlohmann::json{{InputScript::RecordingKey, header}}.dump() + ",\n";
}

std::string ClosingLine(int64_t frame) { return nlohmann::json{{"end", frame}}.dump() + "]\n"; }

}  // namespace

InputRecorder::InputRecorder(nlohmann::json header, std::optional<std::string> path)
    : startHeader_(std::move(header)) {
    if (path) {
        stream_.open(*path, std::ios::binary | std::ios::trunc);
        if (stream_.is_open()) {
            streamPath_ = path;
        } else {
            Log::Error("Cannot record the session to " + *path + ": the file cannot be written");
        }
    }
    if (stream_.is_open()) stream_ << HeaderLine(startHeader_) << std::flush;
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

void InputRecorder::Record(const PointerEvent& event) {
    eventsSinceStart_.push_back({.frame = frame_, .event = event});
    WriteLine(EventElement(frame_, event));
}

void InputRecorder::MarkStart(nlohmann::json header) {
    if (!firstMarkFrame_) firstMarkFrame_ = frame_;
    startHeader_ = std::move(header);
    startFrame_ = frame_;
    // The events of this step came before the point.
    eventsSinceStart_.clear();
}

void InputRecorder::WriteLine(const nlohmann::json& element) {
    if (stream_.is_open()) stream_ << element.dump() << ",\n" << std::flush;
}

bool InputRecorder::SaveSoFar(const std::string& path) const {
    // With a first mark at step 5 and the last at step 105, the shift is 100, and an event of step
    // 130 is written as step 30. Without a mark both terms are 0 and the steps keep their numbers.
    const int64_t shift = startFrame_ - firstMarkFrame_.value_or(0);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << HeaderLine(startHeader_);
    for (const InputScript::Step& step : eventsSinceStart_)
        file << EventElement(step.frame - shift, step.event).dump() << ",\n";
    file << ClosingLine(std::max<int64_t>(frame_ - shift, 1));
    // Closing flushes the buffer, so the test below also catches a write that fails only now.
    file.close();
    if (file) return true;
    Log::Error("Cannot save the replay to " + path + ": the file cannot be written");
    return false;
}

}  // namespace engine
