/*
 * Runs a tiny scene through HeadlessHost and checks frame counts, simulated time, scripted input
 * and shutdown. The fixture loads a scene whose one component records what it sees by frame
 * number, while the quit and shutdown callbacks append to a shared list, so their order can be
 * compared. Run ends with a shutdown; RunFrames only advances, so tests can call it repeatedly and
 * inspect the state in between.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Lets a component built by the scene factory reach the current fixture's list. It is null outside
// a fixture, and OnApplicationQuit then records nothing.
std::vector<std::string>* g_events = nullptr;

// Counts its frames, quits when told to, and notes the frames it saw Escape.
struct Ticker : Component {
    int updates = 0;
    // Frames are numbered from 1, so -1 never matches and the ticker does not quit by default.
    int quitAtFrame = -1;
    std::vector<int> escapeDown, escapeUp, touchBegan;
    void Update() override {
        ++updates;
        if (Input::GetKeyDown(KeyCode::Escape)) escapeDown.push_back(Time::frameCount());
        if (Input::GetKeyUp(KeyCode::Escape)) escapeUp.push_back(Time::frameCount());
        if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began)
            touchBegan.push_back(Time::frameCount());
        if (Time::frameCount() == quitAtFrame) Application::Quit();
    }
    void OnApplicationQuit() override {
        if (g_events) g_events->push_back("OnApplicationQuit");
    }
};

// Resets the application's quit request and target rate before and after each test, because both
// are reached through static calls and could carry over into the next test.
class Host : public EngineTest {
protected:
    Host() {
        Application::ClearQuitRequest();
        Application::SetTargetFrameRate(-1);
        g_events = &events;
        SceneManager::RegisterScene("Tiny", [] { GameObject::Create("Ticker").AddComponent<Ticker>(); });
        SceneManager::LoadScene("Tiny");
        host.onShutdown = [this] { events.push_back("onShutdown"); };
    }
    ~Host() override {
        // Cleared here because events is a member and is destroyed right after this body.
        g_events = nullptr;
        Application::ClearQuitRequest();
        Application::SetTargetFrameRate(-1);
    }
    Ticker& ticker() {
        auto* t = FindObjectOfType<Ticker>();
        EXPECT_NE(t, nullptr);
        return *t;
    }

    std::vector<std::string> events;
    // Declared after events, so it is destroyed first and its onShutdown callback never outlives
    // the list it writes to.
    HeadlessHost host{engine};
};

TEST_F(Host, RunsTheFramesAtTheFixedStepThenShutsDown) {
    EXPECT_FLOAT_EQ(host.step(), 1.0f / 60.0f);
    EXPECT_EQ(host.Run(120), 120);
    EXPECT_EQ(Time::frameCount(), 120);
    // 120 frames of 1/60 second make 2 seconds; real time follows the simulated steps, not the
    // wall clock.
    EXPECT_NEAR(Time::timeAsDouble(), 2.0, 1e-4);
    EXPECT_NEAR(Time::realtimeAsDouble(), 2.0, 1e-4);
    EXPECT_EQ(ticker().updates, 120);
    EXPECT_EQ(events, (std::vector<std::string>{"OnApplicationQuit", "onShutdown"}));
    host.Shutdown();
    EXPECT_EQ(events.size(), 2u);  // only once
    EXPECT_TRUE(host.shutDown());
}

TEST_F(Host, QuitStopsTheRunAfterTheFrameThatAskedForIt) {
    host.RunFrames(1);
    ticker().quitAtFrame = 30;
    // Run returns the frames of this call only: one frame has already run, so quitting in frame 30
    // gives 29. The quitting frame itself is completed and counted.
    EXPECT_EQ(host.Run(119), 29);
    EXPECT_EQ(Time::frameCount(), 30);
    EXPECT_EQ(ticker().updates, 30);
    EXPECT_EQ(events, (std::vector<std::string>{"OnApplicationQuit", "onShutdown"}));
}

TEST_F(Host, TargetFrameRateSetsTheStepUnlessOneWasGiven) {
    Application::SetTargetFrameRate(30);
    EXPECT_FLOAT_EQ(host.step(), 1.0f / 30.0f);
    host.RunFrames(30);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-4);
    host.SetStep(0.05f);
    EXPECT_FLOAT_EQ(host.step(), 0.05f);
    host.RunFrames(10);
    // The first 30 frames gave 1.0 second; ten more at 0.05 add 0.5.
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-4);
    EXPECT_TRUE(events.empty());  // RunFrames alone does not shut down
}

TEST_F(Host, ScriptedInputArrivesInTheFrameItNames) {
    host.At(10, [](InputSystem& in) { in.InjectKey(KeyCode::Escape, true); });
    // Scripted for frame 10 as well, yet the release shows in frame 11, since a key changes at
    // most once per frame.
    host.At(10, [](InputSystem& in) { in.InjectKey(KeyCode::Escape, false); });
    host.At(4, [](InputSystem& in) { in.InjectTouch(0, TouchPhase::Began, Vec2(1, 1)); });
    host.RunFrames(20);
    EXPECT_EQ(ticker().escapeDown, std::vector<int>{10});
    EXPECT_EQ(ticker().escapeUp, std::vector<int>{11});
    EXPECT_EQ(ticker().touchBegan, std::vector<int>{4});

    host.At(3, [](InputSystem& in) { in.InjectKey(KeyCode::Escape, true); });  // already past
    host.RunFrames(1);
    // Twenty frames have run, so an event for frame 3 is not dropped but arrives in the next one,
    // frame 21.
    EXPECT_EQ(ticker().escapeDown, (std::vector<int>{10, 21}));
}

TEST_F(Host, AfterFrameSeesEachFrame) {
    std::vector<int> seen;
    // The callback still sees the number of the frame just run, so the first value is 1.
    host.afterFrame = [&] { seen.push_back(Time::frameCount()); };
    host.RunFrames(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

} // namespace
