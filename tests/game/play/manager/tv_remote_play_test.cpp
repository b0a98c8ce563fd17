// The TV box in a level: the remote's click is a hop while play runs and a
// press of the selected button while a panel is up, never both. Whatever left
// a HUD button selected (the goal panel's start, a swipe on the remote's
// surface, the pause panel's resume, a shown pause button selected from
// elsewhere), one click in play is one hop and presses nothing.
#include "PlaySceneFixture.h"

#include "engine/core/Application.h"
#include "engine/input/RemoteSurface.h"
#include "engine/ui/EventSystem.h"
#include "game/play/Character.h"

#include <string>

namespace {

class TvRemotePlayTest : public PlaySceneTest {
public:
    TvRemotePlayTest() {
        tv = true;
        engine::Application::SetPlatform(engine::RuntimePlatform::tvOS);
        levels = {Level({}, 12)};
    }
    // The remote's click, as the desktop plays it from the select key.
    void Click() {
        ASSERT_TRUE(engine::RemoteSurface::Press(engine.input(), engine::KeyCode::Return));
        Frames(3);
    }
    void SwipeRight() {
        ASSERT_TRUE(engine::RemoteSurface::Press(engine.input(), engine::KeyCode::RightArrow));
        Frames(4);
    }
    // Until the character stands still again.
    void Landed() {
        Frames(2);
        RunUntil([&] { return manager->character && manager->character->movePercentage >= 1; }, 120);
        Frames(2);
    }
    // The pause panel's resume button is selected while it shows; the click presses it.
    void PauseAndResumeByClick() {
        manager->PauseButtonPressed();
        ASSERT_TRUE(RunUntil([&] { return Selected() == "ResumeButton"; }, 120)) << Selected();
        const int steps = manager->StepsTaken();
        Click();
        ASSERT_TRUE(RunUntil([&] { return manager->gameRunning && !manager->gamePaused; }, 300));
        Landed();
        EXPECT_EQ(manager->StepsTaken(), steps) << "the resume click hopped too";
    }
    // A shown HUD button selected from elsewhere.
    void SelectThePauseButton() {
        engine::GameObject* pause = engine::GameObject::Find("PauseButton");
        ASSERT_NE(pause, nullptr);
        ASSERT_TRUE(pause->activeInHierarchy());
        engine::EventSystem::current()->SetSelectedGameObject(pause);
    }
    std::string Selected() const {
        const engine::EventSystem* events = engine::EventSystem::current();
        const engine::GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
        return selected ? selected->name() : "nothing";
    }
};

TEST_F(TvRemotePlayTest, TheClickThatStartsTheLevelIsNotAlsoAHop) {
    Enter(false);
    ASSERT_FALSE(manager->gameRunning);
    ASSERT_TRUE(RunUntil([&] { return Selected() == "StartButton"; }, kLoadFrames)) << Selected();
    Click();
    ASSERT_TRUE(RunUntil([&] { return manager->gameRunning; }, kLoadFrames));
    Landed();
    EXPECT_EQ(manager->StepsTaken(), 0) << "the start click hopped too";
    EXPECT_EQ(Selected(), "nothing") << "a HUD button stays selected in play";
}

TEST_F(TvRemotePlayTest, InPlayEachClickIsOneHopAndPressesNoButton) {
    Play(false);
    // The ways a button could be left selected in play.
    const struct {
        const char* how;
        void (TvRemotePlayTest::*before)();
    } cases[] = {
        {"after the start", nullptr},
        {"after a swipe on the surface", &TvRemotePlayTest::SwipeRight},
        {"after pause and resume", &TvRemotePlayTest::PauseAndResumeByClick},
        {"with the pause button selected", &TvRemotePlayTest::SelectThePauseButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.before) (this->*c.before)();
        if (c.before != &TvRemotePlayTest::SelectThePauseButton) {
            Landed();
            EXPECT_EQ(Selected(), "nothing");
        }
        ASSERT_TRUE(manager->gameRunning);
        const int steps = manager->StepsTaken();
        Click();
        Landed();
        EXPECT_FALSE(manager->gamePaused) << "the click pressed the pause button";
        EXPECT_TRUE(manager->gameRunning);
        EXPECT_EQ(manager->StepsTaken(), steps + 1) << "one click, one hop";
    }
}

} // namespace
