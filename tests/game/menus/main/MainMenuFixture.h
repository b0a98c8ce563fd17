#pragma once
// The main menu as the game starts on it: a first scene with a master
// controller over a catalogue the test writes and the menu scene's pages, the
// real "MainMenu" for the way back from a level, and taps on the pages' buttons.
#include "../../play/manager/PlaySceneFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/main/MenuManager.h"
#include "game/menus/main/SelectLevelMenu.h"
#include "game/scenes/MainMenuScene.h"
#include "game/services/localisation/LocalizationSetup.h"
#include "game/services/settings/TOS.h"
#include "game/state/roster/CharacterModelLoader.h"

class MainMenuTest : public PlaySceneTest {
protected:
    static constexpr const char* kMenuScene = "MenuTestFirst";

    MainMenuTest() {
        // A returning player who has accepted the terms: nothing covers the menu.
        engine::PlayerPrefs::SetInt(TOS::kAcceptedKey, 1);
        LocalizationSetup::Start(std::string("en"));
        engine::SceneManager::RegisterScene(kMenuScene, [this] {
            MasterController& mc = BuildMasterControllerObject({.tv = tv, .loadContent = false});
            mc.levelsController->levelFiles = levels;
            if (withRoster) mc.characters = CharacterModelLoader::LoadRosterList();
            MainMenuScene::Build(tv);
        });
    }

    // `count` one-lane levels, the first `complete` done, those in `perfect` within their perfect count.
    void Catalogue(int count, int complete, const std::vector<int>& perfect = {}) {
        levels.clear();
        for (int i = 0; i < count; ++i) levels.push_back(Level({}, 3));
        engine::PlayerPrefs::SetInt("LevelsComplete", complete);
        for (int i = 0; i < complete; ++i) engine::PlayerPrefs::SetInt("StepsTakenLevel" + std::to_string(i), 999);
        for (int i : perfect) engine::PlayerPrefs::SetInt("StepsTakenLevel" + std::to_string(i), 1);
    }

    // The shipped characters on the carousel (off: an empty roster, nothing to draw).
    bool withRoster = false;

    MenuManager& Open() {
        engine::SceneManager::LoadScene(kMenuScene);
        Frame();
        master = MasterController::Instance();
        MenuManager* menu = MenuManager::Instance();
        EXPECT_NE(menu, nullptr);
        Settle();
        return *menu;
    }
    // Until no page is switching and no cover is up.
    void Settle() {
        RunUntil([] {
            MenuManager* m = MenuManager::Instance();
            return m && !m->switching() && MasterController::Instance() && !MasterController::Instance()->IsLoading();
        }, kLoadFrames);
        Frames(30);
    }

    void TapOn(const engine::GameObject& element) {
        const engine::Rect r = engine::RectTransform::Of(const_cast<engine::GameObject&>(element)).ScreenRect();
        engine.input().InjectTouch(0, engine::TouchPhase::Began, r.center());
        Frame();
        engine.input().InjectTouch(0, engine::TouchPhase::Ended, r.center());
        Frame();
    }
    void Tap(const char* name) {
        engine::GameObject* element = engine::GameObject::Find(name);
        ASSERT_NE(element, nullptr) << name;
        ASSERT_TRUE(element->activeInHierarchy()) << name << " is not on screen";
        TapOn(*element);
    }
    void Back() {
        engine.input().InjectKey(engine::KeyCode::Escape, true);
        Frame();
        engine.input().InjectKey(engine::KeyCode::Escape, false);
        Frame();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& page) { return page && page->activeInHierarchy(); }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
    bool InScene(const std::string& name) {
        return RunUntil([&] { return Scene() == name && !MasterController::Instance()->IsLoading(); }, kLoadFrames);
    }
    int Loads() const { return log.Count("Show load "); }
};
