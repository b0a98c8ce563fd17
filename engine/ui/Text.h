#pragma once
// A UI text: the string, its font, size, colour and alignment in its rectangle,
// and an optional outline and drop shadow that keep it readable on any background.
// A text too big for its rectangle is drawn smaller (best fit), so it never spills.
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    explicit Text(std::string text = {}) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    std::string font = "DejaVuSans";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // Canvas units around every glyph; 0 draws none.
    float outlineWidth = 0;
    Vec4 outlineColor{0, 0, 0, 1};
    // Canvas units, x right and y up; (0, 0) draws none.
    Vec2 shadowOffset{0, 0};
    Vec4 shadowColor{0, 0, 0, 0.5f};

    // Best fit: shrink to fit the rectangle, down to minFontSize; never grow past fontSize.
    bool bestFit = true;
    int minFontSize = 10;
    // The pixel size to draw at, for fontSize at `scale` pixels per canvas unit
    // (`pixelSize`) in a rectangle of `box` pixels: pixelSize when the text fits
    // or best fit is off, else the largest size that fits, not below minFontSize.
    int FitPixelSize(int pixelSize, float scale, Vec2 box) const;

    // Bumped by every change of the string, so a renderer can keep its layout until then.
    unsigned revision() const { return revision_; }

private:
    std::string text_;
    unsigned revision_ = 0;
    struct Fit {
        unsigned revision = ~0u;
        int pixelSize = 0, minimum = 0, result = 0;
        float outline = 0;
        Vec2 box{0, 0};
        std::string font;
    };
    mutable Fit fit_;  // the last answer, kept until the text or its box changes
};

} // namespace engine
