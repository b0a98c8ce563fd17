#pragma once
// Runs an engine on a web page: one frame per browser animation frame, drawn
// with WebGL2 on the page's canvas; touches, the mouse as the first touch and
// keys as input; the window's focus and the page's visibility as the
// application's focus and pause events; the canvas sized to the window in
// device pixels, which is the screen the game sees.
// Lacks: game pads, text input for input fields, a window title of its own
// (the page's).
#include "engine/core/Math.h"
#include "engine/host/FrameClock.h"
#include "engine/input/KeyCode.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Graphics;

struct WebOptions {
    std::string canvas = "#canvas";  // CSS selector of the page's canvas
    float maxDeltaTime = FrameClock::kDefaultMaxDelta;  // a longer frame (a stalled tab) counts as this long
};

class WebHost {
public:
    // The save folder: WebHost.pre.js mounts it as IDBFS and fills it from
    // IndexedDB before main runs, so the game's first read sees the saves.
    static constexpr const char* kDataFolder = "/persistent";

    explicit WebHost(Engine& engine, WebOptions options = {});
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The WebGL2 context on the canvas, the renderer and the page's event
    // handlers; false, with one log line, when the browser gives no WebGL2.
    bool Open();
    bool isOpen() const;

    // Hands the frame loop to the browser and does not return to the caller:
    // emscripten unwinds the stack, so the host, the engine and whatever the
    // callbacks use must live on the heap. Stops after `frames` frames when
    // frames > 0, or when the game quits.
    void Run(int frames = 0);
    // OnApplicationQuit to every component, then onShutdown; once only.
    void Shutdown();

    std::function<void()> afterFrame;
    std::function<void()> onShutdown;
    // The page went out of sight: on a phone it may never come back, so this
    // is the moment to save.
    std::function<void()> onHidden;

    int frames() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }
    double devicePixelRatio() const { return pixelRatio_; }
    // Touch points the page has reported (not the mouse standing in for one).
    int touchEvents() const { return touchEvents_; }

    // What a frame drawn now looks like, from a grid of samples: enough to
    // tell a drawn scene from a cleared canvas.
    struct PictureSummary {
        int samples = 0;
        int distinctColours = 0;  // after quantising each channel to 16 levels
        Vec3 mean{0, 0, 0};       // 0..1 per channel
    };
    PictureSummary SummarizePicture();

    // ---- event handlers; positions in CSS pixels from the canvas's top-left ----
    void OnTouch(long identifier, bool began, bool ended, bool canceled, double x, double y);
    void OnMouseMove(double x, double y);
    void OnMouseButton(int button, bool down, double x, double y);
    // KeyboardEvent.code ("ArrowUp", "KeyA"); true when the engine knows the key.
    bool OnKey(std::string_view code, bool down);
    void OnText(std::string_view utf8);
    void OnFocus(bool focused);
    void OnVisibility(bool hidden);
    // Reads the canvas's CSS size and the pixel ratio; resizes the drawing buffer when they changed.
    void FollowWindowSize();

    // Seconds since the previous frame, clamped to maxDeltaTime; the first
    // frame counts as one frame at the target rate (or 1/60).
    float NextDelta(double seconds) { return clock_.Next(seconds); }

    static std::optional<KeyCode> KeyFromCode(std::string_view code);
    // The page's navigator.language ("fr-CA"); empty when the browser gives none.
    static std::string BrowserLanguage();

private:
    struct Context;
    static void Tick(void* self);
    // Takes the page's input, focus, size and context events (or lets them go).
    void Listen(bool on);
    // Opens the audio device, once, from inside the player's first gesture.
    void OpenAudio();
    void Frame();
    void RenderFrame();
    Vec2 ToPixels(double x, double y) const;  // CSS pixels from the top-left → pixels from the bottom-left
    // The engine's finger for a browser touch; -1 for one that began before the game listened.
    int FingerFor(long identifier, bool began);

    Engine& engine_;
    WebOptions options_;
    std::unique_ptr<Context> context_;
    bool shutDown_ = false;
    bool focused_ = true;
    bool hidden_ = false;
    bool audioOpened_ = false;
    int frameLimit_ = 0;
    int frames_ = 0;
    int touchEvents_ = 0;
    int width_ = 0, height_ = 0;  // of the drawing buffer
    double cssWidth_ = 0, cssHeight_ = 0;
    double pixelRatio_ = 1;
    FrameClock clock_;
    // Browser touch identifiers can be any number; the engine's fingers are small and reused.
    std::map<long, int> fingers_;
};

} // namespace engine
