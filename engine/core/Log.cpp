/*
 * Shortens each line to the limit, records it in every live capture, then echoes it to standard
 * error, folding back-to-back repeats into a count. The echo flag, the last echoed line and the
 * capture list are shared by the whole program.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
bool g_echo = true;

// Standard error shows a line repeated back to back once, then how often it came.
struct Echoed {
    LogLevel level = LogLevel::Info;
    std::string text;
    long long repeats = 0;
    void Flush() {
        if (repeats > 0) std::fprintf(stderr, "(the line above repeated %lld more times)\n", repeats);
        repeats = 0;
    }
    ~Echoed() { Flush(); }
};
// A function-local static, so its destructor writes a pending repeat count at exit.
Echoed& LastEchoed() {
    static Echoed last;
    return last;
}

std::string Cut(std::string_view text) {
    if (text.size() <= Log::MAX_LINE_BYTES) return std::string(text);
    // Steps back past continuation bytes so a character across the limit is dropped whole. With a
    // three-byte character starting at byte 1999 of a 2500-byte line, keep falls from 2000 to 1999
    // and the note says 501.
    std::size_t keep = Log::MAX_LINE_BYTES;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // whole UTF-8 characters
    return std::string(text.substr(0, keep)) + "... (" + std::to_string(text.size() - keep) + " more bytes cut)";
}
// Pointers are not owned: a capture adds itself on construction and removes itself on destruction.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
} // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view whole) {
    const std::string text = Cut(whole);
    // Comes before the echo check, so captures get every line, repeats included, even when echo is
    // off.
    for (LogCapture* capture : Captures()) capture->lines_.push_back({level, text});
    if (!g_echo) return;
    Echoed& last = LastEchoed();
    // Three equal lines print once and leave repeats at 2, written just before the next different
    // line. Empty text never counts as a repeat, since it also marks that nothing has been echoed
    // yet.
    if (last.level == level && last.text == text && !text.empty()) {
        ++last.repeats;
        return;
    }
    last.Flush();
    last.level = level;
    last.text = text;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Log::SetEcho(bool echo) { g_echo = echo; }
void Log::Flush() {
    LastEchoed().Flush();
    // Forgetting the text makes the next line print in full even if it equals the last one.
    LastEchoed().text.clear();
}
bool Log::Echo() { return g_echo; }

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
        [&](const LogLine& line) { return line.text.find(fragment) != std::string::npos; }));
}

} // namespace engine
