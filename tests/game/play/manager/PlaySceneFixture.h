#pragma once
// The play scenes as the game enters them: a first scene holding a master
// controller with levels written by the test, then the level or endless scene
// loaded through the master controller and the loading screen, with every
// lane, mover and player template of the game.
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/levels/EndlessLevelGenerator.h"
#include "game/levels/LevelGenerator.h"
#include "game/menus/EndlessWinPanel.h"
#include "game/menus/GoalPanel.h"
#include "game/play/Character.h"
#include "game/play/FollowCamera.h"
#include "game/play/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/scenes/PlayScenes.h"
#include "game/state/prefs/GameClock.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/state/prefs/TavPlayerPrefs.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class PlaySceneTest : public testing_support::EngineTest {
protected:
    static constexpr const char* kFirstScene = "ManagerTestMenu";
    static constexpr int kLoadFrames = 600;

    PlaySceneTest() {
        engine::PlayerPrefs::DeleteAll();
        // A returning player: the first launch's notifications prompt would cover play.
        engine::PlayerPrefs::SetInt("Notifications_PromptDisplayed", 1);
        Tavrin::TavPlayerPrefs::ResetState();
        GameClock::Pin(Tavrin::DateTime::FromUtc(2026, 12, 17, 15, 38, 32));
        engine::Random::InitState(4242);
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(std::filesystem::path(TH_SOURCE_DIR) / "content");
        CharacterModelLoader::Register();
        GameScenes::RegisterAll(false);
        engine::SceneManager::RegisterScene(kFirstScene, [this] {
            MasterController& master = BuildMasterControllerObject({.tv = tv, .loadContent = false});
            master.levelsController->levelFiles = levels;
        });
    }
    ~PlaySceneTest() override {
        GameClock::Unpin();
        engine::Resources::Clear();
    }

    // A level of `lanes` open grass lines, with these lines first.
    LevelFile Level(std::vector<std::string> first, int lanes = 0, const std::string& header = "Mintabelle") {
        std::string text = header + "\n";
        for (const std::string& line : first) text += line + "\n";
        for (int i = static_cast<int>(first.size()); i < lanes; ++i) text += "Grass,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP\n";
        return {"Level" + std::to_string(++written) + ".txt", text};
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    MasterController& Boot() {
        if (!master) {
            engine::SceneManager::LoadScene(kFirstScene);
            Frame();
            master = MasterController::Instance();
        }
        return *master;
    }

    // Into the scene as the menus go there; returns once the scene's manager has started.
    GameManager& Enter(bool endless, int level = 0) {
        MasterController& mc = Boot();
        if (endless) {
            mc.EndlessMode();
        } else {
            mc.SetCurrentLevel(level);
            mc.StartLevel();
        }
        const std::string scene = endless ? mc.EndlessSceneName() : mc.LevelSceneName();
        const engine::Ref<GameManager> previous(manager);
        EXPECT_TRUE(RunUntil(
            [&] {
                GameManager* found = GameManager::Instance();
                return engine::SceneManager::GetActiveScene().name() == scene && found && found != previous.get();
            },
            kLoadFrames));
        Frame();  // the scene's first frame: Start has run
        manager = GameManager::Instance();
        return *manager;
    }

    // The goal panel's start control, then until play runs.
    void StartPlay() {
        if (auto* panel = engine::FindObjectOfType<GoalPanel>()) panel->StartButtonPressed();
        ASSERT_TRUE(RunUntil([&] { return manager->gameRunning; }, kLoadFrames));
    }

    GameManager& Play(bool endless, int level = 0) {
        Enter(endless, level);
        if (!endless) StartPlay();
        else EXPECT_TRUE(RunUntil([&] { return manager->gameRunning; }, kLoadFrames));
        return *manager;
    }

    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
    static engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& panel) {
        return panel ? panel->GetComponentInChildren<engine::Animator>(true) : nullptr;
    }
    // A hop's landing as the character reports it.
    void Landed(engine::Vec3 at) { manager->CharacterMoved(at); }

    std::vector<LevelFile> levels;
    int written = 0;
    bool tv = false;
    MasterController* master = nullptr;
    GameManager* manager = nullptr;
};
