#pragma once
// The service library's logger: writes "[Class] message" lines to the engine
// log and keeps every line of the run in TavLog::logs.
//
// Call it through the macros, which know the calling class and place:
//
//     class TavAudioManager : public engine::Component {
//         static constexpr const char* kLogTag = "TavAudioManager";
//         void Play(const std::string& clip) { TAVLOG("Playing " + clip); }
//     };
//
// TAVLOG(message[, color]) and TAVLOG_ERROR(message[, color]) name the class
// by the kLogTag that ordinary name lookup finds where they are written: the
// class's own, else an enclosing or base class's, else the global null tag
// below, which logs as "[NoClass]". A class that logs declares its own tag.
//
// C++ has no portable stack walk that yields class names, so StackTrace holds
// the one frame the macro captured: tag, function (__func__), file and line.
// TavLog::Log called directly, without a site, has no frame: "[NoClass]" and
// an empty trace.
#include <string>
#include <string_view>
#include <vector>

// The tag of code outside any class that declares one.
inline constexpr const char* kLogTag = nullptr;

namespace Tavrin {

// Where a log call was written; a null member is unknown.
struct TavLogSite {
    const char* type = nullptr;
    const char* method = nullptr;
    const char* file = nullptr;
    int line = 0;
};

class TavLog {
public:
    using Site = TavLogSite;

    // Off: release builds write nothing (lines are still kept in logs).
    inline static bool enableOnRelease = true;
    // Every line logged during the run, without its stack trace.
    inline static std::vector<std::string> logs;

    // The color only applies inside the editor.
    static void Log(std::string_view message, std::string_view color = {});
    static void Log(const Site& site, std::string_view message, std::string_view color = {});
    static void LogError(std::string_view message, std::string_view color = {});
    static void LogError(const Site& site, std::string_view message, std::string_view color = {});

    // "[Type]", or "[NoClass]" when the site names no type.
    static std::string CallingClass(const Site& site = {});
    // "-   [Type] method() (file) Ln:line \n" for the captured frame; empty
    // when the site holds no frame.
    static std::string StackTrace(const Site& site = {});

private:
    static void Write(const Site& site, std::string_view message, std::string_view color, bool error);
};

} // namespace Tavrin

#define TAVLOG_SITE (::Tavrin::TavLog::Site{kLogTag, __func__, __FILE__, __LINE__})
#define TAVLOG(...) ::Tavrin::TavLog::Log(TAVLOG_SITE, __VA_ARGS__)
#define TAVLOG_ERROR(...) ::Tavrin::TavLog::LogError(TAVLOG_SITE, __VA_ARGS__)
