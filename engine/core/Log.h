#pragma once
// Debug, warning and error lines of the whole program; tests capture them to check what was said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Warning = 1, Error = 2, None = 3 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Lines below this level are not printed (they still reach captures).
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();
    /// Parses "debug", "warning", "error" or "none"; false for anything else.
    static bool ParseLevel(std::string_view name, LogLevel& level);

    /// Called with each error line logged while no LogCapture is alive, on the logging thread;
    /// an empty function removes it. Returns the hook it replaces. The test programs install one
    /// that fails the running test, so an error a test did not capture is never just printed.
    static std::function<void(std::string_view)> SetUncapturedErrorHook(std::function<void(std::string_view)> hook);
};

/// While alive, every line logged on any thread is recorded here (nested captures each get a copy).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    /// Lines of exactly this level.
    std::vector<std::string> Texts(LogLevel level) const;
    /// How many lines of this level contain the fragment.
    int Count(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    friend class Log;
    std::vector<LogLine> lines;
};

}  // namespace engine
