#pragma once
// The game's analytics reporter, held by the master controller. It starts the
// Flurry session when it starts, and reports the levels played (start, loss with
// its cause and steps, win with its steps and whether it was perfect) through
// TavAnalytics, which keeps them in the analytics log for tools/analytics-report.
// Endless runs are reported as the level "Endless". The other-games and rating calls are accepted and not reported.
#include "engine/core/Component.h"

#include <string>
#include <utility>
#include <vector>

class AnalyticsController : public engine::Component {
public:
    // What the game reported this run, in order (parameters as text).
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };
    const std::vector<Event>& events() const { return events_; }

    // The game's Flurry application keys: settings, empty in this build, never logged.
    std::string flurry_ios_api_key;
    std::string flurry_android_api_key;

    void Start() override;

    // "Level1" for index 0, like the level files.
    static std::string LevelName(int level);

    void LevelStarted(int level);
    void LevelComplete(int level, bool firstTime, bool perfectSteps);
    void LevelComplete(int level, bool firstTime, bool perfectSteps, int steps);
    void LevelFailed(int level);
    void LevelFailed(int level, const std::string& cause, int steps);
    // An endless run is reported like a level named "Endless": its start, and
    // its end with the cause and the rows reached as steps and score.
    static constexpr const char* kEndlessName = "Endless";
    void EndlessStarted();
    void EndlessEnded(const std::string& cause, int score);
    void MoreGamesOpened() {}
    void MoreGamesClickThrough(const std::string&) {}
    void MoreGamesParentalGatewayPassed(const std::string&) {}
    void RateGatewayPassed() {}
    void RateGamesShown() {}
    void RateGamesComplete() {}

private:
    std::vector<Event> events_;
};
