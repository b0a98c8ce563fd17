#pragma once
// Runs an engine in a desktop window (GLFW, OpenGL ES 3): real frame times,
// mouse as the first touch, keys, a game pad's d-pad as the named buttons, focus
// and minimising as the application's focus and pause events, the window's
// size as the screen's. The event handlers are public so the window's callbacks
// and tests without a display reach the same code.
// Lacks: multi-touch (one pointer), text input for input fields, a pad's
// analogue sticks.
#include "engine/core/Math.h"
#include "engine/host/FrameClock.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Picture.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Graphics;

struct DesktopOptions {
    static constexpr int kLandscapeWidth = 1280, kLandscapeHeight = 720;

    int width = kLandscapeWidth;  // of the window's drawing area, before any scaling by the desktop
    int height = kLandscapeHeight;
    std::string title;  // empty: the application's product name
    bool fullscreen = false;
    bool vsync = true;
    int samples = 4;              // multisampling; 0 for none
    bool sound = true;            // play through the sound device while the window is open
    float maxDeltaTime = FrameClock::kDefaultMaxDelta;  // a longer frame (a stall, a dragged window) counts as this long

    // Takes the window options out of a command line and leaves the rest, in order:
    //   --portrait       720 × 1280, a phone held upright
    //   --window WxH     any size (--window=540x960 too)
    //   --fullscreen     --no-vsync
    // A bad value sets *error (when given) and leaves the size as it was.
    static DesktopOptions Parse(const std::vector<std::string>& args, std::vector<std::string>* rest = nullptr,
                                std::string* error = nullptr);
};

class DesktopHost {
public:
    explicit DesktopHost(Engine& engine, DesktopOptions options = {});
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // The window, its GL context and the renderer; false, with one log line,
    // when there is no display or no OpenGL ES 3 context.
    bool Open();
    bool isOpen() const;
    const DesktopOptions& options() const { return options_; }

    // Frames until the window closes or the game quits, at most `frames` of them
    // when frames > 0. Returns the number run.
    int RunFrames(int frames = 0);
    // RunFrames, then Shutdown.
    int Run(int frames = 0);
    // OnApplicationQuit to every component, onShutdown, then the window goes; once only.
    void Shutdown();
    bool shutDown() const { return shutDown_; }

    std::function<void()> afterFrame;
    std::function<void()> onShutdown;

    Graphics* graphics();
    // Draws a frame of the scene as it stands into the window's back buffer and
    // reads it back (top row first), without showing it.
    Picture Screenshot();

    bool fullscreen() const { return fullscreen_; }
    void ToggleFullscreen();
    bool iconified() const { return iconified_; }
    bool focused() const { return focused_; }
    int framebufferWidth() const { return framebufferWidth_; }
    int framebufferHeight() const { return framebufferHeight_; }

    // ---- event handlers (GLFW's codes: key, action, button) ----
    void OnKey(int glfwKey, int action);
    void OnChar(unsigned int codepoint);
    // Window coordinates, from the top-left corner, as GLFW reports them.
    void OnCursorPos(double x, double y);
    void OnMouseButton(int glfwButton, int action);
    void OnScroll(double dx, double dy);
    void OnFocus(bool focused);
    void OnIconify(bool iconified);
    void OnWindowSize(int width, int height);
    void OnFramebufferSize(int width, int height);
    void OnClose();

    // A game pad as read once a frame; changes become button, key and axis events.
    struct PadState {
        bool up = false, down = false, left = false, right = false;
        bool back = false;    // B or the pad's back button: the "Back" button
        bool submit = false;  // A: the Return key
        float stickX = 0, stickY = 0;  // right and up positive
    };
    void OnGamepad(const PadState& pad);

    // Seconds since the previous frame at time `now`, clamped to maxDeltaTime;
    // the first frame counts as one frame at the target rate (or 1/60).
    float NextDelta(double now) { return clock_.Next(now); }
    // Forgets the previous frame's time (after a pause the next frame starts afresh).
    void ResetClock() { clock_.Reset(); }

    // The engine's key for a GLFW key code, or none for keys the engine has no name for.
    static std::optional<KeyCode> KeyFromGlfw(int glfwKey);

private:
    struct Window;
    void RenderFrame();
    void PollGamepads();
    void CloseWindow();
    Vec2 ToPixels(double x, double y) const;  // window coordinates → pixels from the bottom-left

    Engine& engine_;
    DesktopOptions options_;
    std::unique_ptr<Window> window_;
    bool shutDown_ = false;
    bool fullscreen_ = false;
    bool iconified_ = false;
    bool focused_ = true;
    int windowWidth_ = 0, windowHeight_ = 0;
    int framebufferWidth_ = 0, framebufferHeight_ = 0;
    double cursorX_ = 0, cursorY_ = 0;
    PadState pad_;
    FrameClock clock_;
};

} // namespace engine
