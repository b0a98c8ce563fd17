// The UI drawn over the cameras' picture, off-screen: where Images and Texts
// land in the frame, what hides them, and how the glyphs are baked.
#ifndef __EMSCRIPTEN__

#include "OffscreenFixture.h"
#include "engine/input/Screen.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Graphics.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>

using namespace engine;
using render_test::MakeCamera;

namespace {

// Both sizes divide evenly by four, so the halves and quarters used below fall on whole pixels and
// exact pixel counts can be expected.
constexpr int kWidth = 320, kHeight = 240;
const Vec4 kBackground(0.1f, 0.1f, 0.2f, 1);

// The colour tests leave room for rounding and smoothed edges, yet no pixel can pass two of Red,
// Green and Bright, and the background passes none of them.
bool Red(Rgba8 p) { return p.r > 200 && p.g < 40 && p.b < 40; }
bool Green(Rgba8 p) { return p.g > 200 && p.r < 40 && p.b < 40; }
bool Bright(Rgba8 p) { return p.r > 128 && p.g > 128 && p.b > 128; }
// This is kBackground in bytes: 0.1 × 255 = 25.5 rounds to 26, and 0.2 × 255 = 51. The match is
// exact, so the two must be changed together.
bool IsBackground(Rgba8 p) { return p == Rgba8{26, 26, 51, 255}; }

// Each test builds a canvas with MakeCanvas, hangs elements on it with MakeElement, renders with
// Draw and measures the picture with Find. Anchors count y upwards from the bottom while picture
// rows count down from the top, so an element anchored to the upper half lands in the low rows.
class UiRenderTest : public render_test::OffscreenFixture {
protected:
    void SetUp() override {
        // OpenContext answers with a reason when it can't give a context. Skipping inside SetUp
        // also keeps the test body from running.
        if (const std::string why = OpenContext(kWidth, kHeight); !why.empty()) GTEST_SKIP() << why;
        // The screen is given the picture's size so that one screen pixel is one pixel of the
        // picture.
        Screen::SetResolution(kWidth, kHeight);
        MakeCamera().backgroundColor = kBackground;
    }
    // A canvas of one screen pixel per unit unless a reference resolution is given.
    static Canvas& MakeCanvas(const std::string& name = "Canvas", Vec2 reference = Vec2(0)) {
        GameObject& object = GameObject::Create(name);
        Canvas& canvas = object.AddComponent<Canvas>();
        // Only x decides whether a reference was given, so a reference with a zero width counts as
        // none.
        if (reference.x > 0) canvas.referenceResolution = reference;
        else canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
        // The result is dropped on purpose: the call is there to give the canvas object its
        // RectTransform, which its children's anchors are measured against.
        RectTransform::Of(object);
        return canvas;
    }
    // An element stretched between two anchors of its parent, with no margins.
    static GameObject& MakeElement(GameObject& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        RectTransform& rt = RectTransform::Of(object);
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        // With a zero sizeDelta the rect is exactly the span between the anchors. When both
        // anchors are the same point that span is empty, and the caller has to set a size.
        rt.sizeDelta = Vec2(0);
        return object;
    }

    // Pixels that match, and their mean position (x from the left, y from the top).
    struct Found {
        int count = 0;
        float x = 0, y = 0;
        // The limits start inside out, so the first match replaces all four. With no match they
        // stay that way, minX at 320 and maxX at -1, so check count before using them as
        // coordinates.
        int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
    };
    static Found Find(const Picture& image, const std::function<bool(Rgba8)>& match) {
        Found f;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (match(image.at(x, y))) {
                    ++f.count;
                    f.x += static_cast<float>(x);
                    f.y += static_cast<float>(y);
                    f.minX = std::min(f.minX, x), f.maxX = std::max(f.maxX, x);
                    f.minY = std::min(f.minY, y), f.maxY = std::max(f.maxY, y);
                }
        // The sums become means here; without the guard an empty result would divide by zero. The
        // means are of pixel indices, so columns 0 to 9 average 4.5.
        if (f.count) f.x /= static_cast<float>(f.count), f.y /= static_cast<float>(f.count);
        return f;
    }
};

TEST_F(UiRenderTest, ImageOverTheLeftHalfLeavesTheRightHalfToTheCamera) {
    struct Case {
        const char* name;
        Vec2 reference;  // zero: constant pixel size
        bool stretched;  // anchors span the left half; otherwise a fixed size in canvas units
    };
    // The three cases reach the same 160 × 240 pixels by different routes, so one set of checks
    // serves them all.
    const Case cases[] = {
        {"stretched, one pixel per unit", Vec2(0), true},
        {"fixed size, one pixel per unit", Vec2(0), false},
        {"fixed size on a canvas scaled by two", Vec2(kWidth / 2, kHeight / 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas("Canvas", c.reference);
        GameObject& half = MakeElement(canvas.gameObject(), "Half", Vec2(0), c.stretched ? Vec2(0.5f, 1) : Vec2(0));
        if (!c.stretched) {
            RectTransform& rt = RectTransform::Of(half);
            // Anchors and pivot are all at the lower left corner, so the rect grows right and up
            // from there.
            rt.pivot = Vec2(0);
            // Dividing by the scale turns pixels into canvas units. With a 160 × 120 reference on
            // the 320 × 240 screen the scale is 2, so the size is 80 × 120 units and still covers
            // 160 × 240 pixels.
            rt.sizeDelta = Vec2(kWidth / 2, kHeight) / canvas.scaleFactor();
        }
        half.AddComponent<Image>().color = Vec4(1, 0, 0, 1);
        const Picture image = Draw();
        for (int y : {0, kHeight / 2, kHeight - 1}) {
            // The samples stay two pixels clear of the dividing edge; the exact count below is
            // what pins the edge itself.
            for (int x : {0, kWidth / 4, kWidth / 2 - 2}) EXPECT_TRUE(Red(image.at(x, y))) << x << "," << y;
            for (int x : {kWidth / 2 + 2, kWidth * 3 / 4, kWidth - 1})
                EXPECT_TRUE(IsBackground(image.at(x, y))) << x << "," << y;
        }
        EXPECT_EQ(Find(image, Red).count, kWidth / 2 * kHeight);
        // The canvas would otherwise still be there when the next case draws, and its red half
        // would hide a mistake in that case.
        engine.DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(UiRenderTest, TextDrawsInsideItsRectAtItsAlignment) {
    struct Case {
        TextAnchor alignment;
        float expectX, expectY;  // where the glyphs' middle should be, in fractions of the rect from its top-left
    };
    // The off-centre fractions are estimates for two capitals at size 72, which is why the checks
    // allow 12% of the rect either way. For UpperLeft the middle is expected near x = 50 + 220 ×
    // 0.25 = 105 and y = 40 + 160 × 0.3 = 88, give or take 26 and 19 pixels.
    const Case cases[] = {
        {TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {TextAnchor::UpperLeft, 0.25f, 0.3f},
        {TextAnchor::LowerRight, 0.75f, 0.7f},
    };
    // A 220 × 160 rect in the middle of the screen.
    const float left = 50, top = 40, w = 220, h = 160;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        Canvas& canvas = MakeCanvas();
        // Both anchors sit at the canvas's middle, so sizeDelta alone sets the size. The expected
        // position also relies on the default pivot being the centre.
        GameObject& label = MakeElement(canvas.gameObject(), "Label", Vec2(0.5f), Vec2(0.5f));
        RectTransform::Of(label).sizeDelta = Vec2(w, h);
        Text& text = label.AddComponent<Text>("HI");
        text.fontSize = 72;
        text.alignment = c.alignment;
        text.color = Vec4(1, 1, 1, 1);
        const Picture image = Draw();

        const Found bright = Find(image, Bright);
        EXPECT_GT(bright.count, 400) << "two thick capitals";
        EXPECT_GE(bright.minX, left);
        EXPECT_LE(bright.maxX, left + w);
        EXPECT_GE(bright.minY, top);
        EXPECT_LE(bright.maxY, top + h);
        EXPECT_NEAR(bright.x, left + w * c.expectX, w * 0.12f);
        EXPECT_NEAR(bright.y, top + h * c.expectY, h * 0.12f);
        // Away from the rect, only the camera's picture.
        for (auto [x, y] : {std::pair{5, 5}, {kWidth - 5, 5}, {5, kHeight - 5}, {kWidth - 5, kHeight - 5}})
            EXPECT_TRUE(IsBackground(image.at(x, y))) << x << "," << y;
        engine.DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(UiRenderTest, TextTakesItsColourAndOpacity) {
    Canvas& canvas = MakeCanvas();
    GameObject& label = MakeElement(canvas.gameObject(), "Label", Vec2(0), Vec2(1));
    Text& text = label.AddComponent<Text>("HI");
    text.fontSize = 120;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Vec4(0, 1, 0, 1);
    EXPECT_GT(Find(Draw(), Green).count, 400);
    text.SetOpacity(0.5f);
    const Picture half = Draw();
    // At half opacity green comes to about 0.5 × 255 + 0.5 × 26 = 140, below the 200 that Green
    // asks for, so a single match would mean the opacity was not applied everywhere.
    EXPECT_EQ(Find(half, Green).count, 0);
    // Half green over the background inside a thick stroke.
    const Found greener = Find(half, [](Rgba8 p) { return p.g > 130 && p.g < 145 && p.r < 20; });
    EXPECT_GT(greener.count, 200);
}

TEST_F(UiRenderTest, LettersStandUpright) {
    Canvas& canvas = MakeCanvas();
    GameObject& label = MakeElement(canvas.gameObject(), "Label", Vec2(0), Vec2(1));
    Text& text = label.AddComponent<Text>("T");
    text.fontSize = 160;
    text.alignment = TextAnchor::MiddleCenter;
    const Picture image = Draw();
    const Found ink = Find(image, Bright);
    // This has to stop the test when nothing is drawn: the limits would then be 240 and -1, and
    // the rows read below would lie outside the picture.
    ASSERT_GT(ink.count, 400);
    // A T's bar is at its top: the row through the bar is much wider than the one through the stem.
    const auto width = [&](int y) { int n = 0; for (int x = 0; x < kWidth; ++x) n += Bright(image.at(x, y)); return n; };
    // Going five rows in from each end avoids the smoothed edges. In a picture drawn upside down
    // the two rows would trade places and the comparison would fail.
    const int bar = width(ink.minY + 5), stem = width(ink.maxY - 5);
    EXPECT_GT(bar, stem * 3) << bar << " across the top, " << stem << " across the bottom";
}

TEST_F(UiRenderTest, HiddenTextDrawsNothing) {
    // Each entry hides the text in one way: through the label's object, its Text, the canvas's
    // object, the opacity or the Canvas component.
    const std::function<void(GameObject& label, GameObject& canvas)> hide[] = {
        [](GameObject& label, GameObject&) { label.SetActive(false); },
        [](GameObject& label, GameObject&) { label.GetComponent<Text>()->SetEnabled(false); },
        [](GameObject&, GameObject& canvas) { canvas.SetActive(false); },
        [](GameObject& label, GameObject&) { label.GetComponent<Text>()->SetOpacity(0); },
        [](GameObject&, GameObject& canvas) { canvas.GetComponent<Canvas>()->SetEnabled(false); },
    };
    int i = 0;
    for (const auto& how : hide) {
        SCOPED_TRACE(i++);
        Canvas& canvas = MakeCanvas();
        GameObject& label = MakeElement(canvas.gameObject(), "Label", Vec2(0), Vec2(1));
        Text& text = label.AddComponent<Text>("HI");
        text.fontSize = 100;
        text.alignment = TextAnchor::MiddleCenter;
        // Drawing once before hiding keeps the test from passing on a text that was not visible
        // anyway, and shows that a change made after a draw is picked up by the next one.
        ASSERT_GT(Find(Draw(), Bright).count, 400) << "shown before it is hidden";
        how(label, canvas.gameObject());
        const Picture image = Draw();
        // Any pixel that differs from the exact background counts, so even a faint glyph edge
        // would be caught.
        EXPECT_EQ(Find(image, [](Rgba8 p) { return !IsBackground(p); }).count, 0);
        // The picture alone can't tell skipped glyphs from fully transparent ones; the quad count
        // shows that none were submitted, at zero opacity too.
        EXPECT_EQ(UiRenderer::LastStats().quads, 0);
        engine.DestroyImmediate(canvas.gameObject());
    }
}

TEST_F(UiRenderTest, ChildrenSitInsideTheirParentsAndOverThem) {
    Canvas& canvas = MakeCanvas();
    // Red: the right half of the screen; green: the top half of the red.
    GameObject& parent = MakeElement(canvas.gameObject(), "Parent", Vec2(0.5f, 0), Vec2(1, 1));
    parent.AddComponent<Image>().color = Vec4(1, 0, 0, 1);
    GameObject& child = MakeElement(parent, "Child", Vec2(0, 0.5f), Vec2(1, 1));
    child.AddComponent<Image>().color = Vec4(0, 1, 0, 1);
    // A grandchild offset from its anchor: a 20 × 20 white square 10 units right of the green's left edge.
    GameObject& grandchild = MakeElement(child, "Grandchild", Vec2(0, 0.5f), Vec2(0, 0.5f));
    // The anchor is the middle of the green's left edge, at x = 160 and 60 rows from the top. With
    // the pivot on the square's own left edge and an offset of 10, it covers columns 170 to 189
    // and rows 50 to 69.
    RectTransform& g = RectTransform::Of(grandchild);
    g.pivot = Vec2(0, 0.5f);
    g.sizeDelta = Vec2(20, 20);
    g.anchoredPosition = Vec2(10, 0);
    grandchild.AddComponent<Image>().color = Vec4(1, 1, 1, 1);
    const Picture image = Draw();

    // The colours are measured as they end up on screen. Red starts at row 120 because the green
    // child covers the upper half of its parent, and all 400 white pixels survive because the
    // grandchild is drawn last.
    const Found red = Find(image, Red), green = Find(image, Green), white = Find(image, Bright);
    EXPECT_EQ(red.minX, kWidth / 2);
    EXPECT_EQ(red.minY, kHeight / 2);
    EXPECT_EQ(red.maxY, kHeight - 1);
    EXPECT_EQ(green.minX, kWidth / 2);
    EXPECT_EQ(green.maxY, kHeight / 2 - 1);
    EXPECT_EQ(green.minY, 0);
    EXPECT_EQ(white.count, 20 * 20);
    EXPECT_EQ(white.minX, kWidth / 2 + 10);
    EXPECT_EQ(white.minY, kHeight / 4 - 10);
    EXPECT_TRUE(IsBackground(image.at(kWidth / 4, kHeight / 4)));
}

TEST_F(UiRenderTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    // The canvas meant to be on top is created first, so creation order alone would put it
    // underneath.
    Canvas& top = MakeCanvas("Top");
    top.sortingOrder = 5;
    MakeElement(top.gameObject(), "Green", Vec2(0), Vec2(1)).AddComponent<Image>().color = Vec4(0, 1, 0, 1);
    Canvas& bottom = MakeCanvas("Bottom");
    MakeElement(bottom.gameObject(), "Red", Vec2(0), Vec2(1)).AddComponent<Image>().color = Vec4(1, 0, 0, 1);
    EXPECT_TRUE(Green(Draw().at(kWidth / 2, kHeight / 2)));
    // The other canvas keeps its default order, which has to lie between -1 and 5 for this swap to
    // work. The order is changed after a draw, so it must be read again for the next one.
    top.sortingOrder = -1;
    EXPECT_TRUE(Red(Draw().at(kWidth / 2, kHeight / 2)));
    // A canvas that is entirely covered is still drawn and counted.
    EXPECT_EQ(UiRenderer::LastStats().canvases, 2);
}

TEST_F(UiRenderTest, QuadsInARowThatShareATextureShareADrawCall) {
    Canvas& canvas = MakeCanvas();
    for (int i = 0; i < 10; ++i) {
        // The tiles are a tenth of the width each, side by side along the bottom. None sets a
        // texture, so all ten can go into one call.
        GameObject& tile = MakeElement(canvas.gameObject(), "Tile", Vec2(i / 10.0f, 0), Vec2((i + 1) / 10.0f, 0.2f));
        tile.AddComponent<Image>().color = Vec4(1, 0, 0, 1);
    }
    Draw();
    EXPECT_EQ(UiRenderer::LastStats().drawCalls, 1);
    EXPECT_EQ(UiRenderer::LastStats().quads, 10);
    // A text between images breaks the run; the images after it make a third call.
    GameObject& label = MakeElement(canvas.gameObject(), "Label", Vec2(0, 0.5f), Vec2(1));
    label.AddComponent<Text>("HI there");
    // It has to be created after the label: siblings are drawn in order, and next to the tiles it
    // would join their run and leave two calls.
    GameObject& last = MakeElement(canvas.gameObject(), "Last", Vec2(0.9f), Vec2(1));
    last.AddComponent<Image>().color = Vec4(0, 1, 0, 1);
    Draw();
    // The runs are tiles, letters, last image. The numbers describe the latest Draw alone; added
    // to the earlier one they would be 4 calls and 28 quads.
    EXPECT_EQ(UiRenderer::LastStats().drawCalls, 3);
    // "HI there" has eight characters, but the space needs no quad, which leaves 7.
    EXPECT_EQ(UiRenderer::LastStats().quads, 10 + 7 + 1) << "one quad a visible letter";
}

TEST(FontAtlasTest, Utf8DecodesToCodePoints) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // Two bytes C3 A9 join as (0x03 << 6) | 0x29 = 0xE9, which is é. A byte that can't be decoded
    // becomes one U+FFFD and decoding goes on right after it, so the "(" following a lone lead
    // byte is kept. The Straße literal is split because the "e" would otherwise be read as part of
    // the hex escape.
    const Case cases[] = {
        {"Hop", U"Hop"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},       // été
        {"Stra\xC3\x9F" "e", U"Stra\u00DFe"},          // Straße
        {"\xE2\x82\xAC", U"\u20AC"},                   // €
        {"a\xFFz", U"a\uFFFDz"},                       // a stray byte
        {"\xC3", U"\uFFFD"},                           // cut short
        {"\xC3(", U"\uFFFD("},                         // a lead without its follower
    };
    for (const Case& c : cases) EXPECT_EQ(FontAtlas::DecodeUtf8(c.text), c.expected) << c.text;
}

// A program that names its texts gets atlases of those letters (and ASCII)
// alone; the letters it never shows read as '?'.
TEST(FontAtlasTest, BakesOnlyTheLettersItIsGiven) {
    if (FontAtlas::FindFontFile("DejaVuSans").empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed (fonts-dejavu-core)";
    // The set of letters is shared by the whole program, so its size is noted before it is
    // changed, to check that it comes back.
    const std::size_t full = FontAtlas::Codepoints().size();
    FontAtlas::BakeOnly("Éclair, Ñandu \xC3");  // a stray byte reads as U+FFFD, which is not baked
    // The chosen set is copied and the atlas baked while the short list is in force. The list is
    // put back before the first ASSERT, because an assertion that ended the test earlier would
    // leave later tests with the short one.
    const std::vector<char32_t> chosen = FontAtlas::Codepoints();
    // Atlases are kept by font and size, so this needs a size that nothing has asked for before;
    // an atlas baked earlier with the full set would be handed back instead.
    const FontAtlas* atlas = FontAtlas::Get("DejaVuSans", 41);
    FontAtlas::BakeOnly("");
    EXPECT_EQ(FontAtlas::Codepoints().size(), full) << "the default set is back";
    // Printable ASCII runs from the space (32) to the tilde (126), which is 95 characters. The
    // other letters, the comma and the space of the given text are already among them.
    EXPECT_EQ(chosen.size(), 95u + 2u) << "ASCII, É and Ñ";
    ASSERT_NE(atlas, nullptr);
    const FontAtlas::Glyph* question = atlas->Find(U'?');
    ASSERT_NE(question, nullptr);
    for (char32_t c : std::u32string(U"ÉÑ~ A")) EXPECT_EQ(atlas->Find(c)->codepoint, c) << static_cast<unsigned>(c);
    // Being given É does not bring in é: case is not folded. Comparing pointers shows that the
    // very glyph of '?' is returned, not a copy.
    for (char32_t c : std::u32string(U"éüř\uFFFD")) EXPECT_EQ(atlas->Find(c), question) << static_cast<unsigned>(c);
}

TEST(FontAtlasTest, BakesTheLettersOfTheGamesLanguages) {
    if (FontAtlas::FindFontFile("DejaVuSans").empty()) GTEST_SKIP() << "DejaVuSans.ttf is not installed (fonts-dejavu-core)";
    const FontAtlas* atlas = FontAtlas::Get("DejaVuSans", 32);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas, FontAtlas::Get("DejaVuSans", 32)) << "baked once";
    EXPECT_NE(atlas, FontAtlas::Get("DejaVuSans", 33));
    // The atlas holds one value per pixel with no padding between rows, which the ink count below
    // relies on when it indexes by y * width + x.
    EXPECT_EQ(atlas->width() * atlas->height(), static_cast<int>(atlas->pixels().size()));
    EXPECT_GT(atlas->ascent(), 0);
    EXPECT_LT(atlas->descent(), 0);
    const FontAtlas::Glyph* question = atlas->Find(U'?');
    ASSERT_NE(question, nullptr);
    for (char32_t c : std::u32string(U"Hé èüöäñçÑ")) {
        const FontAtlas::Glyph* g = atlas->Find(c);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->codepoint, c) << static_cast<unsigned>(c);
        EXPECT_GT(g->advance, 0);
        // A space moves the pen but has no box and no ink, so the checks below don't apply to it.
        if (c == U' ') continue;
        EXPECT_GT(g->x1, g->x0);
        EXPECT_GT(g->u1, g->u0);
        // Some ink in the glyph's box.
        int ink = 0;
        // The u and v values are fractions of the atlas, so multiplying by its width and height
        // gives the pixel box to scan.
        for (int y = static_cast<int>(g->v0 * atlas->height()); y < static_cast<int>(g->v1 * atlas->height()); ++y)
            for (int x = static_cast<int>(g->u0 * atlas->width()); x < static_cast<int>(g->u1 * atlas->width()); ++x)
                ink += atlas->pixels()[static_cast<std::size_t>(y * atlas->width() + x)] > 128;
        EXPECT_GT(ink, 10) << static_cast<unsigned>(c);
    }
    EXPECT_EQ(atlas->Find(U'\u4E2D'), question) << "letters it lacks show as '?'";
    // Advances differ by letter, so a fixed-width answer would fail here.
    EXPECT_GT(atlas->Advance(U"WW"), atlas->Advance(U"ii"));
    // The accented letters sit above the plain ones.
    EXPECT_LT(atlas->Find(U'\u00C9')->y0, atlas->Find(U'E')->y0);
}

TEST(FontAtlasTest, MissingFontIsLoggedOnceAndDrawsNothing) {
    Log::SetEcho(false);
    // The capture has to exist before the first lookup, which is the one that logs.
    LogCapture capture;
    // Two sizes of the same font give one line between them, so the log is limited by name, not by
    // name and size. The name must not have been asked for earlier in the run, or its one message
    // would already be spent.
    EXPECT_EQ(FontAtlas::Get("NoSuchFontAnywhere", 20), nullptr);
    EXPECT_EQ(FontAtlas::Get("NoSuchFontAnywhere", 30), nullptr);
    Log::SetEcho(true);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("NoSuchFontAnywhere"));
}

} // namespace

#endif
