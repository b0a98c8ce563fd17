#include "engine/ui/Text.h"

#include "engine/render/FontAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The block's size in pixels at the atlas's size stretched to `pixelSize`, as the UI renderer lays it out.
Vec2 Measure(const std::vector<std::u32string>& lines, const FontAtlas& atlas, int pixelSize) {
    const float stretch = static_cast<float>(pixelSize) / static_cast<float>(atlas.pixelSize());
    float width = 0;
    for (const std::u32string& line : lines) width = std::max(width, atlas.Advance(line) * stretch);
    const float height = (atlas.lineHeight() * static_cast<float>(lines.size()) - atlas.lineGap()) * stretch;
    return {width, height};
}

// Sizes an atlas is baked at: every one up to 16 pixels, then every other, then
// every fourth from 32, so shrinking texts share a few atlases.
int OnLadder(int size) {
    if (size > 32) return size - size % 4;
    if (size > 16) return size - size % 2;
    return size;
}

} // namespace

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++revision_;
}

int Text::FitPixelSize(int pixelSize, float scale, Vec2 box) const {
    if (!bestFit || text_.empty() || pixelSize <= 1) return pixelSize;
    const int minimum = std::clamp(static_cast<int>(std::lround(static_cast<float>(minFontSize) * scale)), 1, pixelSize);
    const float outline = std::max(0.0f, outlineWidth) * scale;
    if (fit_.revision == revision_ && fit_.pixelSize == pixelSize && fit_.minimum == minimum && fit_.outline == outline &&
        fit_.box == box && fit_.font == font)
        return fit_.result;

    std::vector<std::u32string> lines(1);
    for (char32_t c : FontAtlas::DecodeUtf8(text_)) {
        if (c == U'\n') lines.emplace_back();
        else if (c != U'\r') lines.back() += c;
    }
    const Vec2 room{box.x - 2 * outline, box.y - 2 * outline};
    const auto fits = [&](int size) {
        const FontAtlas* atlas = FontAtlas::Get(font, size);
        if (!atlas) return true;  // nothing is drawn anyway
        const Vec2 need = Measure(lines, *atlas, size);
        // Half a pixel of slack: whole-pixel placement may round either way.
        return need.x <= room.x + 0.5f && need.y <= room.y + 0.5f;
    };

    int result = pixelSize;
    if (!fits(pixelSize)) {
        // Width and height grow in proportion to the size, so one division finds
        // the answer but for rounding; the loop takes care of that.
        const FontAtlas* atlas = FontAtlas::Get(font, pixelSize);
        const Vec2 need = atlas ? Measure(lines, *atlas, pixelSize) : Vec2(1);
        const float share = std::min(need.x > 0 ? room.x / need.x : 1.0f, need.y > 0 ? room.y / need.y : 1.0f);
        result = std::max(minimum, OnLadder(static_cast<int>(std::floor(static_cast<float>(pixelSize) * std::max(0.0f, share)))));
        while (result > minimum && !fits(result)) result = std::max(minimum, OnLadder(result - 1));
    }
    fit_ = Fit{revision_, pixelSize, minimum, result, outline, box, font};
    return result;
}

} // namespace engine
