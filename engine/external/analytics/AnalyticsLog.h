#pragma once
// Where the analytics services' events go in this build: one JSON line per
// event appended to analytics.jsonl in the data folder, with the service's name.
// At 1 MB the file is rotated (analytics.1.jsonl, analytics.2.jsonl; older ones
// are dropped). Application keys are never written here nor logged.
// Main thread only; the state belongs to the current Engine.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::analytics {

inline constexpr std::size_t kRotateBytes = 1024 * 1024;
inline constexpr int kKeptFiles = 2;  // rotated files besides the current one

// The folder of analytics.jsonl; Application::persistentDataPath() unless set.
void SetFolder(std::filesystem::path folder);
std::filesystem::path FilePath();
std::filesystem::path RotatedPath(int index);  // 1 = the newest rotated file

// kind: "session", "standard" or "custom". params: a JSON object (or null).
void Append(std::string_view service, std::string_view kind, std::string_view event, const nlohmann::json& params);

// The Flurry service's calls, kept as lines of service "flurry".
namespace flurry {
void StartSession(const std::string& iosKey, const std::string& androidKey, bool sendErrors);
void LogEvent(const std::string& name);
void LogEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& parameters);
} // namespace flurry

// The engine's own analytics service, kept as lines of service "engine".
namespace service {
void StandardEvent(const std::string& name, const nlohmann::json& params);
void CustomEvent(const std::string& name, const nlohmann::json& params);
} // namespace service

} // namespace engine::analytics
