#include "engine/host/web/WebHost.h"

#include "engine/external/url/UrlOpener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace engine {

struct WebHost::Context {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = 0;
    std::unique_ptr<Graphics> graphics;
};

namespace {

// A browser that fires a second frame inside this share of the target frame
// time (a 120 Hz display) gets that frame skipped, so the game runs at its rate.
constexpr double kEarlyFrameShare = 0.75;

WebHost* Self(void* user) { return static_cast<WebHost*>(user); }

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* event, void* user) {
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        Self(user)->OnTouch(point.identifier, type == EMSCRIPTEN_EVENT_TOUCHSTART, type == EMSCRIPTEN_EVENT_TOUCHEND,
                            type == EMSCRIPTEN_EVENT_TOUCHCANCEL, point.targetX, point.targetY);
    }
    // Handled here: no scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* event, void* user) {
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) Self(user)->OnMouseMove(event->targetX, event->targetY);
    else Self(user)->OnMouseButton(event->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, event->targetX, event->targetY);
    return EM_TRUE;
}

// One code point of UTF-8 ("a", "é"; not a named key such as "Enter").
bool IsOneCharacter(const char* key) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(key);
    if (!bytes[0] || bytes[0] < 0x20 || bytes[0] == 0x7F) return false;
    int length = bytes[0] < 0x80 ? 1 : bytes[0] < 0xE0 ? 2 : bytes[0] < 0xF0 ? 3 : 4;
    for (int i = 1; i < length; ++i)
        if ((bytes[i] & 0xC0) != 0x80) return false;
    return bytes[length] == 0;
}

EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* event, void* user) {
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // The typed character comes with the key going down: a keypress would not
    // follow the game's keys, whose default is prevented below.
    if (down && !event->ctrlKey && !event->metaKey && IsOneCharacter(event->key)) Self(user)->OnText(event->key);
    // Known keys are the game's (the arrows would scroll the page); the rest stay the browser's.
    return Self(user)->OnKey(event->code, down) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnFocusEvent(int type, const EmscriptenFocusEvent*, void* user) {
    Self(user)->OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

EM_BOOL OnVisibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    Self(user)->OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnResizeEvent(int, const EmscriptenUiEvent*, void* user) {
    Self(user)->FollowWindowSize();
    return EM_FALSE;
}

EM_BOOL OnContextLost(int, const void*, void*) {
    Log::Error("WebHost: the browser took the WebGL context away; nothing is drawn until the page reloads");
    return EM_FALSE;
}

} // namespace

WebHost::WebHost(Engine& engine, WebOptions options)
    : engine_(engine), options_(std::move(options)), clock_(FrameClock::RealTime(options_.maxDeltaTime)) {
    // The pointer stands in for a finger, as on the desktop.
    engine_.input().simulateTouchWithMouse = true;
}

WebHost::~WebHost() {
    if (!context_) return;
    Listen(false);
    engine_.renderHook = nullptr;
    Audio::SetBackend(nullptr);
    if (context_->handle) {
        emscripten_webgl_make_context_current(context_->handle);
        context_->graphics.reset();
        emscripten_webgl_destroy_context(context_->handle);
    }
}

void WebHost::Listen(bool on) {
    const char* canvas = options_.canvas.c_str();
    void* self = on ? this : nullptr;
    const auto pick = [on](auto handler) { return on ? handler : nullptr; };
    emscripten_set_touchstart_callback(canvas, self, EM_TRUE, pick(OnTouchEvent));
    emscripten_set_touchmove_callback(canvas, self, EM_TRUE, pick(OnTouchEvent));
    emscripten_set_touchend_callback(canvas, self, EM_TRUE, pick(OnTouchEvent));
    emscripten_set_touchcancel_callback(canvas, self, EM_TRUE, pick(OnTouchEvent));
    emscripten_set_mousedown_callback(canvas, self, EM_TRUE, pick(OnMouseEvent));
    emscripten_set_mousemove_callback(canvas, self, EM_TRUE, pick(OnMouseEvent));
    emscripten_set_mouseup_callback(canvas, self, EM_TRUE, pick(OnMouseEvent));
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, pick(OnKeyEvent));
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, pick(OnKeyEvent));
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, pick(OnFocusEvent));
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, pick(OnFocusEvent));
    emscripten_set_visibilitychange_callback(self, EM_TRUE, pick(OnVisibilityEvent));
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, pick(OnResizeEvent));
    emscripten_set_webglcontextlost_callback(canvas, self, EM_TRUE, pick(OnContextLost));
}

bool WebHost::isOpen() const { return context_ && context_->handle && context_->graphics; }

bool WebHost::Open() {
    if (isOpen()) return true;
    const char* canvas = options_.canvas.c_str();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    // The renderer is plain WebGL2 and asks for no extension. Enabling every one
    // the browser offers (emscripten's default) costs a quarter of a second at
    // start-up on a software renderer, one round trip to the GPU process each.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(canvas, &attributes);
    if (handle <= 0) {
        Log::Error("WebHost: this browser gives no WebGL2 context on " + options_.canvas + " (error " +
                   std::to_string(static_cast<long>(handle)) + ")");
        return false;
    }
    emscripten_webgl_make_context_current(handle);
    context_ = std::make_unique<Context>();
    context_->handle = handle;

    FollowWindowSize();
    context_->graphics = std::make_unique<Graphics>();
    if (!context_->graphics->ok()) {
        context_->graphics.reset();  // Graphics has logged why
        emscripten_webgl_destroy_context(handle);
        context_.reset();
        return false;
    }

    Listen(true);

    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = visibility.hidden != 0;

    Log::Info("WebHost: " + std::to_string(width_) + " x " + std::to_string(height_) + " canvas, " +
              Graphics::ContextDescription());
    engine_.renderHook = [this] { RenderFrame(); };
    // The audio device waits for the player's first touch, click or key
    // (OpenAudio): browsers hold Web Audio back until then anyway, and
    // opening it costs the page's start a tenth of a second.
    url::SetMode(url::Mode::System);  // addresses open in a new tab
    return true;
}

void WebHost::OpenAudio() {
    if (audioOpened_ || !isOpen()) return;
    audioOpened_ = true;
    // Sounds started before carry on from where they are (a looping tune
    // mid-way); one-shots that ended in the silence stay unheard.
    Audio::SetBackend(OpenALBackend::OpenOrNull());
}

void WebHost::FollowWindowSize() {
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS)
        return;
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    if (cssWidth < 1 || cssHeight < 1) return;  // not laid out (yet)
    if (cssWidth == cssWidth_ && cssHeight == cssHeight_ && ratio == pixelRatio_ && width_ > 0) return;
    cssWidth_ = cssWidth;
    cssHeight_ = cssHeight;
    pixelRatio_ = ratio;
    width_ = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    height_ = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    emscripten_set_canvas_element_size(options_.canvas.c_str(), width_, height_);
    ScreenState& screen = engine_.input().screen;
    screen.width = width_;
    screen.height = height_;
    // CSS counts 96 pixels to the inch at a ratio of 1.
    screen.dpi = static_cast<float>(96.0 * ratio);
}

void WebHost::Run(int frames) {
    frameLimit_ = frames;
    // 0 frames per second: the browser's animation frames drive the loop.
    emscripten_set_main_loop_arg(&WebHost::Tick, this, 0, EM_TRUE);
}

void WebHost::Tick(void* self) { static_cast<WebHost*>(self)->Frame(); }

void WebHost::Frame() {
    if (shutDown_) return;
    if (Application::quitRequested() || (frameLimit_ > 0 && frames_ >= frameLimit_)) {
        emscripten_cancel_main_loop();
        Shutdown();
        return;
    }
    if (hidden_) {
        // Time away counts as no time at all.
        clock_.Reset();
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    if (const std::optional<double> last = clock_.lastFrameTime()) {
        const int fps = Application::targetFrameRate();
        if (fps > 0 && now - *last < kEarlyFrameShare / fps) return;
    }
    FollowWindowSize();
    engine_.Step(NextDelta(now));
    ++frames_;
    if (afterFrame) afterFrame();
}

void WebHost::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    engine_.SendApplicationQuit();
    if (onShutdown) onShutdown();
}

void WebHost::RenderFrame() {
    if (!isOpen() || hidden_) return;
    emscripten_webgl_make_context_current(context_->handle);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    context_->graphics->Render(engine_, width_, height_);
}

WebHost::PictureSummary WebHost::SummarizePicture() {
    PictureSummary summary;
    if (!isOpen()) return summary;
    // Drawn and read in one go: the browser clears the canvas once it has shown a frame.
    const bool wasHidden = hidden_;
    hidden_ = false;
    RenderFrame();
    hidden_ = wasHidden;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    constexpr int kGrid = 64;
    std::set<int> colours;
    double sum[3] = {0, 0, 0};
    for (int gy = 0; gy < kGrid; ++gy)
        for (int gx = 0; gx < kGrid; ++gx) {
            const int x = (gx * 2 + 1) * width_ / (kGrid * 2), y = (gy * 2 + 1) * height_ / (kGrid * 2);
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width_ + x) * 4];
            colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            for (int c = 0; c < 3; ++c) sum[c] += p[c] / 255.0;
            ++summary.samples;
        }
    summary.distinctColours = static_cast<int>(colours.size());
    summary.mean = Vec3(static_cast<float>(sum[0] / summary.samples), static_cast<float>(sum[1] / summary.samples),
                        static_cast<float>(sum[2] / summary.samples));
    return summary;
}

// ---- events ------------------------------------------------------------------

Vec2 WebHost::ToPixels(double x, double y) const {
    return {static_cast<float>(x * pixelRatio_), static_cast<float>(height_ - y * pixelRatio_)};
}

int WebHost::FingerFor(long identifier, bool began) {
    if (const auto it = fingers_.find(identifier); it != fingers_.end()) return it->second;
    if (!began) return -1;
    int finger = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [finger](const auto& f) { return f.second == finger; }))
        ++finger;
    fingers_[identifier] = finger;
    return finger;
}

void WebHost::OnTouch(long identifier, bool began, bool ended, bool canceled, double x, double y) {
    InputSystem& input = engine_.input();
    input.SetTouchSupported(true);
    ++touchEvents_;
    OpenAudio();
    const int finger = FingerFor(identifier, began);
    if (finger < 0) return;  // a finger that went down before the game was listening
    const Vec2 at = ToPixels(x, y);
    if (began) {
        input.InjectTouch(finger, TouchPhase::Began, at);
    } else if (ended || canceled) {
        input.InjectTouch(finger, canceled ? TouchPhase::Canceled : TouchPhase::Ended, at);
        fingers_.erase(identifier);
    } else {
        input.InjectTouch(finger, TouchPhase::Moved, at);
    }
}

void WebHost::OnMouseMove(double x, double y) { engine_.input().InjectMouse(ToPixels(x, y)); }

void WebHost::OnMouseButton(int button, bool down, double x, double y) {
    // The DOM numbers the buttons left 0, middle 1, right 2; the engine left 0, right 1, middle 2.
    static constexpr int kEngineButton[] = {0, 2, 1};
    if (button < 0 || button > 2) return;
    OpenAudio();
    engine_.input().InjectMouse(ToPixels(x, y), kEngineButton[button], down);
}

void WebHost::OnText(std::string_view utf8) { engine_.input().InjectText(utf8); }

bool WebHost::OnKey(std::string_view code, bool down) {
    const std::optional<KeyCode> key = KeyFromCode(code);
    if (down) OpenAudio();
    if (!key) return false;
    engine_.input().InjectKey(*key, down);
    return true;
}

void WebHost::OnFocus(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    // Keys released while another window had focus never reach us: let go of everything.
    if (!focused) {
        engine_.input().ReleaseAll();
        fingers_.clear();
    }
    engine_.SendApplicationFocus(focused);
}

void WebHost::OnVisibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    engine_.SendApplicationPause(hidden);
    if (hidden && onHidden) onHidden();
}

// Writes navigator.language into out (at most size bytes with its end) and returns its length in bytes.
EM_JS(int, th_browser_language, (char* out, int size), {
    const language = (typeof navigator !== 'undefined' && navigator.language) ? navigator.language : "";
    stringToUTF8(language, out, size);
    return lengthBytesUTF8(language);
});

std::string WebHost::BrowserLanguage() {
    char text[64] = {};
    const int length = th_browser_language(text, static_cast<int>(sizeof text));
    return length > 0 && length < static_cast<int>(sizeof text) ? std::string(text) : std::string();
}

std::optional<KeyCode> WebHost::KeyFromCode(std::string_view code) {
    const auto offset = [](KeyCode first, int by) { return static_cast<KeyCode>(static_cast<int>(first) + by); };
    const auto after = [&](std::string_view prefix) -> std::optional<char> {
        if (code.size() == prefix.size() + 1 && code.substr(0, prefix.size()) == prefix) return code.back();
        return std::nullopt;
    };
    if (const auto c = after("Key"); c && *c >= 'A' && *c <= 'Z') return offset(KeyCode::A, *c - 'A');
    if (const auto c = after("Digit"); c && *c >= '0' && *c <= '9') return offset(KeyCode::Alpha0, *c - '0');
    if (const auto c = after("Numpad"); c && *c >= '0' && *c <= '9') return offset(KeyCode::Keypad0, *c - '0');
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F')
        if (const auto key = KeyCodeFromName(code)) return key;
    static const std::map<std::string_view, KeyCode> kNamed = {
        {"ArrowUp", KeyCode::UpArrow},         {"ArrowDown", KeyCode::DownArrow},
        {"ArrowLeft", KeyCode::LeftArrow},     {"ArrowRight", KeyCode::RightArrow},
        {"Escape", KeyCode::Escape},           {"Enter", KeyCode::Return},
        {"Space", KeyCode::Space},             {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},                 {"Insert", KeyCode::Insert},
        {"Delete", KeyCode::Delete},           {"Home", KeyCode::Home},
        {"End", KeyCode::End},                 {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},       {"ShiftLeft", KeyCode::LeftShift},
        {"ShiftRight", KeyCode::RightShift},   {"ControlLeft", KeyCode::LeftControl},
        {"ControlRight", KeyCode::RightControl}, {"AltLeft", KeyCode::LeftAlt},
        {"AltRight", KeyCode::RightAlt},       {"Minus", KeyCode::Minus},
        {"Equal", KeyCode::Equals},            {"Comma", KeyCode::Comma},
        {"Period", KeyCode::Period},           {"Slash", KeyCode::Slash},
        {"Semicolon", KeyCode::Semicolon},     {"Quote", KeyCode::Quote},
        {"BracketLeft", KeyCode::LeftBracket}, {"BracketRight", KeyCode::RightBracket},
        {"Backslash", KeyCode::Backslash},     {"Backquote", KeyCode::BackQuote},
        {"NumpadEnter", KeyCode::KeypadEnter}, {"NumpadAdd", KeyCode::KeypadPlus},
        {"NumpadSubtract", KeyCode::KeypadMinus},
    };
    if (const auto it = kNamed.find(code); it != kNamed.end()) return it->second;
    return std::nullopt;
}

} // namespace engine
