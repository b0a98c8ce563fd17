// The desktop window host: how window events become the engine's input and
// application events (no display needed), and one real window under Xvfb.
#ifndef __EMSCRIPTEN__

#include "RenderTestSupport.h"
#include "engine/core/Application.h"
#include "engine/host/native/DesktopHost.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Graphics.h"
#include "engine/input/Screen.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

// Calls a DesktopHost's On... handlers directly with GLFW constants, steps the engine with Frame()
// and reads the outcome from InputSystem, Screen and Application. For keys, buttons and touches
// the order matters: send the event, run a frame, then ask, because a press reads as down for a
// single frame. Fullscreen, screen size, the quit request and application events are read straight
// after the handler, with no frame between. Key mapping and option parsing are static calls that
// need no engine. The last test opens a window for real, and restarts its own binary under
// xvfb-run when DISPLAY is unset.
struct AppEvents : Component {
    std::vector<std::string> seen;
    // Both callbacks append to one list, so a test can check the order between focus and pause
    // events as well as how many arrived.
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

class DesktopHostTest : public render_test::RenderFixture {
protected:
    InputSystem& input() { return engine.input(); }
};

TEST(DesktopHostKeys, GlfwKeysMapToTheEngineKeys) {
    struct Case {
        int glfw;
        // std::nullopt stands for a key the engine has no code for. The comparison is between
        // optionals, so a code returned where none is expected fails too.
        std::optional<KeyCode> key;
    };
    const Case cases[] = {
        {GLFW_KEY_A, KeyCode::A},          {GLFW_KEY_Z, KeyCode::Z},
        {GLFW_KEY_W, KeyCode::W},          {GLFW_KEY_0, KeyCode::Alpha0},
        {GLFW_KEY_9, KeyCode::Alpha9},     {GLFW_KEY_F1, KeyCode::F1},
        {GLFW_KEY_F11, KeyCode::F11},      {GLFW_KEY_F12, KeyCode::F12},
        {GLFW_KEY_UP, KeyCode::UpArrow},   {GLFW_KEY_DOWN, KeyCode::DownArrow},
        {GLFW_KEY_LEFT, KeyCode::LeftArrow}, {GLFW_KEY_RIGHT, KeyCode::RightArrow},
        {GLFW_KEY_ESCAPE, KeyCode::Escape}, {GLFW_KEY_ENTER, KeyCode::Return},
        {GLFW_KEY_SPACE, KeyCode::Space},  {GLFW_KEY_KP_7, KeyCode::Keypad7},
        {GLFW_KEY_LEFT_SHIFT, KeyCode::LeftShift}, {GLFW_KEY_GRAVE_ACCENT, KeyCode::BackQuote},
        {GLFW_KEY_UNKNOWN, std::nullopt},  {GLFW_KEY_WORLD_1, std::nullopt},
        {GLFW_KEY_F13, std::nullopt},      {GLFW_KEY_MENU, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopHost::KeyFromGlfw(c.glfw), c.key) << "GLFW key " << c.glfw;
}

// Follows one key through press, repeat and release, with a frame after each step so that the
// three states can be told apart.
TEST_F(DesktopHostTest, KeysArePressedHeldAndReleasedButRepeatsAreNotPresses) {
    DesktopHost host(engine);
    host.OnKey(GLFW_KEY_LEFT, GLFW_PRESS);
    Frame();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(input().GetButtonDown("DPadLeft")) << "the arrows drive the d-pad";
    // GLFW sends GLFW_REPEAT while a key stays down. Taken as a press, it would make GetKeyDown
    // true again in every frame that had a repeat.
    host.OnKey(GLFW_KEY_LEFT, GLFW_REPEAT);
    Frame();
    EXPECT_FALSE(input().GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(input().GetKey(KeyCode::LeftArrow));
    // A release and another key's press land before the same frame, and both must show in it:
    // neither event may push the other out.
    host.OnKey(GLFW_KEY_LEFT, GLFW_RELEASE);
    host.OnKey(GLFW_KEY_ESCAPE, GLFW_PRESS);
    Frame();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::LeftArrow));
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape));
}

// OnKey acts on F11 at once, so no frame is run here. The host is not opened either: the flag can
// be switched without a window.
TEST_F(DesktopHostTest, F11TogglesFullscreen) {
    DesktopHost host(engine);
    EXPECT_FALSE(host.fullscreen());
    // Press turns it on, release leaves it, the next press turns it off. Reacting to the release
    // as well would undo the switch as soon as the key came up.
    host.OnKey(GLFW_KEY_F11, GLFW_PRESS);
    EXPECT_TRUE(host.fullscreen());
    host.OnKey(GLFW_KEY_F11, GLFW_RELEASE);
    EXPECT_TRUE(host.fullscreen());
    host.OnKey(GLFW_KEY_F11, GLFW_PRESS);
    EXPECT_FALSE(host.fullscreen());
}

TEST_F(DesktopHostTest, MouseDragIsATouchInPixelsFromTheBottomLeft) {
    DesktopHost host(engine);
    // A desktop scaled 2×: the window counts 640 × 360, the framebuffer 1280 × 720.
    host.OnWindowSize(640, 360);
    // Cursor positions arrive in window units and the screen is counted in pixels, so the host
    // needs both sizes: 1280 / 640 and 720 / 360 both give a factor of 2.
    host.OnFramebufferSize(1280, 720);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);

    // x becomes 100 × 2 = 200. y is 50 × 2 = 100 pixels from the top, which is 720 - 100 = 620
    // from the bottom.
    host.OnCursorPos(100, 50);
    host.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_PRESS);
    Frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input().GetTouch(0).position, Vec2(200, 620));
    EXPECT_TRUE(input().GetMouseButtonDown(0));

    // The new place is 150 × 2 = 300 and 720 - 80 × 2 = 560. Against (200, 620) that is a delta of
    // (100, -60), negative in y because the cursor went down the screen.
    host.OnCursorPos(150, 80);
    Frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().GetTouch(0).position, Vec2(300, 560));
    EXPECT_EQ(input().GetTouch(0).deltaPosition, Vec2(100, -60));

    // The touch stays listed for one more frame with the phase Ended, so that game code can see it
    // finish, and is gone in the frame after.
    host.OnMouseButton(GLFW_MOUSE_BUTTON_LEFT, GLFW_RELEASE);
    Frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input().touchCount(), 0);

    // Other buttons are mouse buttons only.
    host.OnMouseButton(GLFW_MOUSE_BUTTON_RIGHT, GLFW_PRESS);
    Frame();
    // GLFW's right button is the engine's button 1, as its left one is button 0.
    EXPECT_TRUE(input().GetMouseButtonDown(1));
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(DesktopHostTest, ZeroSizedFramebufferOfAMinimisedWindowKeepsTheScreen) {
    DesktopHost host(engine);
    host.OnFramebufferSize(800, 600);
    // The second size must be ignored, because a screen of zero height would break whatever
    // divides by it, such as an aspect ratio.
    host.OnFramebufferSize(0, 0);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
}

TEST_F(DesktopHostTest, GamePadDPadPressesTheNamedButtons) {
    DesktopHost host(engine);
    // A PadState is the whole state of the pad at one poll. Presses and releases come from
    // comparing it with the state handed over before.
    DesktopHost::PadState pad;
    pad.up = true;
    pad.back = true;
    host.OnGamepad(pad);
    Frame();
    EXPECT_TRUE(input().GetButtonDown("DPadUp"));
    EXPECT_TRUE(input().GetButtonDown("Back"));
    EXPECT_FALSE(input().GetButton("DPadDown"));
    // The d-pad drives the axis as well as the named button, at full deflection.
    EXPECT_EQ(input().GetAxisRaw("Vertical"), 1.0f);

    // Polled again unchanged: held, not pressed again.
    host.OnGamepad(pad);
    Frame();
    EXPECT_TRUE(input().GetButton("DPadUp"));
    EXPECT_FALSE(input().GetButtonDown("DPadUp"));

    // Clearing the state lets go of up and back in the same poll that presses right and submit, so
    // one frame carries releases and presses together.
    pad = {};
    pad.right = true;
    pad.submit = true;
    pad.stickY = 0.1f;  // inside the dead zone
    host.OnGamepad(pad);
    Frame();
    EXPECT_TRUE(input().GetButtonUp("DPadUp"));
    EXPECT_TRUE(input().GetButtonDown("DPadRight"));
    // The pad's submit arrives as the Return key, so code that listens for the key needs nothing
    // extra for a pad.
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Return));
    // Exactly zero and not 0.1: a stick resting slightly off centre must not move anything. Up has
    // been let go too, so the d-pad adds nothing.
    EXPECT_EQ(input().GetAxisRaw("Vertical"), 0.0f);

    pad = {};
    pad.stickX = -0.8f;
    host.OnGamepad(pad);
    Frame();
    // Outside the dead zone the stick's value comes through as it is, with no rescaling.
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), -0.8f);
}

TEST_F(DesktopHostTest, FocusAndMinimisingBecomeApplicationEvents) {
    DesktopHost host(engine);
    auto& events = GameObject::Create("Listener").AddComponent<AppEvents>();
    // A key is held down first so that losing the focus has something to release. Its own release
    // event would go to the other window, and the key would otherwise stay down.
    host.OnKey(GLFW_KEY_UP, GLFW_PRESS);
    Frame();
    ASSERT_TRUE(input().GetKey(KeyCode::UpArrow));

    host.OnFocus(false);
    host.OnFocus(false);  // said twice, sent once
    Frame();
    EXPECT_FALSE(input().GetKey(KeyCode::UpArrow)) << "a key let go in another window is released";
    // No frame runs from here to the check, so these three events must reach the component from
    // inside the handlers.
    host.OnIconify(true);
    host.OnIconify(false);
    host.OnFocus(true);
    // Five calls give four entries, because the second OnFocus(false) changed nothing.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(host.focused());
    EXPECT_FALSE(host.iconified());
}

TEST_F(DesktopHostTest, ClosingTheWindowQuits) {
    DesktopHost host(engine);
    EXPECT_FALSE(Application::quitRequested());
    // The host passes the close on as a request held by Application, and it can be read before
    // another frame runs.
    host.OnClose();
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(DesktopHostTest, FrameTimeIsRealTimeClamped) {
    DesktopOptions options;
    options.maxDeltaTime = 0.1f;
    DesktopHost host(engine, options);
    // There is no earlier time to subtract, so the first call answers with one frame at the
    // default rate.
    EXPECT_FLOAT_EQ(host.NextDelta(100.0), 1.0f / 60) << "the first frame";
    EXPECT_FLOAT_EQ(host.NextDelta(100.02), 0.02f);
    EXPECT_FLOAT_EQ(host.NextDelta(100.05), 0.03f);
    // 103.0 - 100.05 is 2.95 seconds, cut to maxDeltaTime. Passed on whole, it would make the game
    // jump after a stall.
    EXPECT_FLOAT_EQ(host.NextDelta(103.0), 0.1f) << "a stall";
    // 102 - 103 is negative and becomes 0, so game time does not run backwards.
    EXPECT_FLOAT_EQ(host.NextDelta(102.0), 0.0f) << "a clock that went back";
    Application::SetTargetFrameRate(30);
    // Forgetting the last time makes the next call a first one again, now at the target rate of
    // 30. Without the reset the long gap up to 200.0 would give the clamped 0.1.
    host.ResetClock();
    EXPECT_FLOAT_EQ(host.NextDelta(200.0), 1.0f / 30);
}

TEST(DesktopOptionsTest, WindowOptionsAreTakenAndTheRestKept) {
    struct Case {
        std::vector<std::string> args;
        int width, height;
        bool fullscreen, vsync;
        // What Parse does not know, in its original order, for the program to read itself.
        std::vector<std::string> rest;
        bool error;
    };
    // A bad size sets the error and leaves 1280 × 720 standing. The bad argument and its value are
    // still used up: "--window big" leaves nothing in rest.
    const Case cases[] = {
        {{}, 1280, 720, false, true, {}, false},
        {{"--portrait"}, 720, 1280, false, true, {}, false},
        {{"--level", "3", "--window", "540x960", "--tv"}, 540, 960, false, true, {"--level", "3", "--tv"}, false},
        {{"--window=800x600"}, 800, 600, false, true, {}, false},
        {{"--fullscreen", "--no-vsync", "--endless"}, 1280, 720, true, false, {"--endless"}, false},
        {{"--window", "big"}, 1280, 720, false, true, {}, true},
        {{"--window=0x600"}, 1280, 720, false, true, {}, true},
        {{"--window=800x"}, 1280, 720, false, true, {}, true},
        {{"--window"}, 1280, 720, false, true, {}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rest;
        std::string error;
        const DesktopOptions options = DesktopOptions::Parse(c.args, &rest, &error);
        // The label is the first argument. An empty list needs the other branch, since front() of
        // an empty vector is undefined.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
        EXPECT_EQ(options.fullscreen, c.fullscreen);
        EXPECT_EQ(options.vsync, c.vsync);
        EXPECT_EQ(rest, c.rest);
        // Whether there is a message is compared, not its wording.
        EXPECT_EQ(!error.empty(), c.error) << error;
    }
}

// ---- a real window ------------------------------------------------------------

std::string ReadAll(const std::filesystem::path& path) {
    // A file that cannot be opened gives an empty string, which the caller's search for the
    // summary line then turns into a failure.
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DesktopWindowTest, OpensDrawsTheSceneAndClosesOnRequest) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        // Without a display, run this same test again inside a virtual one.
        if (std::getenv("TH_UNDER_XVFB")) GTEST_FAIL() << "xvfb-run started the test without a DISPLAY";
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
            GTEST_SKIP() << "no DISPLAY and no xvfb-run: a real window cannot be tried here";
        const auto log = std::filesystem::temp_directory_path() /
                         ("desktop_window_test_" + std::to_string(reinterpret_cast<std::uintptr_t>(&display)) + ".log");
        // On Linux this link names the running binary, so the child is the same build whatever the
        // working directory is.
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        // The variable marks the child: if it too finds no DISPLAY it fails instead of starting
        // another xvfb-run. The -a option picks a free display number, and the filter keeps the
        // child to this one test.
        const std::string command = "TH_UNDER_XVFB=1 xvfb-run -a -s '-screen 0 1024x768x24' '" + self +
                                    "' --gtest_filter=DesktopWindowTest.OpensDrawsTheSceneAndClosesOnRequest > '" +
                                    log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        const std::string output = ReadAll(log);
        std::filesystem::remove(log);
        ASSERT_EQ(status, 0) << output;
        // The exit status alone proves too little: GoogleTest also returns 0 when a test is
        // skipped or the filter matches nothing.
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }

    Log::SetEcho(false);
    // The request is static, so an earlier test in this process may have left it set, and
    // RunFrames would then run no frame.
    Application::ClearQuitRequest();
    Engine engine;
    DesktopOptions options;
    options.width = 320;
    options.height = 240;
    options.samples = 0;
    options.vsync = false;
    DesktopHost host(engine, options);
    // Echo is off while the window opens. The captured lines let a failed Open put its last log
    // line into the assertion message.
    LogCapture capture;
    const bool opened = host.Open();
    Log::SetEcho(true);
    ASSERT_TRUE(opened) << (capture.Lines().empty() ? "" : capture.Lines().back().text);
    EXPECT_EQ(Screen::width(), host.framebufferWidth());

    render_test::MakeCamera();
    render_test::MakeShape(PrimitiveKind::Box, Vec3(0, 0, 3), render_test::MakeMaterial("Unlit", Vec4(1, 0, 0, 1)));
    EXPECT_EQ(host.RunFrames(3), 3);
    EXPECT_EQ(engine.time().frameCount, 3);
    EXPECT_GT(engine.time().deltaTime, 0);
    EXPECT_GT(Graphics::Stats().drawCalls, 0);

    const Picture shot = host.Screenshot();
    ASSERT_FALSE(shot.empty());
    // The material is unlit, so the centre pixel is pure red whatever the light. The corner lies
    // outside the box and shows the blue background.
    EXPECT_EQ(shot.at(shot.width / 2, shot.height / 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(shot.at(0, 0), (Rgba8{0, 0, 255, 255}));

    host.OnClose();
    EXPECT_EQ(host.RunFrames(10), 0) << "asked to quit: no more frames";
    // The host goes before the engine it was built on.
    host.Shutdown();
    EXPECT_FALSE(host.isOpen());
    // Leaves the static request clear for tests that run later in the same process.
    Application::ClearQuitRequest();
    engine.Shutdown();
}

} // namespace

#endif
