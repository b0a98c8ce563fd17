#pragma once
// The service library's analytics front: fans each event out to the modules
// loaded from the content folder "analytics/", adds the session tracker's
// timings to level and game-over events, and raises the engine analytics
// service's standard event of the same kind. Extras never replace a detail the
// event already carries. Static; its state belongs to the current Engine.
#include "game/services/analytics/AnalyticsEvents.h"
#include "game/services/analytics/TavAnalyticsModule.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavrin {

class TavAnalyticsSession;

class TavAnalytics {
public:
    static constexpr const char* kLogTag = "TavAnalytics";
    static constexpr const char* kFolder = "analytics";

    static bool DebugMode();
    static void SetDebugMode(bool on);

    // Once per run, at start-up: the session tracker, then the modules.
    static void Init();
    static TavAnalyticsSession* sessionManager();
    static const std::vector<std::unique_ptr<TavAnalyticsModule>>& analyticsModules();
    // For tests and tools: modules added by code instead of content.
    static void AddModule(std::unique_ptr<TavAnalyticsModule> module);

    static void ReportEvent(const std::string& eventKey);
    static void ReportEvent(const std::string& eventKey, const EventDetails* eventDetails);

    using Extras = const EventDetails*;
    static void ScreenVisit(const std::string& screenID);
    static void GameStart();
    static void GameOver(const std::optional<std::string>& levelName = std::nullopt, Extras extraDetails = nullptr);
    static void LevelStart(const std::string& levelName, Extras extraDetails = nullptr);
    static void LevelComplete(const std::string& levelName, Extras extraDetails = nullptr);
    static void LevelComplete(const std::string& levelName, std::int32_t score, Extras extraDetails = nullptr);
    static void LevelQuit(const std::string& levelName, Extras extraDetails = nullptr);
    static void LevelFail(const std::string& levelName, Extras extraDetails = nullptr);
    static void LevelUp(std::int32_t oldLevel, std::int32_t newLevel, Extras extraDetails = nullptr);
    static void FirstInteraction(const std::optional<std::string>& actionId = std::nullopt, Extras extraDetails = nullptr);
    static void TutorialStart(const std::string& tutorialId, Extras extraDetails = nullptr);
    static void TutorialStep(const std::string& tutorialId, std::int32_t step, Extras extraDetails = nullptr);
    static void TutorialComplete(const std::string& tutorialId, Extras extraDetails = nullptr);
    static void PushNotificationEnabled(Extras extraDetails = nullptr);
    static void PushNotificationClick(const std::string& messageId, Extras extraDetails = nullptr);
    static void AchievementUnlocked(const std::string& achievementId, Extras extraDetails = nullptr);
    static void AchievementStep(const std::string& achievementId, std::int32_t step, Extras extraDetails = nullptr);
    static void AdOffer(const std::string& placementID, const std::string& provider, Extras extraDetails = nullptr);
    static void AdStart(const std::string& placementID, const std::string& provider);
    static void AdComplete(const std::string& placementID, const std::string& provider);
    static void MoreGamesClicked(const std::string& gameName);
};

} // namespace Tavrin
