#pragma once
// The engine log: every line goes to standard error (unless silenced) and to
// any LogCapture alive at the time, so tests can assert on what was written.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    // A line longer than MAX_LINE_BYTES is cut there, saying how much was left out.
    static constexpr std::size_t MAX_LINE_BYTES = 2000;
    static void Write(LogLevel level, std::string_view text);
    // Writes the count of a line repeated back to back on standard error
    // (which shows it once, then "(the line above repeated N more times)"); at exit too.
    static void Flush();

    // Standard error echo; on by default, tests and tools may turn it off.
    static void SetEcho(bool echo);
    static bool Echo();
};

// Records every line logged while it lives (nested captures each see all lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    // Number of lines containing the given text.
    int Count(std::string_view fragment) const;
    bool Contains(std::string_view fragment) const { return Count(fragment) > 0; }
    void Clear() { lines_.clear(); }

private:
    friend class Log;
    std::vector<LogLine> lines_;
};

} // namespace engine
