/*
 * Turns a TrueType file into a glyph table and a coverage picture, and keeps the results in one
 * process-wide cache. Get looks up the family and clamped size, reads the font once per family and
 * hands the bytes to Bake, which packs the code points listed by Codepoints. That list is sorted,
 * so the glyph table is too, and the binary search in Find depends on it; Advance measures through
 * Find. BakeOnly replaces the list in the same cache, so it affects only later bakes. Nothing
 * locks the cache, so callers must not use it from several threads at once.
 */
#include "engine/render/FontAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

// Static, so a program or test that carries its own copy of stb_truetype does not clash.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

namespace {

struct FontFile {
    // Set before the search starts, so a family that failed is neither searched for nor logged
    // again.
    bool loaded = false;
    std::vector<unsigned char> bytes;  // empty: missing or unreadable
};

struct Cache {
    std::map<std::string, FontFile> files;
    // Entries are added but not erased, which keeps the raw pointers returned by Get valid.
    std::map<std::pair<std::string, int>, std::unique_ptr<FontAtlas>> atlases;
    std::vector<char32_t> only;  // BakeOnly's set; empty: the default one
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

std::string FontAtlas::FindFontFile(const std::string& family) {
    const std::string file = family + ".ttf";
    // Debian's fonts-dejavu-core first, then other distributions' layouts, then
    // a copy shipped next to the program (the web build preloads one there).
    const std::string places[] = {
        "/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/", "/usr/share/fonts/TTF/",
        "/usr/share/fonts/truetype/",        "/usr/local/share/fonts/",  "fonts/",
        "/fonts/",
    };
    for (const std::string& place : places) {
        // The error_code overload makes an unreadable place count as "not here" instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(place + file, error)) return place + file;
    }
    return {};
}

const std::vector<char32_t>& FontAtlas::Codepoints() {
    // This is a reference to the live list, so a later BakeOnly changes what the caller holds.
    if (!TheCache().only.empty()) return TheCache().only;
    static const std::vector<char32_t> codepoints = [] {
        std::vector<char32_t> out;
        for (char32_t c = 32; c <= 126; ++c) out.push_back(c);
        // Latin-1 Supplement and Latin Extended-A: every letter of the western
        // and central European languages (DejaVu Sans has them all).
        for (char32_t c = 0xA0; c <= 0x17F; ++c) out.push_back(c);
        // Typographic quotes, dashes, the ellipsis, a bullet, the euro and trade marks.
        for (char32_t c : std::u32string(U"\u2013\u2014\u2018\u2019\u201A\u201C\u201D\u201E\u2022\u2026\u2039\u203A\u20AC\u2122"))
            out.push_back(c);
        // The binary search needs ascending, unique code points, whatever order the ranges above
        // are written in. They give 95 + 224 + 14 = 333 entries.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }();
    return codepoints;
}

void FontAtlas::BakeOnly(std::string_view text) {
    std::vector<char32_t>& only = TheCache().only;
    only.clear();
    if (text.empty()) return;
    // ASCII goes in first, so the list cannot be empty here; an empty one would mean the default
    // set.
    for (char32_t c = 32; c <= 126; ++c) only.push_back(c);
    // ASCII is already in, control characters such as newlines are dropped, and U+FFFD only marks
    // bytes that did not decode.
    for (char32_t c : DecodeUtf8(text))
        if (c > 126 && c != 0xFFFD) only.push_back(c);
    std::sort(only.begin(), only.end());
    only.erase(std::unique(only.begin(), only.end()), only.end());
}

std::u32string FontAtlas::DecodeUtf8(std::string_view text) {
    std::u32string out;
    // Each byte yields at most one code point, so this reservation is enough.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t c = 0;
        // The lead byte's high bits give the number of continuation bytes, its low bits the top of
        // the value. For E2 82 AC, c starts at 2 with extra 2, becomes 0x82, then 0x20AC, the euro
        // sign.
        if (lead < 0x80) { c = lead; }
        else if ((lead & 0xE0) == 0xC0) { c = lead & 0x1F; extra = 1; }
        else if ((lead & 0xF0) == 0xE0) { c = lead & 0x0F; extra = 2; }
        else if ((lead & 0xF8) == 0xF0) { c = lead & 0x07; extra = 3; }
        else { out.push_back(U'\uFFFD'); ++i; continue; }
        // The last continuation byte must lie inside the text before any of them is read.
        bool good = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) good = false;
            else c = (c << 6) | (next & 0x3F);
        }
        // Only the lead byte is skipped, so the bytes after it are decoded afresh: a text cut off
        // after E2 82 gives two U+FFFD.
        if (!good) { out.push_back(U'\uFFFD'); ++i; continue; }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(const std::vector<unsigned char>& ttf, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    stbtt_fontinfo info;
    // The empty test comes first because stb_truetype reads the header without being told the
    // length.
    if (ttf.empty() || stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)) == 0)
        return nullptr;

    const std::vector<char32_t>& wanted = Codepoints();
    // stb_truetype takes int code points. The range below only points into this vector and packed,
    // so both must outlive the packing.
    std::vector<int> codepoints(wanted.begin(), wanted.end());
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the size mean the em square rather than ascent to descent, matching
    // the scale used for the metrics below.
    range.font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    // A square roughly big enough for the glyphs, doubled while they do not fit.
    int side = 64;
    while (side * side < pixelSize * pixelSize * static_cast<int>(codepoints.size()) / 2) side *= 2;
    // At 32 pixels and 333 glyphs the estimate is 170496 texels, so the first try is 512 by 512.
    // Each retry starts from a cleared picture, and a failure at 8192 gives up.
    for (;; side *= 2) {
        atlas->pixels_.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        stbtt_pack_context pack;
        // Stride 0 means tightly packed rows; the one texel of padding keeps linear filtering from
        // picking up a neighbouring glyph.
        if (!stbtt_PackBegin(&pack, atlas->pixels_.data(), side, side, 0, 1, nullptr)) return nullptr;
        const int fitted = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1);
        stbtt_PackEnd(&pack);
        if (fitted) break;
        if (side >= 8192) return nullptr;
    }
    atlas->width_ = atlas->height_ = side;
    atlas->pixelSize_ = pixelSize;

    // The metrics come in font units; this scale brings them to the same pixels as the packed
    // glyphs.
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent_ = static_cast<float>(ascent) * scale;
    atlas->descent_ = static_cast<float>(descent) * scale;
    atlas->lineGap_ = static_cast<float>(gap) * scale;

    // Packed boxes are in texels; multiplying by this gives texture coordinates from 0 to 1.
    const float inverse = 1.0f / static_cast<float>(side);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        // packed was filled in the order of wanted, so index i names the same glyph in both, and
        // the table inherits the sorting.
        g.codepoint = wanted[i];
        g.x0 = p.xoff;
        g.y0 = p.yoff;
        g.x1 = p.xoff2;
        g.y1 = p.yoff2;
        g.u0 = p.x0 * inverse;
        g.v0 = p.y0 * inverse;
        g.u1 = p.x1 * inverse;
        g.v1 = p.y1 * inverse;
        g.advance = p.xadvance;
        atlas->glyphs_.push_back(g);
    }
    return atlas;
}

const FontAtlas* FontAtlas::Get(const std::string& family, int pixelSize) {
    // Clamped before the lookup, so sizes 256 and 300 share one atlas instead of baking it twice.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Cache& cache = TheCache();
    auto found = cache.atlases.find({family, pixelSize});
    if (found != cache.atlases.end()) return found->second.get();

    FontFile& file = cache.files[family];
    if (!file.loaded) {
        file.loaded = true;
        std::string path = FindFontFile(family);
        // A missing style ("DejaVuSans-Bold", which the web build may not pack) falls
        // back to the family's plain face ("DejaVuSans").
        if (const auto dash = family.rfind('-'); path.empty() && dash != std::string::npos && dash > 0) {
            // Only the part after the last dash is cut: in "DejaVuSans-Bold" it is at 10, leaving
            // "DejaVuSans". The bytes are still stored under the full name, so the fallback is
            // searched and logged once.
            path = FindFontFile(family.substr(0, dash));
            if (!path.empty()) Log::Warning("FontAtlas: no " + family + ".ttf found; " + family + " texts use " + path);
        }
        if (path.empty()) {
            Log::Error("FontAtlas: no " + family + ".ttf found (on Debian it comes with fonts-dejavu-core); texts in it are not drawn");
        } else {
            file.bytes = ReadFile(path);
            if (file.bytes.empty()) Log::Error("FontAtlas: cannot read " + path + "; texts in " + family + " are not drawn");
        }
    }
    if (file.bytes.empty()) return nullptr;
    std::unique_ptr<FontAtlas> atlas = Bake(file.bytes, pixelSize);
    if (!atlas) {
        Log::Error("FontAtlas: " + family + " is not a usable TrueType font");
        // Without bytes, later calls for sizes not yet baked return null at the check above, with
        // no new attempt or log line.
        file.bytes.clear();
        return nullptr;
    }
    return cache.atlases.emplace(std::make_pair(family, pixelSize), std::move(atlas)).first->second.get();
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
    const auto lookup = [this](char32_t c) -> const Glyph* {
        // Finds the first glyph not below c, which may be a higher code point or the end; hence
        // the equality test after it.
        auto at = std::lower_bound(glyphs_.begin(), glyphs_.end(), c,
                                   [](const Glyph& g, char32_t value) { return g.codepoint < value; });
        return at != glyphs_.end() && at->codepoint == c ? &*at : nullptr;
    };
    if (const Glyph* glyph = lookup(codepoint)) return glyph;
    // Both the default list and the one from BakeOnly include '?', as they cover 32 to 126.
    return lookup(U'?');
}

// Sums plain advances without kerning. A character the atlas lacks counts as wide as '?', and so
// does a newline, so text must be split into lines first.
float FontAtlas::Advance(std::u32string_view line) const {
    float x = 0;
    for (char32_t c : line)
        if (const Glyph* g = Find(c)) x += g->advance;
    return x;
}

} // namespace engine
