#pragma once
// The game's analytics reporter. For now it records and logs the events the
// game state reports; the analytics services behind it come later.
#include "engine/core/Component.h"

#include <string>
#include <vector>

class AnalyticsController : public engine::Component {
public:
    struct Event {
        std::string name;
        std::vector<std::pair<std::string, std::string>> parameters;
    };

    void LevelComplete(int level, bool firstTime, bool perfect);

    const std::vector<Event>& events() const { return events_; }

private:
    void Report(Event event);
    std::vector<Event> events_;
};
