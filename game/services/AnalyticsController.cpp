#include "game/services/AnalyticsController.h"

#include "engine/core/Log.h"

void AnalyticsController::LevelComplete(int level, bool firstTime, bool perfect) {
    Report({"LevelComplete",
            {{"level", std::to_string(level)},
             {"firstTime", firstTime ? "True" : "False"},
             {"perfect", perfect ? "True" : "False"}}});
}

void AnalyticsController::Report(Event event) {
    std::string line = "Analytics: " + event.name;
    for (const auto& [key, value] : event.parameters) line += " " + key + "=" + value;
    engine::Log::Info(line);
    events_.push_back(std::move(event));
}
