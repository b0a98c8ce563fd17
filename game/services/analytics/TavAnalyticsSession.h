#pragma once
// Keeps the session's timings for TavAnalytics: install date, when the game and
// the current level started, how many levels were played. Lives on a persistent
// object made at start-up; going to the background ends the session (one
// "game_over"), coming back starts a new one.
#include "engine/core/Component.h"
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/prefs/DateTime.h"

namespace Tavrin {

class TavAnalyticsSession : public engine::Component {
public:
    static constexpr const char* INSTALL_DATE_KEY = "Tav_Analytics_installdate";

    DateTime installDate;
    bool gameStarted = false;
    DateTime gameStartTime;
    int levelsPlayed = 0;
    DateTime levelStartTime;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    virtual void Install();
    virtual void Load();
    virtual void Save();
    virtual void LevelStart();
    virtual void LevelEnd();
    virtual void AppendLevelEndDetails(EventDetails* levelDetails);
    virtual void AppendGameOverDetails(EventDetails* gameEndDetails);
    virtual void GameStart();
    virtual void GameEnd();
};

} // namespace Tavrin
