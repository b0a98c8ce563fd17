/*
 * Appends each analytics event as one compact JSON line to a file in the data folder. The flurry
 * and service functions only choose the labels and shape the parameters; Append builds the line,
 * rotates the file when the line would push it past the limit, and writes it. The folder override
 * and the warn-once flag live in the current Engine's extension, so SetFolder has to run before
 * the first event that should land there.
 */
#include "engine/external/analytics/AnalyticsLog.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <system_error>

namespace engine::analytics {

namespace {

struct State {
    std::filesystem::path folder;
    bool folderSet = false;
    bool warned = false;
};

State& S() { return Engine::Current().Extension<State>(); }

// Shifts the files from the oldest down, so no rename lands on a file still to be moved. With
// kKeptFiles at 2, file 2 is deleted, 1 becomes 2 and the current one becomes 1. Errors go into ec
// and are ignored, so a missing file does not stop the rest.
void Rotate() {
    std::error_code ec;
    std::filesystem::remove(RotatedPath(kKeptFiles), ec);
    for (int i = kKeptFiles - 1; i >= 1; --i)
        if (std::filesystem::exists(RotatedPath(i), ec)) std::filesystem::rename(RotatedPath(i), RotatedPath(i + 1), ec);
    std::filesystem::rename(FilePath(), RotatedPath(1), ec);
}

} // namespace

void SetFolder(std::filesystem::path folder) {
    S().folder = std::move(folder);
    S().folderSet = true;
}

std::filesystem::path FilePath() {
    const std::filesystem::path folder = S().folderSet ? S().folder : std::filesystem::path(Application::persistentDataPath());
    return folder / "analytics.jsonl";
}

std::filesystem::path RotatedPath(int index) {
    return FilePath().parent_path() / ("analytics." + std::to_string(index) + ".jsonl");
}

void Append(std::string_view service, std::string_view kind, std::string_view event, const nlohmann::json& params) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    nlohmann::json line = {{"time", ms}, {"service", service}, {"kind", kind}, {"event", event}};
    if (params.is_object() && !params.empty()) line["params"] = params;
    // An indent of -1 keeps the record on one line, and the replace handler substitutes invalid
    // UTF-8 where the default one would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    const std::filesystem::path path = FilePath();
    if (!S().folderSet && Application::persistentDataPath().empty()) return;  // no data folder: nowhere to keep them
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // ec is set when the file does not exist yet. The size > 0 test lets a line longer than the
    // limit go into an empty file without rotating it first.
    if (!ec && size > 0 && size + text.size() > kRotateBytes) Rotate();
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!(out << text) && !S().warned) {
        S().warned = true;
        Log::Warning("Analytics: cannot write " + path.string() + "; events of this run are not kept");
    }
}

namespace flurry {

void StartSession(const std::string& iosKey, const std::string& androidKey, bool sendErrors) {
    // The keys pick the account at the service; here only whether there were any is kept.
    Append("flurry", "session", "start",
           {{"keys", !iosKey.empty() && !androidKey.empty()}, {"sendErrors", sendErrors}});
}

// A null params makes Append leave the "params" field out.
void LogEvent(const std::string& name) { Append("flurry", "custom", name, nullptr); }

void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    // When a key is repeated, the last value wins.
    for (const auto& [key, value] : parameters) params[key] = value;
    Append("flurry", "custom", name, params);
}

} // namespace flurry

namespace service {

void StandardEvent(const std::string& name, const nlohmann::json& params) { Append("engine", "standard", name, params); }
void CustomEvent(const std::string& name, const nlohmann::json& params) { Append("engine", "custom", name, params); }

} // namespace service

} // namespace engine::analytics
