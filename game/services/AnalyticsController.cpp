/*
 * Records levels and endless runs twice: as an entry with text parameters in events_, and as a
 * call to TavAnalytics under the level's name. The shorter LevelComplete and LevelFailed overloads
 * fill in defaults and pass on to the longer ones, so a result is recorded once. Entries are only
 * appended here, so events_ keeps the order of the calls.
 */
#include "game/services/AnalyticsController.h"

#include "engine/external/analytics/AnalyticsLog.h"
#include "game/services/analytics/TavAnalytics.h"

void AnalyticsController::Start() {
    engine::analytics::flurry::StartSession(flurry_ios_api_key, flurry_android_api_key, true);
}

std::string AnalyticsController::LevelName(int level) { return "Level" + std::to_string(level + 1); }

namespace {
const char* Bool(bool value) { return value ? "True" : "False"; }
} // namespace

void AnalyticsController::LevelStarted(int level) {
    events_.push_back({"LevelStarted", {{"level", std::to_string(level)}}});
    Tavrin::TavAnalytics::LevelStart(LevelName(level));
}

void AnalyticsController::LevelComplete(int level, bool firstTime, bool perfectSteps) {
    LevelComplete(level, firstTime, perfectSteps, 0);
}

// The flags are stored as "True" or "False" in events_ but sent as 1 or 0 in the extras. The level
// differs too: index 4 is stored as "4" and sent as "Level5".
void AnalyticsController::LevelComplete(int level, bool firstTime, bool perfectSteps, int steps) {
    events_.push_back({"LevelComplete",
                       {{"level", std::to_string(level)},
                        {"firstTime", Bool(firstTime)},
                        {"perfect", Bool(perfectSteps)},
                        {"steps", std::to_string(steps)}}});
    const Tavrin::EventDetails extras{{"first_time", firstTime ? 1 : 0}, {"perfect", perfectSteps ? 1 : 0}};
    Tavrin::TavAnalytics::LevelComplete(LevelName(level), steps, &extras);
}

void AnalyticsController::LevelFailed(int level) { LevelFailed(level, "unknown", 0); }

void AnalyticsController::LevelFailed(int level, const std::string& cause, int steps) {
    events_.push_back(
        {"LevelFailed", {{"level", std::to_string(level)}, {"cause", cause}, {"steps", std::to_string(steps)}}});
    const Tavrin::EventDetails extras{{"cause", cause}, {"steps", steps}};
    Tavrin::TavAnalytics::LevelFail(LevelName(level), &extras);
}

void AnalyticsController::EndlessStarted() {
    events_.push_back({"EndlessStarted", {}});
    Tavrin::TavAnalytics::LevelStart(kEndlessName);
}

// A run ends through LevelFail whatever the cause, and the extras carry the score under two keys:
// 37 rows give steps 37 and score 37.
void AnalyticsController::EndlessEnded(const std::string& cause, int score) {
    events_.push_back({"EndlessEnded", {{"cause", cause}, {"score", std::to_string(score)}}});
    const Tavrin::EventDetails extras{{"cause", cause}, {"steps", score}, {"score", score}};
    Tavrin::TavAnalytics::LevelFail(kEndlessName, &extras);
}
