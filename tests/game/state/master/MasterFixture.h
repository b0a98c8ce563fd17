#pragma once
// A master controller woken on an in-memory store, with generated levels whose
// perfect counts are known: level i has i + 1 lane lines, so its perfect count is i + 4.
#include "engine/prefs/PlayerPrefs.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/services/prefs/GameClock.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/services/prefs/TavPlayerPrefs.h"
#include "support/EngineTest.h"

#include <string>

class MasterTest : public testing_support::EngineTest {
protected:
    static constexpr int kLevels = 20;

    MasterTest() {
        engine::PlayerPrefs::DeleteAll();
        Tavrin::TavPlayerPrefs::ResetState();
        GameClock::Pin(Tavrin::DateTime::FromUtc(2026, 12, 17, 15, 38, 32));
    }
    ~MasterTest() override { GameClock::Unpin(); }

    static std::vector<LevelFile> Levels() {
        std::vector<LevelFile> files;
        for (int i = 0; i < kLevels; ++i) {
            std::string text = "Mintabelle\n";
            for (int lane = 0; lane <= i; ++lane) text += "Grass\n";
            files.push_back({"Level" + std::to_string(i) + ".txt", text});
        }
        return files;
    }

    MasterController& Wake() {
        engine.BeginBuild();
        MasterController& mc = BuildMasterControllerObject({.tv = false, .loadContent = false});
        mc.levelsController->levelFiles = Levels();
        engine.EndBuild();
        return mc;
    }
};
