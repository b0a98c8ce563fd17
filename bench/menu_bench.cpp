// Frames of the main menu scene as the game builds it (the backdrop level, the
// menu canvas, the carousel with its row and camera, the draw's pages), with a
// roster of 24 and of 200 characters (the shipped models repeated), on the main
// page and on the character page. Only the stages near the row's camera are
// active, so the character page should cost about the same for both rosters.
// And the menu's start: from asking for the scene to the menu settled,
// with 17 characters and the 75 of the shipped roster; the carousel builds only
// the models near its camera, so the two should cost about the same.
// Headless: the frame's update, routines and layout, no drawing.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/menus/main/MenuManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/services/settings/TOS.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "game/state/roster/CharacterRig.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr const char* kFirstScene = "MenuBenchFirst";

std::filesystem::path ContentFolder() { return std::filesystem::path(TH_SOURCE_DIR) / "content"; }

struct Menu {
    std::unique_ptr<engine::Engine> engine;
    MenuManager* manager = nullptr;
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine->Step(kStep);
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kStep);
    }
};

// The first scene loaded (the master controller awake, its roster cut to
// `count` characters), the main menu not yet asked for.
std::unique_ptr<Menu> Boot(int count) {
    engine::Log::SetEcho(false);
    auto menu = std::make_unique<Menu>();
    menu->engine = std::make_unique<engine::Engine>();
    engine::PlayerPrefs::DeleteAll();
    // A returning player: no first-launch prompt and no terms panel over the menu.
    engine::PlayerPrefs::SetInt("Notifications_PromptDisplayed", 1);
    engine::PlayerPrefs::SetInt(TOS::kAcceptedKey, 1);
    engine::Random::InitState(7);
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(ContentFolder());
    CharacterModelLoader::Register();
    GameScenes::RegisterAll(false);
    engine::SceneManager::RegisterScene(kFirstScene, [count] {
        MasterController& master = BuildMasterControllerObject({.tv = false, .loadContent = true});
        const std::vector<std::string> shipped = master.characters;
        master.characters.clear();
        for (int i = 0; i < count && !shipped.empty(); ++i)
            master.characters.push_back(shipped[static_cast<std::size_t>(i) % shipped.size()]);
    });
    engine::SceneManager::LoadScene(kFirstScene);
    menu->engine->Step(kStep);
    return menu;
}

bool MenuAwake() { return engine::SceneManager::GetActiveScene().name() == "MainMenu" && MenuManager::Instance(); }

// The main menu settled, its carousel holding `count` characters.
std::unique_ptr<Menu> OpenMenu(int count) {
    auto menu = Boot(count);
    engine::SceneManager::LoadScene("MainMenu");
    menu->RunUntil(MenuAwake, 600);
    menu->manager = MenuManager::Instance();
    menu->RunUntil([&] { return !menu->manager->switching() && !MasterController::Instance()->IsLoading(); }, 600);
    menu->Frames(120);
    return menu;
}

void Finish(benchmark::State& state, Menu& menu) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["characters"] = static_cast<double>(state.range(0));
    state.counters["onRow"] = menu.manager && menu.manager->totalCount ? menu.manager->totalCount() : -1;
    state.counters["scene"] = engine::SceneManager::GetActiveScene().name() == "MainMenu" ? 1 : 0;
    state.counters["objects"] = static_cast<double>(menu.engine->objectCount());
    menu.engine->Shutdown();
    engine::Resources::Clear();
}

void BM_MainMenuFrame(benchmark::State& state) {
    auto menu = OpenMenu(static_cast<int>(state.range(0)));
    if (!menu->manager) {
        state.SkipWithError("the main menu did not open");
        return;
    }
    for (auto _ : state) menu->engine->Step(kStep);
    Finish(state, *menu);
}
BENCHMARK(BM_MainMenuFrame)->Arg(24)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_CharacterPageFrame(benchmark::State& state) {
    auto menu = OpenMenu(static_cast<int>(state.range(0)));
    if (!menu->manager) {
        state.SkipWithError("the main menu did not open");
        return;
    }
    menu->manager->ShowCharacterSelectMenu();
    menu->Frames(120);
    for (auto _ : state) menu->engine->Step(kStep);
    Finish(state, *menu);
}
BENCHMARK(BM_CharacterPageFrame)->Arg(24)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_MainMenuStart(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    int built = 0;
    for (auto _ : state) {
        auto menu = Boot(count);
        const auto begin = std::chrono::steady_clock::now();
        engine::SceneManager::LoadScene("MainMenu");
        const bool awake = menu->RunUntil(
            [] { return MenuAwake() && !MenuManager::Instance()->switching() && !MasterController::Instance()->IsLoading(); },
            600);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        if (!awake) {
            state.SkipWithError("the main menu did not open");
            return;
        }
        built = 0;
        for (engine::Component* c : menu->engine->components())
            if (dynamic_cast<CharacterRig*>(c)) ++built;
        menu->engine->Shutdown();
        engine::Resources::Clear();
    }
    state.counters["characters"] = count;
    state.counters["modelsBuilt"] = built;
}
BENCHMARK(BM_MainMenuStart)->Arg(17)->Arg(75)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
