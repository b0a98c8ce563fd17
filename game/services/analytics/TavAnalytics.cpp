/*
 * Sends events down two paths: ReportEvent hands them to the modules in list order, and Standard
 * passes them to the engine's analytics service. The event methods assemble the built-in details,
 * merge in the caller's extras and use one path or both. Level and game-over events also consult
 * the session tracker, which may be absent. Init has to run first for the content modules and the
 * tracker to take part.
 */
#include "game/services/analytics/TavAnalytics.h"
#include "engine/resources/JsonText.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/external/analytics/AnalyticsLog.h"
#include "engine/resources/Resources.h"
#include "game/services/TavLog.h"
#include "game/services/analytics/TavAnalyticsSession.h"
#include "game/services/prefs/TavPlayerPrefs.h"

#include <nlohmann/json.hpp>

namespace Tavrin {

namespace {

struct State {
    bool debugMode = false;
    // Stays null when no asset describes a tracker, so the event methods test it before use.
    engine::Ref<TavAnalyticsSession> sessionManager;
    bool initialised = false;
    std::vector<std::unique_ptr<TavAnalyticsModule>> modules;
};

State& S() { return engine::Engine::Current().Extension<State>(); }

// The engine service's standard event, with the caller's arguments and extras.
void Standard(const char* name, const EventDetails& arguments, const EventDetails* extras) {
    // Copied because the arguments are const and the merge adds to its target.
    EventDetails params = arguments;
    AddCollection(params, extras);
    engine::analytics::service::StandardEvent(name, ToJson(params));
}

// Built-in details first; extras only fill keys the event does not have.
EventDetails With(EventDetails builtIn, const EventDetails* extras) {
    // Working on a by-value copy leaves the caller's set unmerged for Standard. With level_name
    // "A" built in and extras level_name "B", mode "hard", the result is level_name "A", mode
    // "hard".
    AddCollection(builtIn, extras);
    return builtIn;
}

// Shared by the complete, quit and fail events. The level_time added here reaches only the
// modules, since the callers pass their own extras to Standard.
void LevelEndEvent(const char* name, const std::string& levelName, const EventDetails* extras, bool counts,
                   EventDetails builtIn) {
    EventDetails details = With(std::move(builtIn), extras);
    if (TavAnalyticsSession* session = S().sessionManager.get()) {
        // Runs after the merge and replaces by key, so the measured level_time wins over one given
        // in the extras.
        session->AppendLevelEndDetails(&details);
        // Only a completed level counts towards levels_played; quit and fail pass false.
        if (counts) session->LevelEnd();
    }
    TavAnalytics::ReportEvent(name, &details);
    (void)levelName;
}

} // namespace

bool TavAnalytics::DebugMode() { return S().debugMode; }
void TavAnalytics::SetDebugMode(bool on) { S().debugMode = on; }
TavAnalyticsSession* TavAnalytics::sessionManager() { return S().sessionManager.get(); }
const std::vector<std::unique_ptr<TavAnalyticsModule>>& TavAnalytics::analyticsModules() { return S().modules; }
void TavAnalytics::AddModule(std::unique_ptr<TavAnalyticsModule> module) {
    // A null module is ignored, which lets ReportEvent use the entries untested. InitSession is
    // not called here, unlike for content modules in Init.
    if (module) S().modules.push_back(std::move(module));
}

void TavAnalytics::Init() {
    State& state = S();
    if (state.initialised) return;
    // Set before the work starts, so an Init call made from within it returns at once.
    state.initialised = true;
    // The preferences come first because the tracker reads its install date from them when it
    // wakes.
    TavPlayerPrefs::Init();

    // One asset per file: {"type": "TavAnalyticsSession"} for the tracker, or a
    // module's type and fields. The tracker wakes before any module exists.
    std::vector<std::pair<std::string, nlohmann::json>> assets;
    for (const engine::FolderEntry& entry : engine::Resources::ListFolder(kFolder)) {
        // The length test guards the subtraction: for a name of four characters, size() - 5 would
        // wrap round and substr would throw. Subfolders are not searched.
        if (entry.isFolder || entry.name.size() < 5 || entry.name.substr(entry.name.size() - 5) != ".json") continue;
        const auto text = engine::Resources::LoadText(entry.path);
        const std::string file = std::string(kFolder) + "/" + entry.name;
        // A file that yields no text becomes a JSON null, so the object test below reports and
        // skips it too.
        nlohmann::json asset = text ? engine::JsonText::Parse(*text, file) : nlohmann::json();
        if (!asset.is_object()) {
            engine::Log::Error(file + ":1: not a JSON object; skipped");
            continue;
        }
        assets.emplace_back(file, std::move(asset));
    }
    bool haveSession = false;
    // The first tracker asset wins; the module loop below passes over it and any further ones.
    for (const auto& [file, asset] : assets)
        if (engine::JsonText::String(asset, "type") == "TavAnalyticsSession") {
            engine::GameObject& holder = engine::GameObject::Create("TavAnalyticsSession");
            // The holder must survive scene changes, since the session spans them.
            engine::DontDestroyOnLoad(holder);
            state.sessionManager = &holder.AddComponent<TavAnalyticsSession>();
            haveSession = true;
            break;
        }
    // Loading goes on without a tracker; level and game-over events then simply lack its figures.
    if (!haveSession) TAVLOG_ERROR("No session manager available");
    for (const auto& [file, asset] : assets) {
        if (engine::JsonText::String(asset, "type") == "TavAnalyticsSession") continue;
        // A rejected asset has already been logged by FromAsset and adds no entry; the other
        // assets still load.
        if (auto module = TavAnalyticsModule::FromAsset(asset, file)) {
            state.modules.push_back(std::move(module));
            state.modules.back()->InitSession();
        }
    }
    // The count includes modules that AddModule put in before Init.
    TAVLOG("TavAnalytics loaded. " + std::to_string(state.modules.size()) + " modules loaded", "green");
}

void TavAnalytics::ReportEvent(const std::string& eventKey) {
    for (const auto& module : S().modules) module->ReportEvent(eventKey);
    if (DebugMode()) TAVLOG("Event: " + eventKey);
}

void TavAnalytics::ReportEvent(const std::string& eventKey, const EventDetails* eventDetails) {
    // Null details use the name-only overload, while an empty but non-null set still goes to the
    // modules as details.
    if (!eventDetails) {
        ReportEvent(eventKey);
        return;
    }
    for (const auto& module : S().modules) module->ReportEvent(eventKey, *eventDetails);
    if (DebugMode()) {
        std::string line = "Event: " + eventKey + "\n";
        for (const auto& [key, value] : eventDetails->items()) line += "[" + key + "] " + ToText(value) + "\n";
        TAVLOG(line);
    }
}

void TavAnalytics::ScreenVisit(const std::string& screenID) {
    // Goes only to the engine service; the modules do not receive this event.
    Standard(StandardEventNames::SCREEN_VISIT, {{"screen_id", screenID}}, nullptr);
}

void TavAnalytics::GameStart() {
    ReportEvent(StandardEventNames::GAME_START);
    // Needed beside ReportEvent: EngineAnalyticsModule drops standard names, so without this call
    // the engine service would miss the event.
    Standard(StandardEventNames::GAME_START, {}, nullptr);
}

void TavAnalytics::GameOver(const std::optional<std::string>& levelName, Extras extraDetails) {
    EventDetails builtIn;
    if (levelName) builtIn.Set("level_name", *levelName);
    EventDetails details = With(builtIn, extraDetails);
    // A copy, because the tracker's figures are added and the caller's details are const. Both
    // sets get session_time and levels_played, so the standard event carries them as well as the
    // modules' one.
    EventDetails extras = extraDetails ? *extraDetails : EventDetails();
    if (TavAnalyticsSession* session = S().sessionManager.get()) {
        session->AppendGameOverDetails(&details);
        session->AppendGameOverDetails(&extras);
    }
    ReportEvent(StandardEventNames::GAME_OVER, &details);
    Standard(StandardEventNames::GAME_OVER, builtIn, &extras);
}

void TavAnalytics::LevelStart(const std::string& levelName, Extras extraDetails) {
    EventDetails details = With({{"level_name", levelName}}, extraDetails);
    // Starts the timer that the level-end events measure from; a second LevelStart restarts it.
    if (TavAnalyticsSession* session = S().sessionManager.get()) session->LevelStart();
    ReportEvent(StandardEventNames::LEVEL_START, &details);
    Standard(StandardEventNames::LEVEL_START, {{"level_name", levelName}}, extraDetails);
}

void TavAnalytics::LevelComplete(const std::string& levelName, Extras extraDetails) {
    LevelEndEvent(StandardEventNames::LEVEL_COMPLETE, levelName, extraDetails, true, {{"level_name", levelName}});
    Standard(StandardEventNames::LEVEL_COMPLETE, {{"level_name", levelName}}, extraDetails);
}

void TavAnalytics::LevelComplete(const std::string& levelName, std::int32_t score, Extras extraDetails) {
    LevelEndEvent(StandardEventNames::LEVEL_COMPLETE, levelName, extraDetails, true,
                  {{"level_name", levelName}, {"score", score}});
    // The engine event carries the score among the extras.
    EventDetails extras = extraDetails ? *extraDetails : EventDetails();
    // Replaces a score the caller put in the extras: score 100 with an extra score of 5 sends 100
    // to the modules and to the engine event alike.
    extras.Set("score", score);
    Standard(StandardEventNames::LEVEL_COMPLETE, {{"level_name", levelName}}, &extras);
}

void TavAnalytics::LevelQuit(const std::string& levelName, Extras extraDetails) {
    LevelEndEvent(StandardEventNames::LEVEL_QUIT, levelName, extraDetails, false, {{"level_name", levelName}});
    Standard(StandardEventNames::LEVEL_QUIT, {{"level_name", levelName}}, extraDetails);
}

void TavAnalytics::LevelFail(const std::string& levelName, Extras extraDetails) {
    LevelEndEvent(StandardEventNames::LEVEL_FAIL, levelName, extraDetails, false, {{"level_name", levelName}});
    Standard(StandardEventNames::LEVEL_FAIL, {{"level_name", levelName}}, extraDetails);
}

void TavAnalytics::LevelUp(std::int32_t oldLevel, std::int32_t newLevel, Extras extraDetails) {
    const EventDetails builtIn{{"old_level_index", oldLevel}, {"new_level_index", newLevel}};
    const EventDetails details = With(builtIn, extraDetails);
    ReportEvent(StandardEventNames::LEVEL_UP, &details);
    Standard(StandardEventNames::LEVEL_UP, builtIn, extraDetails);
}

void TavAnalytics::FirstInteraction(const std::optional<std::string>& actionId, Extras extraDetails) {
    EventDetails builtIn{{"game_version", engine::Application::version()}};
    // Without an action the key is left out rather than sent empty.
    if (actionId) builtIn.Set("action_id", *actionId);
    const EventDetails details = With(builtIn, extraDetails);
    ReportEvent(StandardEventNames::FIRST_INTERACTION, &details);
    Standard(StandardEventNames::FIRST_INTERACTION, builtIn, extraDetails);
}

namespace {
// For events that need nothing from the tracker. The modules get the merged details, while
// Standard gets the unmerged set and does the same merge itself. TutorialStep with step 3 and no
// extras thus sends tutorial_id and step_index 3 down both paths.
void Simple(const char* name, EventDetails builtIn, const EventDetails* extras) {
    const EventDetails details = With(builtIn, extras);
    TavAnalytics::ReportEvent(name, &details);
    Standard(name, builtIn, extras);
}
} // namespace

void TavAnalytics::TutorialStart(const std::string& tutorialId, Extras extraDetails) {
    Simple(StandardEventNames::TUTORIAL_START, {{"tutorial_id", tutorialId}}, extraDetails);
}
void TavAnalytics::TutorialStep(const std::string& tutorialId, std::int32_t step, Extras extraDetails) {
    Simple(StandardEventNames::TUTORIAL_STEP, {{"tutorial_id", tutorialId}, {"step_index", step}}, extraDetails);
}
void TavAnalytics::TutorialComplete(const std::string& tutorialId, Extras extraDetails) {
    Simple(StandardEventNames::TUTORIAL_COMPLETE, {{"tutorial_id", tutorialId}}, extraDetails);
}
void TavAnalytics::PushNotificationEnabled(Extras extraDetails) {
    ReportEvent(StandardEventNames::PUSH_NOTIFICATION_ENABLE);
    Standard(StandardEventNames::PUSH_NOTIFICATION_ENABLE, {}, extraDetails);
}
void TavAnalytics::PushNotificationClick(const std::string& messageId, Extras extraDetails) {
    Simple(StandardEventNames::PUSH_NOTIFICATION_CLICK, {{"message_id", messageId}}, extraDetails);
}
void TavAnalytics::AchievementUnlocked(const std::string& achievementId, Extras extraDetails) {
    Simple(StandardEventNames::ACHIEVEMENT_UNLOCK, {{"achievement_id", achievementId}}, extraDetails);
}
void TavAnalytics::AchievementStep(const std::string& achievementId, std::int32_t step, Extras extraDetails) {
    Simple(StandardEventNames::ACHIEVEMENT_STEP, {{"achievement_id", achievementId}, {"step_index", step}}, extraDetails);
}
// The provider goes out under the key "network", here and in the two advert events below.
void TavAnalytics::AdOffer(const std::string& placementID, const std::string& provider, Extras extraDetails) {
    Simple(StandardEventNames::AD_OFFER, {{"placement_id", placementID}, {"network", provider}}, extraDetails);
}
void TavAnalytics::AdStart(const std::string& placementID, const std::string& provider) {
    Simple(StandardEventNames::AD_START, {{"placement_id", placementID}, {"network", provider}}, nullptr);
}
void TavAnalytics::AdComplete(const std::string& placementID, const std::string& provider) {
    Simple(StandardEventNames::AD_COMPLETE, {{"placement_id", placementID}, {"network", provider}}, nullptr);
}
void TavAnalytics::MoreGamesClicked(const std::string& gameName) {
    const EventDetails details{{"game", gameName}};
    // Not a standard name, so there is no Standard call; EngineAnalyticsModule forwards it as a
    // custom event.
    ReportEvent("more_games_clicked", &details);
}

} // namespace Tavrin
