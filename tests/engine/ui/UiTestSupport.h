#pragma once
// Off-screen drawing for the UI tests: a context, a camera with a known
// background, canvases of one pixel per unit and pixel searches.
#include "../render/OffscreenFixture.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <memory>
#include <string>

namespace ui_test {

using namespace engine;

inline constexpr int kWidth = 200, kHeight = 160;

// x from the left, y from the bottom, as the UI counts.
inline Rgba8 At(const Picture& p, int x, int y) { return p.at(x, p.height - 1 - y); }
inline const Vec4 kBackground(0, 0, 1, 1);  // pure blue

class UiDrawTest : public render_test::OffscreenFixture {
protected:
    void SetUp() override {
        if (const std::string why = OpenContext(kWidth, kHeight); !why.empty()) GTEST_SKIP() << why;
        Screen::SetResolution(kWidth, kHeight);
        render_test::MakeCamera().backgroundColor = kBackground;
    }
    static Canvas& MakeCanvas() {
        GameObject& object = GameObject::Create("Canvas");
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
        RectTransform::Of(object);
        return canvas;
    }
    // A rectangle with its bottom-left corner at (x, y) pixels from the screen's bottom-left.
    static GameObject& MakeBox(GameObject& parent, float x, float y, float w, float h, const std::string& name = "Box") {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        RectTransform& rt = RectTransform::Of(object);
        rt.anchorMin = rt.anchorMax = Vec2(0);
        rt.pivot = Vec2(0);
        rt.anchoredPosition = Vec2(x, y);
        rt.sizeDelta = Vec2(w, h);
        return object;
    }

    // Pixels in a picture row-from-top, matched by a test, counted within a box given bottom-up.
    static int Count(const Picture& p, const std::function<bool(Rgba8)>& match, int x0 = 0, int y0 = 0,
                     int x1 = kWidth, int y1 = kHeight) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (match(At(p, x, y))) ++n;
        return n;
    }
};

inline bool Near(Rgba8 p, int r, int g, int b, int tolerance = 12) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}
inline bool IsBackground(Rgba8 p) { return Near(p, 0, 0, 255, 2); }

} // namespace ui_test
