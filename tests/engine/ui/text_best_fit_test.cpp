// Best fit: a text too wide or too tall for its rectangle is drawn at a size
// that fits (never below its minimum), and one that fits keeps its size.
#include "engine/render/FontAtlas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The block's size at that pixel size, measured as the renderer lays it out.
engine::Vec2 Block(const std::string& text, int size) {
    const engine::FontAtlas* atlas = engine::FontAtlas::Get("DejaVuSans", size);
    float width = 0;
    int lines = 1;
    std::u32string line;
    for (char32_t c : engine::FontAtlas::DecodeUtf8(text + "\n")) {
        if (c != U'\n') { line += c; continue; }
        width = std::max(width, atlas->Advance(line));
        line.clear();
        ++lines;
    }
    --lines;
    return {width, atlas->lineHeight() * static_cast<float>(lines) - atlas->lineGap()};
}

TEST(TextBestFitTest, ShrinksToFitItsBoxDownToTheMinimumOnly) {
    if (!engine::FontAtlas::Get("DejaVuSans", 20)) GTEST_SKIP() << "no DejaVu Sans here";
    const struct {
        const char* text;
        engine::Vec2 box;
    } cases[] = {
        {"SUPER GEMACHT!", {400, 200}},               // too wide
        {"Schneeflöckchen", {300, 120}},              // too wide, accents
        {"Deux\nlignes\nici", {600, 150}},            // too tall
    };
    for (const auto& c : cases) {
        engine::Text text(c.text);
        text.minFontSize = 4;
        const int size = text.FitPixelSize(112, 1.0f, c.box);
        EXPECT_LT(size, 112) << c.text;
        const engine::Vec2 need = Block(c.text, size);
        EXPECT_LE(need.x, c.box.x + 0.5f) << c.text;
        EXPECT_LE(need.y, c.box.y + 0.5f) << c.text;
        // Not needlessly small: a size a step up would not fit.
        const engine::Vec2 bigger = Block(c.text, size + 4);
        EXPECT_TRUE(bigger.x > c.box.x || bigger.y > c.box.y) << c.text << " at " << size;
    }

    engine::Text fits("OK");
    EXPECT_EQ(fits.FitPixelSize(60, 1.0f, {400, 200}), 60);
    engine::Text floor("A very long line that cannot fit in a tiny box");
    floor.minFontSize = 20;
    EXPECT_EQ(floor.FitPixelSize(80, 2.0f, {50, 50}), 40);  // the minimum, at the canvas's scale
    floor.bestFit = false;
    EXPECT_EQ(floor.FitPixelSize(80, 2.0f, {50, 50}), 80);
    // The outline counts as part of the text.
    engine::Text outlined("WELL DONE!");
    const int plain = outlined.FitPixelSize(112, 1.0f, {500, 200});
    outlined.outlineWidth = 12;
    EXPECT_LT(outlined.FitPixelSize(112, 1.0f, {500, 200}), plain);
}

} // namespace
