/*
 * Builds one JSON object from the live game and writes it as indented text. Capture is the hub: it
 * finds the master controller and the game manager, lets small helpers build a section each, and
 * puts null, false or an empty container where an owner is absent. The button list and the lookup
 * by name share Shown and Centre, so both judge and measure a button the same way. Nothing is kept
 * between calls, so a result describes only the moment it was taken.
 */
#include "game/run/StateDump.h"

#include "engine/external/localisation/Localization.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/external/notifications/LocalNotifications.h"
#include "engine/external/url/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/EndlessWinPanel.h"
#include "game/menus/GoalPanel.h"
#include "game/menus/HudWidgets.h"
#include "game/menus/RewardPanel.h"
#include "game/menus/panels/PanelManager.h"
#include "game/levels/Course.h"
#include "game/lanes/Segment.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/RiverSegment.h"
#include "game/lanes/street/StreetSegment.h"
#include "game/levels/EndlessLevelGenerator.h"
#include "game/levels/LevelGenerator.h"
#include "game/play/Character.h"
#include "game/play/GameManager.h"
#include "game/state/master/MasterController.h"

#include <cstdio>
#include <fstream>
#include <iostream>

using nlohmann::json;

namespace StateDump {

namespace {

json Vector(const engine::Vec3& v) { return json::array({v.x, v.y, v.z}); }

// The kind falls back to the role when the object has no Segment component, so such a lane at the
// start reads kind "start". A lane that is neither river nor street gets no direction key.
json Lane(const engine::GameObject* lane, const char* role) {
    if (!lane) return nullptr;
    const Segment* segment = lane->GetComponent<Segment>();
    json out = {{"role", role},
                {"kind", segment ? ToString(segment->type) : role},
                {"z", lane->transform().position().z},
                {"active", lane->activeSelf()}};
    // What a bot needs to cross: which way things move, and where a lily river holds the player.
    if (const auto* river = dynamic_cast<const RiverSegment*>(segment)) {
        out["riverType"] = river->GetRiverType() == RiverSegment::LillyRiver ? "lily" : "log";
        out["direction"] = river->GetDirection();
        // Set for both river types: a river with no lily pads below it gets an empty array, not a
        // missing key. Only x is listed, as the lane's own z is already in the object.
        json pads = json::array();
        for (const FloatingLilly* pad : lane->GetComponentsInChildren<FloatingLilly>(true))
            pads.push_back(pad->transform().position().x);
        out["pads"] = pads;
    } else if (const auto* street = dynamic_cast<const StreetSegment*>(segment)) {
        out["direction"] = street->direction;
    }
    return out;
}

// Order is start, then the course's segments as stored, then end. Absent lanes are skipped, so an
// array index is not a segment index: with a start lane, segment 0 sits at index 1. No course
// gives an empty array.
json Lanes(const GameManager& manager) {
    json lanes = json::array();
    const auto add = [&](const engine::GameObject* lane, const char* role) {
        if (lane) lanes.push_back(Lane(lane, role));
    };
    if (const Course* course = manager.course()) {
        add(course->startSegment.get(), "start");
        for (const auto& lane : course->segments) add(lane.get(), "lane");
        add(course->endSegment.get(), "end");
    }
    return lanes;
}

json Prefs() {
    // Made an object explicitly, because a default json is null and an empty store would then be
    // dumped as null instead of {}.
    json prefs = json::object();
    for (const std::string& key : engine::PlayerPrefs::Keys()) {
        const auto value = engine::PlayerPrefs::Get(key);
        if (!value) continue;
        // The generic lambda is instantiated for each type the variant can hold, so a number stays
        // a JSON number and a string stays a string.
        std::visit([&](const auto& v) { prefs[key] = v; }, *value);
    }
    return prefs;
}

// The switch has no default, which lets a compiler warn when a new Menu value is not handled. A
// value outside the listed ones reads "Main".
const char* MenuName(Menu menu) {
    switch (menu) {
    case Menu::Main: return "Main";
    case Menu::Gatcha: return "Gatcha";
    case Menu::GatchaReveal: return "GatchaReveal";
    case Menu::MoreGames: return "MoreGames";
    case Menu::CharacterSelect: return "CharacterSelect";
    case Menu::Settings: return "Settings";
    }
    return "Main";
}

// The play scene's panels that are up, in the order they are drawn (the top one last).
json Panels(const GameManager* manager) {
    json panels = json::array();
    // The scene's panel stack, the top one last; the reward card goes by its holder's name.
    if (const PanelManager* stack = PanelManager::Instance()) {
        const RewardPanel* reward = RewardPanel::Instance();
        for (const Panel* panel : stack->activePanels()) {
            // Matched by address, not by name: the card's Panel sits on the object that backGround
            // refers to. Reporting "RewardPanel" here gives the same name as the path without a
            // stack.
            const bool card = reward && reward->backGround.get() == &panel->gameObject();
            panels.push_back(card ? std::string("RewardPanel") : panel->gameObject().name());
        }
        // A panel manager settles the answer even when its stack is empty; the fixed list below is
        // used only when there is no manager of panels at all.
        return panels;
    }
    if (!manager) return panels;
    // Holds pointers to the manager's references, so none is copied. The order of this array is
    // the order reported, which is why a new panel must be put in at its drawing position.
    const engine::Ref<engine::GameObject>* drawn[] = {&manager->inGamePanel, &manager->toDoList, &manager->pauseMenu,
                                                      &manager->winPanel, &manager->endlessWinPanel,
                                                      &manager->losePanel};
    for (const auto* panel : drawn)
        if (*panel && (*panel)->activeInHierarchy()) panels.push_back((*panel)->name());
    if (const RewardPanel* reward = RewardPanel::Instance(); reward && reward->shown()) panels.push_back("RewardPanel");
    return panels;
}

json Characters(const MasterController& master) {
    json characters = json::object();
    for (const std::string& name : master.Characters()) {
        // The default check comes first, so a default character that also counts as unlocked reads
        // "Available".
        const char* status = MasterController::IsDefaultCharacter(name) ? "Available"
                             : master.IsUnlockedCharacter(name)         ? "Unlocked"
                                                                        : "Locked";
        characters[name] = status;
    }
    return characters;
}

// What the HUD and the panels say: the step counter and whether it is past the
// perfect count, the goal panel's present row, the endless result's best.
json Hud(const GameManager& manager) {
    // A reader can tell absence from state: a key is missing when its text or panel does not
    // exist, and null when that exists but the part asked about does not.
    json hud = json::object();
    if (const engine::Text* steps = manager.stepsText.get()) {
        hud["steps"] = steps->text();
        // The badge that knows whether the count is over sits on the parent of the text, so moving
        // the text under another object turns stepsOver into null.
        const engine::Transform* badge = steps->transform().parent();
        const StepsBadge* look = badge ? badge->gameObject().GetComponent<StepsBadge>() : nullptr;
        hud["stepsOver"] = look ? json(look->over()) : json(nullptr);
    }
    if (const GoalPanel* goal = manager.toDoList ? manager.toDoList->GetComponent<GoalPanel>() : nullptr)
        hud["goalPresentRow"] = goal->presentRow && goal->presentRow->activeInHierarchy();
    if (const EndlessWinPanel* result =
            manager.endlessWinPanel ? manager.endlessWinPanel->GetComponent<EndlessWinPanel>() : nullptr) {
        hud["resultBest"] = result->bestScore ? json(result->bestScore->text()) : json(nullptr);
        hud["resultNewBest"] = result->newBestScoreTitle && result->newBestScoreTitle->activeInHierarchy();
    }
    return hud;
}

// Both conditions are needed: interactable is the button's own flag, while the second covers a
// disabled component or a hidden object.
bool Shown(const engine::Button& button) { return button.interactable && button.isActiveAndEnabled(); }

engine::Vec2 Centre(engine::GameObject& object) { return engine::RectTransform::Of(object).ScreenRect().center(); }

} // namespace

std::optional<engine::Vec2> ShownElementCentre(const std::string& name) {
    // Remembers the first active match that is not a shown button. The search must go on past it:
    // if a label "Play" comes before a shown button "Play", the button's centre is returned.
    engine::GameObject* fallback = nullptr;
    for (engine::Component* c : engine::Engine::Current().components()) {
        auto* rect = dynamic_cast<engine::RectTransform*>(c);
        if (!rect || rect->gameObject().name() != name || !rect->gameObject().activeInHierarchy()) continue;
        if (const auto* button = rect->GetComponent<engine::Button>(); button && Shown(*button))
            return Centre(rect->gameObject());
        if (!fallback) fallback = &rect->gameObject();
    }
    if (fallback) return Centre(*fallback);
    return std::nullopt;
}

// Entries follow the engine's component order and are not merged, so two buttons of the same name
// give two entries, told apart by x and y.
json ShownButtons() {
    json buttons = json::array();
    for (engine::Component* c : engine::Engine::Current().components()) {
        auto* button = dynamic_cast<engine::Button*>(c);
        if (!button || !Shown(*button)) continue;
        const engine::Vec2 at = Centre(button->gameObject());
        buttons.push_back({{"name", button->gameObject().name()}, {"x", at.x}, {"y", at.y}});
    }
    return buttons;
}

json Capture() {
    json state;
    state["frame"] = engine::Time::frameCount();
    state["scene"] = engine::SceneManager::GetActiveScene().name();
    const MasterController* master = MasterController::Instance();
    // False, not null, when there is no master controller; the level, menu, coins and selected
    // character below use null for that case.
    state["loading"] = master && master->IsLoading();
    state["currentLevel"] = master ? json(master->CurrentLevel()) : json(nullptr);
    state["language"] = engine::Localization::CurrentLanguageCode();
    state["menu"] = master ? json(MenuName(master->CurrentMenu())) : json(nullptr);
    state["coins"] = master ? json(master->CurrentCoins()) : json(nullptr);
    state["selectedCharacter"] = master ? json(master->SelectedCharacterName()) : json(nullptr);
    state["characters"] = master ? Characters(*master) : json::object();

    GameManager* manager = GameManager::Instance();
    // Takes the pointer even when it is null, because the panel stack can be read without a game
    // manager.
    state["panels"] = Panels(manager);
    state["buttons"] = ShownButtons();
    if (manager) {
        state["isEndlessMode"] = manager->isEndlessMode;
        state["gameRunning"] = manager->gameRunning;
        state["gamePaused"] = manager->gamePaused;
        state["haveLost"] = manager->haveLost;
        state["haveWon"] = manager->haveWon;
        state["stopLogs"] = manager->stopLogs;
        state["presentsToCollect"] = manager->presentsToCollect;
        state["presentsFound"] = manager->presentsFound;
        state["perfectSteps"] = manager->perfectSteps;
        state["stepsTaken"] = manager->stepsTaken;
        state["extraStepsTaken"] = manager->extraStepsTaken;
        state["levelProgressSteps"] = manager->levelProgressSteps;
        state["firstTimeCompleted"] = manager->firstTimeCompleted;
        state["firstTimePerfected"] = manager->firstTimePerfected;
        state["restartCount"] = manager->restartCount;
        if (const Character* character = manager->character.get()) {
            // Loss is tested before the win, so if both flags are set the fate reads "lost".
            // "playing" means only that neither is set, whether or not the game is running or
            // paused.
            state["character"] = {
                {"position", Vector(character->transform().position())},
                {"facing", ToString(character->currentDirection)},
                {"fate", manager->haveLost ? "lost" : manager->haveWon ? "won" : "playing"},
            };
        } else {
            state["character"] = nullptr;
        }
        state["lanes"] = Lanes(*manager);
        state["hud"] = Hud(*manager);
    } else {
        // Keeps these two keys present in scenes without a game manager, so a reader can rely on
        // them. The flags, the counters and "hud" are left out there.
        state["character"] = nullptr;
        state["lanes"] = json::array();
    }
    state["notifications"] = engine::notifications::LocalNotifications::ToJson();
    state["openedURLs"] = engine::url::Opened();
    state["prefs"] = Prefs();
    return state;
}

bool Write(const std::string& target, std::string& error) {
    // The text is complete before the target is opened. dump throws on a string that is not valid
    // UTF-8, and in this order such a failure leaves an earlier dump file untouched.
    const std::string text = Capture().dump(2) + "\n";
    if (target == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    // Binary mode keeps each line end a single byte on every platform, so dumps compare equal;
    // trunc replaces an earlier dump.
    std::ofstream file(target, std::ios::binary | std::ios::trunc);
    if (!file || !(file << text)) {
        error = "cannot write the state dump to " + target;
        return false;
    }
    return true;
}

} // namespace StateDump
