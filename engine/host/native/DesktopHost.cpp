/*
 * Runs the engine in a GLFW window with an OpenGL ES 3.0 context, turning window, keyboard, mouse
 * and gamepad events into engine input. Open creates the window and context, then registers
 * callbacks that find the host through the window's user pointer. RunFrames polls events and the
 * gamepad before each Step, so input lands ahead of the frame, and swaps buffers after it; drawing
 * hangs on the engine's render hook, which Open sets and CloseWindow clears. Shutdown sends the
 * quit notice and runs onShutdown while the window still exists, and only then closes it.
 */
#include "engine/host/native/DesktopHost.h"

#include "engine/external/notifications/LocalNotifications.h"
#include "engine/external/url/UrlOpener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RemoteSurface.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine {

namespace {

// GLFW reports errors through one process-wide callback; the latest is kept
// for the log line of whatever failed.
std::string g_glfwError;
void RememberGlfwError(int code, const char* description) {
    g_glfwError = description ? description : ("GLFW error " + std::to_string(code));
}

// Accepts digits, one x in either case, then digits: "1280x720" has its x at index 4 and gives
// 1280 and 720. "x720", "1280x", "12x8x4" and "0x720" are refused. The outputs may already be
// written when a zero side is refused, so use them only on true.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != x && (text[i] < '0' || text[i] > '9')) return false;
    // Five digits a side at most, so the largest value is 99999 and std::stoi can't throw for
    // being out of range.
    if (x > 5 || text.size() - x - 1 > 5) return false;
    width = std::stoi(text.substr(0, x));
    height = std::stoi(text.substr(x + 1));
    return width > 0 && height > 0;
}

constexpr float kStickDeadZone = 0.25f;

// Values outside the zone pass through unscaled, so the result goes from 0 straight to 0.25 as the
// stick leaves the centre.
float DeadZone(float value) { return std::fabs(value) < kStickDeadZone ? 0.0f : value; }

} // namespace

// Options apply in order and the later one wins: "--window=800x600 --portrait" ends up with the
// portrait size. A bad size keeps the earlier width and height and fills `error`, where a later
// bad size replaces the message. Arguments not known here go to `rest` in order, or are dropped
// when `rest` is null.
DesktopOptions DesktopOptions::Parse(const std::vector<std::string>& args, std::vector<std::string>* rest,
                                     std::string* error) {
    DesktopOptions out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--portrait") {
            out.width = kLandscapeHeight;
            out.height = kLandscapeWidth;
        } else if (arg == "--fullscreen") {
            out.fullscreen = true;
        } else if (arg == "--no-vsync") {
            out.vsync = false;
        } else if (arg == "--window" || arg.rfind("--window=", 0) == 0) {
            // "--window" as the last argument leaves this empty, which ParseSize refuses, so a
            // missing value is reported like a bad one.
            std::string value;
            if (arg == "--window" && i + 1 < args.size()) value = args[++i];
            else if (arg != "--window") value = arg.substr(std::strlen("--window="));
            int w = 0, h = 0;
            if (ParseSize(value, w, h)) {
                out.width = w;
                out.height = h;
            } else if (error) {
                *error = "--window: expected a size such as 1280x720, got \"" + value + "\"";
            }
        } else if (rest) {
            rest->push_back(arg);
        }
    }
    return out;
}

// The saved size stays 0 until the window first goes from windowed to fullscreen, which
// ToggleFullscreen takes as "nothing to restore". The graphics object must be destroyed while the
// handle's context is current.
struct DesktopHost::Window {
    GLFWwindow* handle = nullptr;
    std::unique_ptr<Graphics> graphics;
    int savedX = 0, savedY = 0, savedWidth = 0, savedHeight = 0;  // the window's place before fullscreen
};

// Opens nothing yet. The initialisers for fullscreen_ and clock_ read options_, since the
// parameter has been moved from, so options_ has to be declared ahead of both in the class.
DesktopHost::DesktopHost(Engine& engine, DesktopOptions options)
    : engine_(engine),
      options_(std::move(options)),
      fullscreen_(options_.fullscreen),
      clock_(FrameClock::RealTime(options_.maxDeltaTime)) {
    // The pointer stands in for a finger: a press, drag and release is a swipe.
    engine_.input().simulateTouchWithMouse = true;
    windowWidth_ = framebufferWidth_ = options_.width;
    windowHeight_ = framebufferHeight_ = options_.height;
}

// Closes the window without a quit notice; that goes out only through Shutdown.
DesktopHost::~DesktopHost() { CloseWindow(); }

bool DesktopHost::isOpen() const { return window_ && window_->handle; }

Graphics* DesktopHost::graphics() { return window_ ? window_->graphics.get() : nullptr; }

// Does nothing when a window is already open. Each failure after glfwInit succeeds also terminates
// GLFW, so a later Open starts afresh.
bool DesktopHost::Open() {
    if (isOpen()) return true;
    glfwSetErrorCallback(RememberGlfwError);
    // Cleared so that a failure below isn't logged with the text of an older error.
    g_glfwError.clear();
    if (!glfwInit()) {
        Log::Error("DesktopHost: no window can be opened: " + (g_glfwError.empty() ? "GLFW does not start" : g_glfwError));
        return false;
    }

    // A null monitor means a normal window to GLFW, so asking for fullscreen with no monitor
    // present gives a window instead.
    GLFWmonitor* monitor = options_.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    int width = options_.width, height = options_.height;
    if (monitor)
        if (const GLFWvidmode* mode = glfwGetVideoMode(monitor)) {
            // Fullscreen takes the monitor's current mode, so the desktop's resolution isn't
            // changed and the size in the options is not used.
            width = mode->width;
            height = mode->height;
        }

    // GLX first (the desktop's own way), then EGL; without multisampling if the
    // display offers none.
    GLFWwindow* handle = nullptr;
    const int samples[] = {options_.samples, 0};
    for (int s = 0; s < 2 && !handle; ++s) {
        // With 4 samples the tries are native 4, EGL 4, native 0, EGL 0. With 0 samples the second
        // round would only repeat the first.
        if (s == 1 && options_.samples == 0) break;
        for (int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
            // Hints stay set between calls to glfwCreateWindow, so each try starts again from the
            // defaults.
            glfwDefaultWindowHints();
            glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
            glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
            glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
            glfwWindowHint(GLFW_DEPTH_BITS, 24);
            glfwWindowHint(GLFW_STENCIL_BITS, 8);
            glfwWindowHint(GLFW_SAMPLES, samples[s]);
            glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
            const std::string& title = options_.title.empty() ? Application::productName() : options_.title;
            handle = glfwCreateWindow(width, height, title.c_str(), monitor, nullptr);
            if (handle) break;
        }
    }
    if (!handle) {
        Log::Error("DesktopHost: no OpenGL ES 3.0 window: " + (g_glfwError.empty() ? "unknown reason" : g_glfwError));
        // window_ isn't set yet and CloseWindow would return at once, so GLFW has to be terminated
        // here.
        glfwTerminate();
        return false;
    }

    window_ = std::make_unique<Window>();
    window_->handle = handle;
    // The context must be current before the swap interval is set and before Graphics is built, as
    // both work on the calling thread's context.
    glfwMakeContextCurrent(handle);
    glfwSwapInterval(options_.vsync ? 1 : 0);
    // Records what was really obtained, which is a window if no monitor was found, so the first
    // ToggleFullscreen goes the right way.
    fullscreen_ = monitor != nullptr;

    // Every callback below casts this pointer back to the host, so it is set before any of them is
    // registered. The host must stay at the same address while the window is open.
    glfwSetWindowUserPointer(handle, this);
    glfwSetKeyCallback(handle, [](GLFWwindow* w, int key, int, int action, int) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnKey(key, action);
    });
    glfwSetCharCallback(handle, [](GLFWwindow* w, unsigned int codepoint) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnChar(codepoint);
    });
    glfwSetCursorPosCallback(handle, [](GLFWwindow* w, double x, double y) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnCursorPos(x, y);
    });
    glfwSetMouseButtonCallback(handle, [](GLFWwindow* w, int button, int action, int) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnMouseButton(button, action);
    });
    glfwSetScrollCallback(handle, [](GLFWwindow* w, double dx, double dy) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnScroll(dx, dy);
    });
    glfwSetWindowFocusCallback(handle, [](GLFWwindow* w, int focused) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnFocus(focused == GLFW_TRUE);
    });
    glfwSetWindowIconifyCallback(handle, [](GLFWwindow* w, int iconified) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnIconify(iconified == GLFW_TRUE);
    });
    glfwSetWindowSizeCallback(handle, [](GLFWwindow* w, int width, int height) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnWindowSize(width, height);
    });
    glfwSetFramebufferSizeCallback(handle, [](GLFWwindow* w, int width, int height) {
        static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnFramebufferSize(width, height);
    });
    glfwSetWindowCloseCallback(handle, [](GLFWwindow* w) { static_cast<DesktopHost*>(glfwGetWindowUserPointer(w))->OnClose(); });

    int w = 0, h = 0;
    // The size callbacks report later changes only, so the starting sizes are fed through the same
    // handlers by hand. They may differ from the size asked for.
    glfwGetWindowSize(handle, &w, &h);
    OnWindowSize(w, h);
    glfwGetFramebufferSize(handle, &w, &h);
    OnFramebufferSize(w, h);
    if (GLFWmonitor* primary = glfwGetPrimaryMonitor()) {
        int widthMm = 0, heightMm = 0;
        glfwGetMonitorPhysicalSize(primary, &widthMm, &heightMm);
        const GLFWvidmode* mode = glfwGetVideoMode(primary);
        if (mode && widthMm > 0) {
            // Pixels divided by inches: 1920 pixels across 527 mm is 1920 / 20.75, about 92.5.
            // Monitors can report a wrong physical size, so a result outside 20 to 2000 leaves
            // screen.dpi as it was.
            const float dpi = static_cast<float>(mode->width) / (static_cast<float>(widthMm) / 25.4f);
            if (dpi > 20 && dpi < 2000) engine_.input().screen.dpi = dpi;
        }
    }

    window_->graphics = std::make_unique<Graphics>();
    if (!window_->graphics->ok()) {
        CloseWindow();  // Graphics has logged why
        return false;
    }
    Log::Info("DesktopHost: " + std::to_string(framebufferWidth_) + " x " + std::to_string(framebufferHeight_) +
              " window, " + Graphics::ContextDescription());
    // RunFrames doesn't draw by itself: this hook is how a frame reaches the back buffer before
    // the swap. It captures the host, so CloseWindow has to clear it.
    engine_.renderHook = [this] { RenderFrame(); };
    // A window is a player at the machine: let them hear it (silence, after one
    // line, where there is no sound device).
    if (options_.sound) Audio::SetBackend(OpenALBackend::OpenOrNull());
    // A player at a desktop: addresses open in the browser, reminders on the desktop.
    url::SetMode(url::Mode::System);
    notifications::LocalNotifications::SetDesktopServiceAllowed(true);
    return true;
}

// Takes down what Open set up, and is also Open's way out when Graphics fails. Shutdown and the
// destructor may both call it; the check on window_ makes the second call do nothing, so GLFW is
// terminated once.
void DesktopHost::CloseWindow() {
    if (!window_) return;
    if (options_.sound) Audio::SetBackend(nullptr);
    engine_.renderHook = nullptr;
    if (window_->handle) {
        // Graphics frees its GL objects as it is destroyed, which needs their context to be
        // current; the window and its context go only afterwards.
        glfwMakeContextCurrent(window_->handle);
        window_->graphics.reset();
        glfwMakeContextCurrent(nullptr);
        glfwDestroyWindow(window_->handle);
    }
    window_.reset();
    glfwTerminate();
}

// Zero or a negative count means no limit. The return value counts stepped frames, so passes spent
// minimised don't use up the limit, and it is 0 when no window is open.
int DesktopHost::RunFrames(int frames) {
    if (!isOpen()) return 0;
    // Used for the whole loop, so the window has to stay open until the loop ends; afterFrame must
    // not close it.
    GLFWwindow* handle = window_->handle;
    int run = 0;
    while ((frames <= 0 || run < frames) && !Application::quitRequested() && !glfwWindowShouldClose(handle)) {
        glfwPollEvents();
        // Polling may have run OnClose, so this is checked again; otherwise one more frame would
        // run after the player closed the window.
        if (Application::quitRequested() || glfwWindowShouldClose(handle)) break;
        if (iconified_) {
            // Nothing to draw: sleep until something happens, and let the time
            // spent away count as no time at all.
            glfwWaitEventsTimeout(0.1);
            ResetClock();
            continue;
        }
        // GLFW has no callback for pad buttons and sticks, so they are read here, late enough to
        // be fresh and early enough to count for this frame.
        PollGamepads();
        const double start = glfwGetTime();
        engine_.Step(NextDelta(start));
        glfwSwapBuffers(handle);
        ++run;
        if (afterFrame) afterFrame();
        // Without vsync (or with a display that ignores it) hold the game's frame rate.
        if (const int fps = Application::targetFrameRate(); fps > 0) {
            // Time left in the frame's budget: at 60 fps that is 16.7 ms, so a frame that took 5
            // ms waits 11.7 ms. When vsync has already used up the time this is near zero or
            // negative, and waits of half a millisecond or less are skipped.
            const double wait = start + 1.0 / fps - glfwGetTime();
            if (wait > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        }
    }
    return run;
}

int DesktopHost::Run(int frames) {
    const int run = RunFrames(frames);
    Shutdown();
    return run;
}

// The flag is set before anything is called, so a quit handler that calls Shutdown again returns
// at once. The window closes last, so the quit handlers and onShutdown still have a GL context.
void DesktopHost::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    engine_.SendApplicationQuit();
    if (onShutdown) onShutdown();
    CloseWindow();
}

void DesktopHost::RenderFrame() {
    // A minimised window has nothing to show, and before Graphics exists there is nothing to draw
    // with.
    if (!isOpen() || !window_->graphics || iconified_) return;
    if (glfwGetCurrentContext() != window_->handle) glfwMakeContextCurrent(window_->handle);
    // Framebuffer 0 is the window itself; without this, drawing would go to whichever off-screen
    // target was bound last.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_->graphics->Render(engine_, framebufferWidth_, framebufferHeight_);
}

// Draws the scene afresh and reads it before any swap, because the back buffer's contents are
// undefined after one. With no window the returned picture is left as constructed.
Picture DesktopHost::Screenshot() {
    Picture image;
    if (!isOpen()) return image;
    RenderFrame();
    image.width = framebufferWidth_;
    image.height = framebufferHeight_;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(image.height));
    // No padding between rows, so the data matches `row` exactly: 1280 pixels of 4 bytes make
    // 5120.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // OpenGL returns the bottom row first and the picture starts at the top: at height 720, row 0
    // is copied from row 719.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(image.height - 1 - y) * row], row);
    return image;
}

void DesktopHost::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (!isOpen()) return;
    GLFWwindow* handle = window_->handle;
    if (fullscreen_) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        // With no monitor or no mode to switch to, the window stays as it is and the flag goes
        // back to match.
        if (!mode) {
            fullscreen_ = false;
            return;
        }
        // Read before the switch, since afterwards these calls would give the fullscreen place and
        // size.
        glfwGetWindowPos(handle, &window_->savedX, &window_->savedY);
        glfwGetWindowSize(handle, &window_->savedWidth, &window_->savedHeight);
        glfwSetWindowMonitor(handle, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        // A host that opened in fullscreen has no saved size, so the one in the options is used.
        const int w = window_->savedWidth > 0 ? window_->savedWidth : options_.width;
        const int h = window_->savedHeight > 0 ? window_->savedHeight : options_.height;
        glfwSetWindowMonitor(handle, nullptr, window_->savedX, window_->savedY, w, h, 0);
    }
    // Set again after the change of mode, so the vsync choice holds in the new one too.
    glfwSwapInterval(options_.vsync ? 1 : 0);
}

// ---- events ------------------------------------------------------------------

std::optional<KeyCode> DesktopHost::KeyFromGlfw(int key) {
    // Maps a run of keys by its distance from the first: GLFW's C is 2 past A and becomes
    // KeyCode::A + 2. This relies on KeyCode listing letters, digits, function keys and keypad
    // digits without gaps and in the same order.
    const auto offset = [](KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); };
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) return offset(KeyCode::A, key - GLFW_KEY_A);
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return offset(KeyCode::Alpha0, key - GLFW_KEY_0);
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F12) return offset(KeyCode::F1, key - GLFW_KEY_F1);
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return offset(KeyCode::Keypad0, key - GLFW_KEY_KP_0);
    switch (key) {
    case GLFW_KEY_UP: return KeyCode::UpArrow;
    case GLFW_KEY_DOWN: return KeyCode::DownArrow;
    case GLFW_KEY_LEFT: return KeyCode::LeftArrow;
    case GLFW_KEY_RIGHT: return KeyCode::RightArrow;
    case GLFW_KEY_ESCAPE: return KeyCode::Escape;
    case GLFW_KEY_ENTER: return KeyCode::Return;
    case GLFW_KEY_SPACE: return KeyCode::Space;
    case GLFW_KEY_BACKSPACE: return KeyCode::Backspace;
    case GLFW_KEY_TAB: return KeyCode::Tab;
    case GLFW_KEY_INSERT: return KeyCode::Insert;
    case GLFW_KEY_DELETE: return KeyCode::Delete;
    case GLFW_KEY_HOME: return KeyCode::Home;
    case GLFW_KEY_END: return KeyCode::End;
    case GLFW_KEY_PAGE_UP: return KeyCode::PageUp;
    case GLFW_KEY_PAGE_DOWN: return KeyCode::PageDown;
    case GLFW_KEY_LEFT_SHIFT: return KeyCode::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT: return KeyCode::RightShift;
    case GLFW_KEY_LEFT_CONTROL: return KeyCode::LeftControl;
    case GLFW_KEY_RIGHT_CONTROL: return KeyCode::RightControl;
    case GLFW_KEY_LEFT_ALT: return KeyCode::LeftAlt;
    case GLFW_KEY_RIGHT_ALT: return KeyCode::RightAlt;
    case GLFW_KEY_MINUS: return KeyCode::Minus;
    case GLFW_KEY_EQUAL: return KeyCode::Equals;
    case GLFW_KEY_COMMA: return KeyCode::Comma;
    case GLFW_KEY_PERIOD: return KeyCode::Period;
    case GLFW_KEY_SLASH: return KeyCode::Slash;
    case GLFW_KEY_SEMICOLON: return KeyCode::Semicolon;
    case GLFW_KEY_APOSTROPHE: return KeyCode::Quote;
    case GLFW_KEY_LEFT_BRACKET: return KeyCode::LeftBracket;
    case GLFW_KEY_RIGHT_BRACKET: return KeyCode::RightBracket;
    case GLFW_KEY_BACKSLASH: return KeyCode::Backslash;
    case GLFW_KEY_GRAVE_ACCENT: return KeyCode::BackQuote;
    case GLFW_KEY_KP_ENTER: return KeyCode::KeypadEnter;
    case GLFW_KEY_KP_ADD: return KeyCode::KeypadPlus;
    case GLFW_KEY_KP_SUBTRACT: return KeyCode::KeypadMinus;
    // Keys with no counterpart, GLFW's unknown key (-1) among them, give no value, and OnKey then
    // ignores them.
    default: return std::nullopt;
    }
}

// Typed characters as UTF-8, for the focused text field.
void DesktopHost::OnChar(unsigned int codepoint) {
    // The lead byte marks the length and each byte after it carries six bits. U+00E9 becomes C3 A9
    // (0xE9 >> 6 is 3, the low six bits are 0x29), and U+20AC becomes E2 82 AC.
    std::string utf8;
    if (codepoint < 0x80) {
        utf8 += static_cast<char>(codepoint);
    } else if (codepoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codepoint >> 6));
        utf8 += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (codepoint >> 12));
        utf8 += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x110000) {
        utf8 += static_cast<char>(0xF0 | (codepoint >> 18));
        utf8 += static_cast<char>(0x80 | ((codepoint >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((codepoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codepoint & 0x3F));
    } else {
        // Unicode ends at 0x10FFFF, so larger values inject nothing.
        return;
    }
    engine_.input().InjectText(utf8);
}

void DesktopHost::OnKey(int glfwKey, int action) {
    if (action == GLFW_REPEAT) return;  // a held key stays held; repeats are not presses
    const bool down = action == GLFW_PRESS;
    // The host acts on F11 itself, yet the key still goes on to the game below like any other.
    if (glfwKey == GLFW_KEY_F11 && down) ToggleFullscreen();
    const auto key = KeyFromGlfw(glfwKey);
    if (!key) return;
    engine_.input().InjectKey(*key, down);
    // The TV variant reads a remote's touch surface: the arrows swipe on it.
    if (down && Application::platform() == RuntimePlatform::tvOS) RemoteSurface::Press(engine_.input(), *key);
}

// Turns GLFW's cursor position, counted from the top left in window units, into framebuffer pixels
// counted from the bottom left. With a 1280x720 window and a 2560x1440 framebuffer, (100, 50)
// becomes (200, 1340).
Vec2 DesktopHost::ToPixels(double x, double y) const {
    // On scaled desktops the window counts in screen units and the framebuffer in pixels.
    const double sx = windowWidth_ > 0 ? static_cast<double>(framebufferWidth_) / windowWidth_ : 1.0;
    const double sy = windowHeight_ > 0 ? static_cast<double>(framebufferHeight_) / windowHeight_ : 1.0;
    return {static_cast<float>(x * sx), static_cast<float>(framebufferHeight_ - y * sy)};
}

void DesktopHost::OnCursorPos(double x, double y) {
    // Kept because GLFW's button events carry no position; OnMouseButton uses the last one seen
    // here.
    cursorX_ = x;
    cursorY_ = y;
    engine_.input().InjectMouse(ToPixels(x, y));
}

void DesktopHost::OnMouseButton(int glfwButton, int action) {
    // Buttons beyond those InputSystem counts are dropped before they can be used as a button
    // number.
    if (glfwButton < 0 || glfwButton >= InputSystem::kMouseButtons || action == GLFW_REPEAT) return;
    engine_.input().InjectMouse(ToPixels(cursorX_, cursorY_), glfwButton, action == GLFW_PRESS);
}

void DesktopHost::OnScroll(double dx, double dy) {
    engine_.input().InjectScroll(Vec2(static_cast<float>(dx), static_cast<float>(dy)));
}

void DesktopHost::OnFocus(bool focused) {
    // Repeated reports of the same state stop here, so the game gets one notice per change.
    if (focused == focused_) return;
    focused_ = focused;
    // Keys released while another window had focus never reach us: let go of everything.
    if (!focused) engine_.input().ReleaseAll();
    engine_.SendApplicationFocus(focused);
}

void DesktopHost::OnIconify(bool iconified) {
    // Beyond the pause notice, this flag makes RunFrames idle instead of stepping and keeps
    // RenderFrame from drawing.
    if (iconified == iconified_) return;
    iconified_ = iconified;
    engine_.SendApplicationPause(iconified);
}

void DesktopHost::OnWindowSize(int width, int height) {
    // The last usable size is kept, so ToPixels goes on scaling by a sensible ratio.
    if (width <= 0 || height <= 0) return;
    windowWidth_ = width;
    windowHeight_ = height;
}

void DesktopHost::OnFramebufferSize(int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised
    framebufferWidth_ = width;
    framebufferHeight_ = height;
    // The engine's screen is measured in framebuffer pixels, the same units ToPixels gives for the
    // pointer.
    engine_.input().screen.width = width;
    engine_.input().screen.height = height;
}

// Only asks for the end: RunFrames sees the request after polling and returns, and the window
// itself is destroyed by CloseWindow.
void DesktopHost::OnClose() { Application::Quit(); }

// Injects only what differs from the previous poll, so a button held for three frames gives one
// press and, later, one release. A pad at rest injects nothing, and so doesn't overwrite input
// from the keyboard.
void DesktopHost::OnGamepad(const PadState& pad) {
    InputSystem& input = engine_.input();
    const struct {
        bool now, before;
        const char* button;
    } buttons[] = {{pad.up, pad_.up, "DPadUp"},       {pad.down, pad_.down, "DPadDown"},
                   {pad.left, pad_.left, "DPadLeft"}, {pad.right, pad_.right, "DPadRight"},
                   {pad.back, pad_.back, "Back"}};
    for (const auto& b : buttons)
        if (b.now != b.before) input.InjectButton(b.button, b.now);
    if (pad.submit != pad_.submit) input.InjectKey(KeyCode::Return, pad.submit);
    // Old and new values are compared after the dead zone: 0.10 to 0.20 injects nothing, 0.20 to
    // 0.30 injects 0.30, and falling back to 0.10 injects 0 once to centre the axis.
    const float x = DeadZone(pad.stickX), y = DeadZone(pad.stickY);
    if (x != DeadZone(pad_.stickX)) input.InjectAxis("Horizontal", x);
    if (y != DeadZone(pad_.stickY)) input.InjectAxis("Vertical", y);
    // Stored last, because every comparison above needs the previous state.
    pad_ = pad;
}

void DesktopHost::PollGamepads() {
    // Goes to OnGamepad even when no pad is found, so buttons held as a pad is unplugged are seen
    // as released.
    PadState pad;
    for (int joystick = GLFW_JOYSTICK_1; joystick <= GLFW_JOYSTICK_LAST; ++joystick) {
        GLFWgamepadstate state;
        // Joysticks without a gamepad mapping are passed over, since their buttons have no known
        // layout.
        if (!glfwJoystickIsGamepad(joystick) || !glfwGetGamepadState(joystick, &state)) continue;
        pad.up = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] == GLFW_PRESS;
        pad.down = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_DOWN] == GLFW_PRESS;
        pad.left = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] == GLFW_PRESS;
        pad.right = state.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] == GLFW_PRESS;
        // Either button counts as back, so letting go of one while the other is held is not a
        // release.
        pad.back = state.buttons[GLFW_GAMEPAD_BUTTON_B] == GLFW_PRESS || state.buttons[GLFW_GAMEPAD_BUTTON_BACK] == GLFW_PRESS;
        pad.submit = state.buttons[GLFW_GAMEPAD_BUTTON_A] == GLFW_PRESS;
        pad.stickX = state.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
        pad.stickY = -state.axes[GLFW_GAMEPAD_AXIS_LEFT_Y];  // GLFW counts down as positive
        break;  // the first pad plays
    }
    OnGamepad(pad);
}

} // namespace engine
