#pragma once
// One TrueType font baked at one pixel size: the glyphs the game's languages
// need, packed into a single-channel picture that the UI renderer uploads as a
// texture. Atlases are baked on first use and kept for the life of the process.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontAtlas {
public:
    // Where one glyph sits: its box relative to the pen on the baseline (pixels,
    // y growing downward, as fonts count), its texture coordinates and how far it
    // moves the pen.
    struct Glyph {
        char32_t codepoint = 0;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    // The atlas of that family at that pixel size (clamped to 1..kMaxPixelSize),
    // baked now if it is new; a style with no file ("Family-Bold") uses the
    // family's plain face; null when neither can be found or read (logged once
    // per family).
    static const FontAtlas* Get(const std::string& family, int pixelSize);
    // The first existing file among the usual places for the family; empty when none.
    static std::string FindFontFile(const std::string& family);
    // Code points of UTF-8 text; a malformed byte reads as U+FFFD.
    static std::u32string DecodeUtf8(std::string_view text);
    // Every code point an atlas bakes, sorted: by default printable ASCII,
    // Latin-1 Supplement, Latin Extended-A, and the typographic quotes, dashes,
    // ellipsis, bullet and €; after BakeOnly, printable ASCII and its letters.
    static const std::vector<char32_t>& Codepoints();
    // Atlases baked from now on hold printable ASCII and the code points of
    // `text` (UTF-8) only: fewer glyphs bake faster. For a program that knows
    // every text it shows; call it before any is drawn (atlases already baked
    // keep their glyphs). Empty text brings the default set back.
    static void BakeOnly(std::string_view text);

    static constexpr int kMaxPixelSize = 256;

    // Bakes from the bytes of a TrueType file; null when they are not one.
    static std::unique_ptr<FontAtlas> Bake(const std::vector<unsigned char>& ttf, int pixelSize);

    int pixelSize() const { return pixelSize_; }
    // Above and below the baseline (descent is negative), and the extra space between lines.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The glyph of a code point; '?' for one the atlas lacks, null if even that is missing.
    const Glyph* Find(char32_t codepoint) const;
    // The pen's travel over a line.
    float Advance(std::u32string_view line) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // width × height coverage values, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    FontAtlas() = default;

    int pixelSize_ = 0;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<Glyph> glyphs_;  // sorted by code point
};

} // namespace engine
