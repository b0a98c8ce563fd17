#pragma once
// The master controller woken with the grown-ups' screens on an in-memory
// store, a known link table, and presses made the way a finger makes them.
// Relaunch ends the engine and starts a new one on the same store, as a second
// launch of the game would.
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/services/gate/MoreGamesConstants.h"
#include "game/services/gate/UI_Parental_Gateway.h"
#include "game/state/master/MasterController.h"
#include "game/state/prefs/TavPlayerPrefs.h"
#include "game/state/screens/MasterControllerScreens.h"
#include "game/templates/ui/screens/GrownUpScreens.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>

class ScreensTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr const char* kOtherGame = "com.tavrin.glimmets.garden";
    static constexpr const char* kOtherGameGoogle = "https://play.example/glimmets";
    static constexpr const char* kRateGoogle = "https://play.example/trinklets";
    static constexpr const char* kPolicy = "https://tavrin.example/privacy";

    ScreensTest() {
        engine::Log::SetEcho(false);
        engine::Application::ClearQuitRequest();
        engine::Application::SetTargetFrameRate(-1);
        engine::Application::ClearOpenedURLs();
        running.emplace();
        engine::PlayerPrefs::DeleteAll();
        Tavrin::TavPlayerPrefs::ResetState();
        engine::Screen::SetResolution(1280, 720);
        engine::Random::InitState(1234);
        MoreGamesConstants::SetApplicationIdentifier(MoreGamesConstants::kThisGame);
        MoreGamesConstants::SetTable(MoreGamesConstants::Parse(
            std::string(R"({"rate": {"google": ")") + kRateGoogle + R"(", "amazon": "https://amazon.example/trinklets"},
                "privacyPolicy": ")" + kPolicy + R"(",
                "otherGames": [{"identifier": ")" + kOtherGame + R"(", "title": "Glimmet Garden",
                                "google": ")" + kOtherGameGoogle + R"(", "amazon": "https://amazon.example/glimmets"}]})",
            "test links"));
    }

    ~ScreensTest() override { engine::Log::SetEcho(true); }
    void TearDown() override { running->Shutdown(); }

    GrownUpScreens::Screens& Wake() {
        running->BeginBuild();
        master = &BuildMasterControllerObject({.tv = false, .loadContent = false});
        screens = GrownUpScreens::Build(*master);
        running->EndBuild();
        // The first launch's prompt stands over everything; most tests answer it away.
        if (!keepPrompt) screens.notificationsPrompt->SetActive(false);
        Frame();
        return screens;
    }
    // The game ends and starts again: a new engine, the same saved values.
    GrownUpScreens::Screens& Relaunch() {
        running->Shutdown();
        running.reset();
        running.emplace();
        return Wake();
    }

    void Frame(float dt = kStep) { running->Step(dt); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // A finger down and up at the middle of the element.
    void TapOn(const engine::GameObject& element) {
        const engine::Vec2 at =
            engine::RectTransform::Of(const_cast<engine::GameObject&>(element)).ScreenRect().center();
        running->input().InjectTouch(0, engine::TouchPhase::Began, at);
        Frame();
        running->input().InjectTouch(0, engine::TouchPhase::Ended, at);
        Frame();
    }
    // The element of that name below `under`.
    engine::GameObject& Part(engine::GameObject& under, const std::string& path) {
        engine::Transform* found = under.transform().Find(path);
        EXPECT_NE(found, nullptr) << "no " << path << " below " << under.name();
        return found->gameObject();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep) + 2); }

    // The gate's buttons: the index of the right one and of a wrong one.
    int RightButton() const { return screens.gateway->correctButton; }
    int WrongButton() const { return (screens.gateway->correctButton + 1) % 4; }
    engine::GameObject& GateButton(int i) { return Part(*screens.gate, "Panel/GateButton" + std::to_string(i)); }

    engine::LogCapture log;
    std::optional<engine::Engine> running;
    MasterController* master = nullptr;
    bool keepPrompt = false;
    GrownUpScreens::Screens screens;
};
