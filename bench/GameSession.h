#pragma once
// The game started for a benchmark the way a headless run starts it: the same
// start-up (GameScenes::Configure, RegisterAll, the first scene, the services),
// so the menus' canvas, the HUD, the panels and the cameras are all there, then
// into play as the menus go. Saves live in a fresh folder, so every session is
// a first run. Header only: each benchmark file includes what it uses.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/host/CommandLine.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "game/menus/GoalPanel.h"
#include "game/play/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/notifications/GameServices.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

namespace bench {

constexpr float kStep = 1.0f / 60.0f;

class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession() { Stop(); }

    // Start-up to a ready master controller on the main menu. False (with
    // error() saying why) when the game could not start.
    bool Start(int seed = 5, int width = 1280, int height = 720) {
        engine::Log::SetEcho(false);
        seed_ = seed;
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        dataDir_ = base / ("th-bench-" + std::to_string(std::rand()) + "-" + std::to_string(++sessions_));
        std::filesystem::remove_all(dataDir_, ec);
        std::filesystem::create_directories(dataDir_, ec);
        const engine::CommandLine options = engine::CommandLine::Parse(
            {"--headless", "--seed", std::to_string(seed), "--data-dir", dataDir_.string()});
        if (!options.ok()) return Fail(options.error);
        engine = std::make_unique<engine::Engine>();
        engine::Screen::SetResolution(width, height);
        std::string why;
        if (!GameScenes::Configure(options, ProgramPath(), why)) return Fail(why);
        GameScenes::RegisterAll(false);
        engine::SceneManager::LoadScene(GameScenes::FirstScene(false));
        GameServices::Start();
        if (!RunUntil([] { return MasterController::Instance() && MasterController::IsReady(); }, 600))
            return Fail("the master controller did not get ready");
        return true;
    }

    // The endless scene, playing: false when it did not start.
    bool EnterEndless() {
        MasterController::Instance()->EndlessMode();
        if (!EnterPlay("EndlessModeScene")) return false;
        if (!RunUntil([&] { return manager->gameRunning; }, 600)) return Fail("the endless game did not start running");
        return true;
    }

    // Level `number` of the level files (the shipped ones, or `files` in their
    // place), its goal panel's start pressed, playing.
    bool EnterLevel(int number, std::vector<LevelFile> files = {}) {
        MasterController* master = MasterController::Instance();
        if (!files.empty()) master->levelsController->levelFiles = std::move(files);
        if (number < 0) number = master->levelsController->LevelCount() - 1;
        if (number < 0 || number >= master->levelsController->LevelCount()) return Fail("no such level");
        master->SetCurrentLevel(number);
        master->StartLevel();
        if (!EnterPlay("LevelScene")) return false;
        if (auto* goal = engine::FindObjectOfType<GoalPanel>()) goal->StartButtonPressed();
        if (!RunUntil([&] { return manager->gameRunning; }, 600)) return Fail("the level did not start running");
        return true;
    }

    // Answers the first run's reminder question with "No", as a player would,
    // so that the frame measured is the play frame. False when it is not shown.
    bool DeclineReminders() {
        engine::GameObject* decline = engine::GameObject::Find("DeclineButton");
        auto* button = decline ? decline->GetComponent<engine::Button>() : nullptr;
        if (!button) return false;
        button->OnSubmit();
        Step(60);
        return true;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kStep);
    }

    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine->Step(kStep);
        return done();
    }

    void Stop() {
        if (engine) {
            engine->SendApplicationQuit();
            engine->Shutdown();
            engine.reset();
            engine::PlayerPrefs::Close();
            engine::Resources::Clear();
        }
        if (!dataDir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dataDir_, ec);
            dataDir_.clear();
        }
    }

    const std::string& error() const { return error_; }

    std::unique_ptr<engine::Engine> engine;
    GameManager* manager = nullptr;

private:
    bool EnterPlay(const std::string& scene) {
        manager = nullptr;
        if (!RunUntil([&] { return engine::SceneManager::GetActiveScene().name() == scene && GameManager::Instance(); },
                      900))
            return Fail("the scene " + scene + " did not load");
        // As a seeded run does: play starts from the seed.
        engine::Random::InitState(seed_);
        Step();
        manager = GameManager::Instance();
        return manager != nullptr;
    }

    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }

    // The program's path only places the generated sounds, which the build's
    // own folder holds as well.
    static std::string ProgramPath() { return "trinklets-hop"; }

    std::filesystem::path dataDir_;
    std::string error_;
    int seed_ = 5;
    static inline int sessions_ = 0;
};

} // namespace bench
