/*
 * Gives static access to the screen state held by the current engine's input system. Getters read
 * a copy, setters write in place. A refused value is logged and the old one stays.
 */
#include "engine/input/Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

#include <cmath>
#include <string>

namespace engine {

namespace {
// Without a running engine (start-up code, tools) the defaults stand.
ScreenState Read() { return Engine::HasCurrent() ? Engine::Current().input().screen : ScreenState{}; }
} // namespace

int Screen::width() { return Read().width; }
int Screen::height() { return Read().height; }
float Screen::dpi() { return Read().dpi; }

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen.SetResolution: bad size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    ScreenState& s = Engine::Current().input().screen;
    s.width = width;
    s.height = height;
}

void Screen::SetDpi(float dpi) {
    // The negated comparison refuses NaN as well as zero and negatives; isfinite then stops
    // infinity.
    if (!(dpi > 0) || !std::isfinite(dpi)) {
        Log::Error("Screen.SetDpi: bad density " + std::to_string(dpi));
        return;
    }
    Engine::Current().input().screen.dpi = dpi;
}

// At height 720, y = 100 from the top becomes 620 from the bottom.
Vec2 Screen::FromTopLeft(Vec2 windowPoint) { return Vec2(windowPoint.x, static_cast<float>(height()) - windowPoint.y); }

} // namespace engine
