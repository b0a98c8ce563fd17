/*
 * Prepares an isolated game for each test and drives it frame by frame through touches. The
 * constructor resets the stored preferences, the clock, the screen and the resources, and points
 * content loading at a scratch directory of its own. A test then seeds its coins and unlocks,
 * writes its models with Roster, and calls Build, which fills in master, page and pages. The
 * helpers for reading the row and the pages work only after that. Touch helpers run one frame per
 * event, so their effects can be checked as soon as they return.
 */
#pragma once
// A scene with only the carousel and the draw pages over a woken master
// controller: a scratch roster of simple models ("C0" ... ), an in-memory
// store, and fingers that press, hold and drag at screen points.
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/menus/carousel/CarouselArrow.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/HudWidgets.h"
#include "game/menus/carousel/CharacterDetailsUI.h"
#include "game/menus/carousel/CharacterSelectionCamera.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/menus/gatcha/CharacterRevealMenu.h"
#include "game/menus/gatcha/CharacterUnlockMenu.h"
#include "game/menus/gatcha/CoinStorm.h"
#include "game/menus/gatcha/GatchaButton.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/state/master/MasterController.h"
#include "game/services/prefs/GameClock.h"
#include "game/services/prefs/TavPlayerPrefs.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "game/templates/ui/carousel/CarouselTemplates.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

class CarouselTest : public testing_support::EngineTest {
protected:
    CarouselTest() {
        engine::PlayerPrefs::DeleteAll();
        // A returning player: the first launch's notifications prompt would cover the page.
        engine::PlayerPrefs::SetInt("Notifications_PromptDisplayed", 1);
        Tavrin::TavPlayerPrefs::ResetState();
        GameClock::Pin(Tavrin::DateTime::FromUtc(2026, 12, 17, 15, 38, 32));
        engine::Screen::SetResolution(1280, 720);
        engine::Resources::Clear();
        CharacterDetails::onStatusSaved = nullptr;
        // The test's own name goes into the directory name. Parameterized tests have slashes in
        // theirs, as in "Statuses/CarouselBuiltLook", which would otherwise split the path into
        // nested directories.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        // Process id and test name together keep tests running in parallel out of each other's
        // files.
        scratch = std::filesystem::temp_directory_path() / ("th-carousel-" + std::to_string(::getpid()) + "-" + name);
        // A process id can come round again, so leftovers of an earlier run are cleared first.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "characters" / "Glimmets");
        const std::filesystem::path shipped = std::filesystem::path(TH_SOURCE_DIR) / "content" / "characters";
        // The models are written by the tests, but they name a shipped animator, so the real
        // Animators are copied. The copy needs its parent directory, which the line creating
        // Glimmets has just made.
        std::filesystem::copy(shipped / "Animators", scratch / "characters" / "Animators",
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetContentRoot(scratch);
        CharacterModelLoader::Register();
    }
    ~CarouselTest() override {
        GameClock::Unpin();
        CharacterDetails::onStatusSaved = nullptr;
        engine::Resources::Clear();
        std::error_code ec;
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the whole test run.
        std::filesystem::remove_all(scratch, ec);
    }

    // A roster of the default character and `others` more, "C1" ... "Cn"; each
    // model's identifier is its name with an "id" prefix, so the two never mix.
    std::vector<std::string> Roster(int others) {
        // The default comes first and is not counted in `others`: Roster(3) returns four names and
        // writes four files.
        std::vector<std::string> names{MasterController::DefaultCharacter};
        WriteModel(MasterController::DefaultCharacter, MasterController::DefaultCharacter, "#3DDC97");
        for (int i = 1; i <= others; ++i) {
            const std::string model = "C" + std::to_string(i);
            WriteModel(model, Id(model), i % 2 ? "#FF8FB1" : "#6FA8FF");
            names.push_back(model);
        }
        return names;
    }
    // Id("C3") is "idC3", while the default character keeps one name for both uses. Unlocks are
    // stored by model name and the selection by identifier, so a test must compare each with the
    // right one.
    static std::string Id(const std::string& model) {
        return model == MasterController::DefaultCharacter ? model : "id" + model;
    }

    void WriteModel(const std::string& model, const std::string& identifier, const std::string& colour) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when the method returns.
        std::ofstream(scratch / "characters" / "Glimmets" / (model + ".json"))
            << R"({"identifier": ")" << identifier << R"(", "idle": true, "animator": "Glimmet",
  "materials": {"Body": ")" << colour << R"(", "Eye": {"shader": "Trinklets/Trinklet Basic Interior", "color": "#1B1B2F"}},
  "children": [{"name": "Body", "position": [0, 0.35, 0], "shape": {"kind": "sphere", "size": [0.6, 0.7, 0.6]}, "material": "Body",
    "children": [{"name": "Eye", "position": [0, 0.1, 0.28], "shape": {"kind": "sphere", "size": [0.1, 0.12, 0.06]}, "material": "Eye"}]}]})";
    }

    // Wakes the master controller and builds the pages over it.
    void Build(const std::vector<std::string>& roster) {
        engine.BeginBuild();
        master = &BuildMasterControllerObject({.tv = false, .loadContent = false});
        // The roster is set before the pages are built, since the carousel takes its characters
        // from it.
        master->characters = roster;
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& canvasObject = engine::GameObject::Create("MenuCanvas");
        // The same 16:9 shape as the 1280x720 screen, but in larger units; touches must use screen
        // points, as Centre gives them.
        canvasObject.AddComponent<engine::Canvas>().referenceResolution = {1920, 1080};
        engine::RectTransform::Of(canvasObject);
        canvasObject.AddComponent<ScreenShapeFit>();
        page = CarouselTemplates::BuildCarouselPage(canvasObject);
        pages = CarouselTemplates::BuildGatchaPages(canvasObject, page);
        CarouselTemplates::UseStandalonePageFlow(page, pages);
        engine.EndBuild();
        Frame();
    }

    CharacterSelector& carousel() { return *page.selector; }
    // Looks up by model name, not identifier, and gives -1 when nothing matches. StageX does not
    // check its index, so a -1 must not be passed on to it.
    int Index(const std::string& model) const {
        const auto& list = page.selector->myCharacters;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->ModelName() == model) return static_cast<int>(i);
        return -1;
    }
    float StageX(int index) const { return page.selector->charactersOnStage[static_cast<std::size_t>(index)]->transform().position().x; }
    float RigX() const { return page.cameraRig->transform().position().x; }
    std::string SavedSelection() const { return Tavrin::TavPlayerPrefs::GetString("SelectedCharacterName", ""); }

    static engine::Vec2 Centre(engine::GameObject& element) { return engine::RectTransform::Of(element).ScreenRect().center(); }
    void Down(engine::Vec2 at) { engine.input().InjectTouch(0, engine::TouchPhase::Began, at); Frame(); }
    void MoveTo(engine::Vec2 at) { engine.input().InjectTouch(0, engine::TouchPhase::Moved, at); Frame(); }
    void Up(engine::Vec2 at) { engine.input().InjectTouch(0, engine::TouchPhase::Ended, at); Frame(); }
    // The centre is measured once, before the press, so the release lands on the same point even
    // if the element moves meanwhile. A tap takes two frames.
    void Tap(engine::GameObject& element) {
        const engine::Vec2 at = Centre(element);
        Down(at);
        Up(at);
    }
    // The condition is tested before each frame and once more after the last, so something that
    // comes true in the final frame still counts. With zero frames it is just a check.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // An unset reference counts as not shown, and so does an active object under an inactive
    // parent.
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->activeInHierarchy(); }

    // Opens the unlock page and taps its draw control, then waits for the reveal page.
    bool DrawThroughToReveal() {
        page.selector->menuHooks.showCharacterUnlockMenu();
        Frame();
        Tap(pages.drawControl->gameObject());
        // At 60 frames a second this allows five seconds; false means that the reveal page did not
        // open in that time.
        return RunUntil([&] { return pages.revealMenu->gameObject().activeInHierarchy(); }, 60 * 5);
    }

    std::filesystem::path scratch;
    MasterController* master = nullptr;
    CarouselTemplates::CarouselPage page;
    CarouselTemplates::GatchaPages pages;
};
