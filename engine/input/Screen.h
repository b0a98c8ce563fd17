#pragma once
// The screen (window or canvas) in pixels and its density; the host sets it.
#include "engine/core/Math.h"

namespace engine {

struct ScreenState {
    int width = 1280;
    int height = 720;
    float dpi = 96;
};

class Screen {
public:
    // A phone-like density for headless runs that want touch gestures in inches to
    // cover as many pixels as on a phone.
    static constexpr float kPhoneDpi = 326;

    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);

    // A point from a window that counts y down from the top, as the input wants it.
    static Vec2 FromTopLeft(Vec2 windowPoint);
};

} // namespace engine
