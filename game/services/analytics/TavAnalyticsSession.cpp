/*
 * Tracks the install date, the running session and the current level, and supplies their figures
 * to TavAnalytics. Waking and resuming start a session; pausing and quitting end it. GameEnd
 * reports game over, during which TavAnalytics calls back here for the session's figures.
 */
#include "game/services/analytics/TavAnalyticsSession.h"

#include "engine/core/Engine.h"
#include "game/services/analytics/TavAnalytics.h"
#include "game/services/prefs/GameClock.h"
#include "game/services/prefs/TavPlayerPrefs.h"

#include <chrono>

namespace Tavrin {

namespace {
float SecondsSince(const DateTime& from) {
    return std::chrono::duration<float>(GameClock::Now() - from).count();
}
} // namespace

void TavAnalyticsSession::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    Install();
    Load();
    GameStart();
}

void TavAnalyticsSession::OnApplicationPause(bool paused) {
    if (paused) GameEnd();
    else GameStart();
}

void TavAnalyticsSession::OnApplicationQuit() { GameEnd(); }

void TavAnalyticsSession::Install() {
    // The key is written not here but by Save when a session ends; a missing key is taken as a
    // first run.
    if (!TavPlayerPrefs::HasKey(INSTALL_DATE_KEY)) TavAnalytics::FirstInteraction();
}

// Without a saved date the current time stands in, and Save later stores it.
void TavAnalyticsSession::Load() { installDate = TavPlayerPrefs::GetDate(INSTALL_DATE_KEY, GameClock::Now()); }

void TavAnalyticsSession::Save() { TavPlayerPrefs::SetDate(INSTALL_DATE_KEY, installDate); }

void TavAnalyticsSession::LevelStart() { levelStartTime = GameClock::Now(); }

void TavAnalyticsSession::LevelEnd() { ++levelsPlayed; }

void TavAnalyticsSession::AppendLevelEndDetails(EventDetails* levelDetails) {
    // In seconds, unlike session_time: a level begun 90 seconds ago gives 90.
    if (levelDetails) levelDetails->Set("level_time", SecondsSince(levelStartTime));
}

void TavAnalyticsSession::AppendGameOverDetails(EventDetails* gameEndDetails) {
    if (!gameEndDetails) return;
    // In minutes: 90 seconds since GameStart give 1.5.
    gameEndDetails->Set("session_time", SecondsSince(gameStartTime) / 60.0f);
    gameEndDetails->Set("levels_played", static_cast<std::int32_t>(levelsPlayed));
}

void TavAnalyticsSession::GameStart() {
    gameStarted = true;
    // Resuming after a pause lands here too, so session_time counts from the latest resume.
    gameStartTime = GameClock::Now();
}

void TavAnalyticsSession::GameEnd() {
    // Quitting while paused calls this a second time; stopping here keeps it to one game-over
    // report.
    if (!gameStarted) return;
    Save();
    gameStarted = false;
    TavAnalytics::GameOver();
}

} // namespace Tavrin
