/*
 * Sends each logged line to the live LogCapture objects and, from the print level up, to stderr.
 * Debug, Warning and Error all pass through Log::Write, which takes the one mutex that also guards
 * the capture list, the lines inside each capture and the error hook. A LogCapture joins the list
 * when constructed and leaves it when destroyed, so it records just what is logged in between.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Function-local statics are built on first use, so code that logs during static initialization of
// another source file still finds a constructed mutex, list and hook.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

std::atomic<LogLevel> printLevel{LogLevel::Debug};

std::function<void(std::string_view)>& UncapturedErrorHook() {
    static std::function<void(std::string_view)> hook;
    return hook;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        case LogLevel::None: break;
    }
    return "";
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    std::function<void(std::string_view)> uncapturedError;
    {
        std::lock_guard lock(LogMutex());
        for (LogCapture* capture : Captures()) capture->lines.push_back({level, std::string(text)});
        // With the print level at Warning (1), Error (2) prints and Debug (0) does not; None (3)
        // is above all three.
        if (level >= printLevel.load()) {
            // A string_view need not end in a zero byte, so its length is passed along for %.*s.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        }
        // The hook is copied under the lock, so replacing it from another thread cannot destroy
        // the function being called below.
        if (level == LogLevel::Error && Captures().empty()) uncapturedError = UncapturedErrorHook();
    }
    // Outside the lock: the hook may log or capture itself.
    if (uncapturedError) uncapturedError(text);
}

std::function<void(std::string_view)> Log::SetUncapturedErrorHook(std::function<void(std::string_view)> hook) {
    std::lock_guard lock(LogMutex());
    return std::exchange(UncapturedErrorHook(), std::move(hook));
}

void Log::SetPrintLevel(LogLevel level) { printLevel = level; }
LogLevel Log::PrintLevel() { return printLevel; }

bool Log::ParseLevel(std::string_view name, LogLevel& level) {
    static constexpr std::pair<std::string_view, LogLevel> names[] = {
        {"debug", LogLevel::Debug}, {"warning", LogLevel::Warning},
        {"error", LogLevel::Error}, {"none", LogLevel::None}};
    for (auto [text, value] : names) {
        if (text == name) {
            level = value;
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Returns a copy, because other threads may append to lines as soon as the lock is released.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(LogMutex());
    return lines;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::lock_guard lock(LogMutex());
    std::vector<std::string> texts;
    for (const auto& line : lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(LogMutex());
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(LogMutex());
    lines.clear();
}

}  // namespace engine
