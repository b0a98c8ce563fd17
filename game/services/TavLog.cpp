/*
 * Builds log lines and hands them to the engine log. The public overloads differ only in the site
 * they pass and in the error flag, and all of them end in Write. Write tags the text, stores it in
 * logs and only then decides whether the engine log gets it.
 */
#include "game/services/TavLog.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Tavrin {

namespace {
bool Known(const char* text) { return text && *text; }
} // namespace

void TavLog::Log(std::string_view message, std::string_view color) { Write({}, message, color, false); }
void TavLog::Log(const Site& site, std::string_view message, std::string_view color) {
    Write(site, message, color, false);
}
void TavLog::LogError(std::string_view message, std::string_view color) { Write({}, message, color, true); }
void TavLog::LogError(const Site& site, std::string_view message, std::string_view color) {
    Write(site, message, color, true);
}

std::string TavLog::CallingClass(const Site& site) {
    return Known(site.type) ? "[" + std::string(site.type) + "]" : "[NoClass]";
}

std::string TavLog::StackTrace(const Site& site) {
    // A type or a line number alone makes no frame: without a method or a file the trace is empty.
    if (!Known(site.method) && !Known(site.file)) return {};
    std::string frame = "-   [";
    frame += Known(site.type) ? site.type : "NoClass";
    frame += "] ";
    frame += Known(site.method) ? site.method : "";
    frame += "() (";
    frame += Known(site.file) ? site.file : "";
    frame += ") Ln:" + std::to_string(site.line) + " \n";
    return frame;
}

void TavLog::Write(const Site& site, std::string_view message, std::string_view color, bool error) {
    const bool editor = engine::Application::isEditor();
    std::string text(message);
    if (editor && !color.empty())
        text = " <color=" + std::string(color) + ">" + text + "</color> ";

    std::string line = CallingClass(site) + " " + text;
    logs.push_back(line);
    // Comes after the push_back, so the stored copy stays free of the trace. Editor lines get none
    // at all.
    if (!editor) line += "\n" + StackTrace(site);

    if (enableOnRelease || editor || engine::Application::isDevelopmentBuild())
        engine::Log::Write(error ? engine::LogLevel::Error : engine::LogLevel::Info, line);
}

} // namespace Tavrin
