// What the UI renderer puts on screen for sprites, sliced panels, outlined
// texts, soft masks, scaled and faded branches, and camera pictures.
#ifndef __EMSCRIPTEN__

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <memory>

using namespace engine;
using namespace ui_test;

namespace {

bool Red(Rgba8 p) { return Near(p, 255, 0, 0, 20); }
bool Green(Rgba8 p) { return Near(p, 0, 255, 0, 20); }

// A texture of four solid quadrants, rows from the top: red | green over white | black.
std::shared_ptr<Texture> Quadrants() {
    auto t = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Rows count from the top here, so y of 4 and more is the lower half, the reverse of
            // the bottom-up rows read back from a picture.
            const bool right = x >= 4, bottom = y >= 4;
            if (!bottom) t->SetPixel(x, y, right ? 0 : 255, right ? 255 : 0, 0, 255);
            else t->SetPixel(x, y, right ? 0 : 255, right ? 0 : 255, right ? 0 : 255, 255);
        }
    t->Touch();
    return t;
}

// The rectangle is in texture pixels from the upper-left corner, so (4, 0, 4, 4) picks the
// top-right quadrant of the 8 x 8 texture. The sprite shares ownership of the texture, which
// therefore outlives the caller's pointer.
std::shared_ptr<Sprite> SpriteOf(const std::shared_ptr<Texture>& texture, float x, float y, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->texture = texture;
    s->x = x, s->y = y, s->width = w, s->height = h;
    return s;
}

class UiDrawing : public UiDrawTest {};

TEST_F(UiDrawing, SpriteDrawsItsPixelsTintedByTheColour) {
    struct Case {
        const char* name;
        Vec4 tint;
        float sx, sy, sw, sh;  // the sprite's rect in the texture
        Rgba8 upperLeft, upperRight, lowerLeft, lowerRight;
    };
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255}, black{0, 0, 0, 255},
        yellow{255, 255, 0, 255};
    // The tint multiplies each channel. Yellow removes blue, which only the white quadrant has, so
    // that one turns yellow while red, green and black stay as they are.
    const Case cases[] = {
        {"whole texture, untinted", Vec4(1), 0, 0, 8, 8, red, green, white, black},
        {"whole texture, tinted yellow", Vec4(1, 1, 0, 1), 0, 0, 8, 8, red, green, yellow, black},
        {"the top-right quadrant only", Vec4(1), 4, 0, 4, 4, green, green, green, green},
        {"the bottom half only", Vec4(1), 0, 4, 8, 4, white, black, white, black},
    };
    const auto texture = Quadrants();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas();
        Image& image = MakeBox(canvas.gameObject(), 50, 30, 100, 100).AddComponent<Image>();
        image.sprite = SpriteOf(texture, c.sx, c.sy, c.sw, c.sh);
        image.color = c.tint;
        // The box covers x 50 to 150 and y 30 to 130, so its quarters are centred at x 75 and 125
        // and y 55 and 105. Rows of the picture count from the bottom, which puts the texture's
        // top row at the higher y.
        const Picture p = Draw();
        // Quadrant centres of the box, bottom-up.
        EXPECT_TRUE(Near(At(p, 75, 105), c.upperLeft.r, c.upperLeft.g, c.upperLeft.b)) << "upper left";
        EXPECT_TRUE(Near(At(p, 125, 105), c.upperRight.r, c.upperRight.g, c.upperRight.b)) << "upper right";
        EXPECT_TRUE(Near(At(p, 75, 55), c.lowerLeft.r, c.lowerLeft.g, c.lowerLeft.b)) << "lower left";
        EXPECT_TRUE(Near(At(p, 125, 55), c.lowerRight.r, c.lowerRight.g, c.lowerRight.b)) << "lower right";
        // Both points lie 10 pixels beyond the box, one to its left and one to its right.
        EXPECT_TRUE(IsBackground(At(p, 40, 80)) && IsBackground(At(p, 160, 80))) << "drawn outside its box";
        // The canvas is removed and a frame run before the next case builds its own; a canvas left
        // behind would show up in the next picture.
        Destroy(&canvas.gameObject());
        Frame();
    }
}

// A 30-pixel sprite whose 10-pixel border is red around a green middle.
std::shared_ptr<Sprite> FramedSprite() {
    auto t = std::make_shared<Texture>(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool border = x < 10 || y < 10 || x >= 20 || y >= 20;
            t->SetPixel(x, y, border ? 255 : 0, border ? 0 : 255, 0, 255);
        }
    t->Touch();
    auto s = SpriteOf(t, 0, 0, 30, 30);
    // The border is the same on all four sides, so the tests using this sprite say nothing about
    // the order of the four components.
    s->border = Vec4(10, 10, 10, 10);
    return s;
}

// Red pixels in a row from x on, until the first that is not red.
int RedRun(const Picture& p, int x, int y, int step) {
    // Returns 0 when the starting pixel is not red. The range test comes before the read, so a run
    // reaching the picture's edge stops there; a step of -1 walks inward from a right edge.
    int n = 0;
    while (x >= 0 && x < kWidth && Red(At(p, x, y))) ++n, x += step;
    return n;
}
// The vertical counterpart: a step of 1 climbs, since y counts from the bottom.
int RedColumn(const Picture& p, int x, int y, int step) {
    int n = 0;
    while (y >= 0 && y < kHeight && Red(At(p, x, y))) ++n, y += step;
    return n;
}

TEST_F(UiDrawing, SlicedImageKeepsItsBorderWhateverItsSize) {
    struct Case {
        const char* name;
        float w, h;
        Image::Type type;
        float multiplier;
        int border;  // expected red run from each edge, pixels
        int slack;   // linear filtering blurs a magnified texel's edge
    };
    // A sliced border keeps its 10 texture pixels, or 20 with a multiplier of 2, whatever the
    // box's size. Drawn simply, the 30-pixel sprite is stretched to 150, so each texel covers 5
    // pixels and the border becomes 50; its blurred edge is wider too, hence the larger slack.
    const Case cases[] = {
        {"wide and short", 160, 60, Image::Type::Sliced, 1, 10, 1},
        {"narrow and tall", 40, 140, Image::Type::Sliced, 1, 10, 1},
        {"corners drawn twice as big", 120, 120, Image::Type::Sliced, 2, 20, 1},
        // Stretched whole, the border grows with the box: a third of its width.
        {"simple stretches the border", 150, 150, Image::Type::Simple, 1, 50, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas();
        const float x0 = 20, y0 = 5;
        Image& image = MakeBox(canvas.gameObject(), x0, y0, c.w, c.h).AddComponent<Image>();
        image.sprite = FramedSprite();
        image.type = c.type;
        image.pixelsPerUnitMultiplier = c.multiplier;
        const Picture p = Draw();
        // Runs are measured along the middle lines because a row or column inside the border band
        // is red from end to end and would not show the border's thickness.
        const int midX = static_cast<int>(x0 + c.w / 2), midY = static_cast<int>(y0 + c.h / 2);
        // The far edges are the last pixels inside the box, hence the -1: a box from 20 that is
        // 160 wide ends at pixel 179.
        const int left = static_cast<int>(x0), right = static_cast<int>(x0 + c.w) - 1;
        const int bottom = static_cast<int>(y0), top = static_cast<int>(y0 + c.h) - 1;
        EXPECT_NEAR(RedRun(p, left, midY, 1), c.border, c.slack) << "left edge";
        EXPECT_NEAR(RedRun(p, right, midY, -1), c.border, c.slack) << "right edge";
        EXPECT_NEAR(RedColumn(p, midX, bottom, 1), c.border, c.slack) << "bottom edge";
        EXPECT_NEAR(RedColumn(p, midX, top, -1), c.border, c.slack) << "top edge";
        EXPECT_TRUE(Green(At(p, midX, midY))) << "the middle";
        EXPECT_TRUE(Red(At(p, left + 2, bottom + 2)) && Red(At(p, right - 2, top - 2))) << "the corners";
        Destroy(&canvas.gameObject());
        Frame();
    }
}

// The background is blue, so an outline pixel blended with it keeps some blue, and the limit for
// that channel is looser. Black covering about two thirds of a pixel already counts as dark, while
// the bare background does not.
bool Dark(Rgba8 p) { return p.r < 50 && p.g < 50 && p.b < 90; }
// All three channels must be high, which keeps the blue background out of the count.
bool Bright(Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; }

TEST_F(UiDrawing, OutlineAndShadowDrawAroundTheLetters) {
    struct Case {
        const char* name;
        float outline;
        Vec2 shadow;
        bool dark;    // black pixels expected
        int darkSide;  // sign of (dark centre − letter centre) along x and against y; 0: around
    };
    // Offsets are in the canvas's upward y, so (5, -5) moves the shadow right and down.
    const Case cases[] = {
        {"plain", 0, Vec2(0), false, 0},
        {"outlined", 3, Vec2(0), true, 0},
        {"shadowed to the lower right", 0, Vec2(5, -5), true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas();
        Text& text = MakeBox(canvas.gameObject(), 0, 0, kWidth, kHeight).AddComponent<Text>("HI");
        text.fontSize = 60;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = Vec4(1);
        text.outlineWidth = c.outline;
        text.outlineColor = Vec4(0, 0, 0, 1);
        text.shadowOffset = c.shadow;
        text.shadowColor = Vec4(0, 0, 0, 1);
        const Picture p = Draw();
        // These sum the positions of dark and bright pixels, to be divided by the counts below
        // into the centre of each group. Comparing centres shows where the dark part lies without
        // depending on the exact shapes of the glyphs.
        float darkX = 0, darkY = 0, brightX = 0, brightY = 0;
        int darkCount = 0, brightCount = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba8 px = At(p, x, y);
                if (Dark(px)) darkX += x, darkY += y, ++darkCount;
                if (Bright(px)) brightX += x, brightY += y, ++brightCount;
            }
        // This is an assertion that ends the test, so brightCount cannot be zero where the sums
        // are divided by it.
        ASSERT_GT(brightCount, 200) << "the letters themselves";
        // Edges of plain white letters blend from blue to white and keep their blue high, so not a
        // single pixel may count as dark.
        if (!c.dark) {
            EXPECT_EQ(darkCount, 0);
        } else {
            EXPECT_GT(darkCount, 150);
            darkX /= darkCount, darkY /= darkCount, brightX /= brightCount, brightY /= brightCount;
            // An outline surrounds the letters and shares their centre. The letters hide part of a
            // shadow, and what stays visible lies on the side it is offset to, so its centre must
            // be more than a pixel away in both directions.
            if (c.darkSide == 0) {
                EXPECT_NEAR(darkX, brightX, 1.5f) << "an outline lies evenly around";
                EXPECT_NEAR(darkY, brightY, 1.5f);
            } else {
                EXPECT_GT(darkX, brightX + 1) << "the shadow falls right";
                EXPECT_LT(darkY, brightY - 1) << "and down";
            }
        }
        Destroy(&canvas.gameObject());
        Frame();
    }
}

TEST_F(UiDrawing, AStyleWithNoFileDrawsInItsFamilysPlainFace) {
    Canvas& canvas = MakeCanvas();
    Text& text = MakeBox(canvas.gameObject(), 0, 0, kWidth, kHeight).AddComponent<Text>("HI");
    // No font file goes by this name, so the text can only appear through a fallback. The test
    // wants both the letters on screen and exactly one logged message about the missing file.
    text.font = "DejaVuSans-NoSuchStyle";
    text.fontSize = 60;
    text.alignment = TextAnchor::MiddleCenter;
    text.color = Vec4(1);
    const Picture p = Draw();
    EXPECT_GT(Count(p, Bright), 200) << "the text vanished with its missing font";
    EXPECT_EQ(log.Count("no DejaVuSans-NoSuchStyle.ttf found"), 1);
}

// Compares the drawn mask with SoftMask::Coverage, the same gradient computed on the CPU, so a
// change to one side alone makes this fail.
TEST_F(UiDrawing, SoftMaskShowsThePictureWhereItsGradientPassesTheCutOff) {
    struct Case {
        const char* name;
        SoftMask::Shape shape;
        float cutOff;
        bool hard;
    };
    const Case cases[] = {
        {"radial closed", SoftMask::Shape::Radial, 0, true},
        {"radial half open, hard", SoftMask::Shape::Radial, 0.5f, true},
        {"radial half open, soft", SoftMask::Shape::Radial, 0.4f, false},
        {"radial open", SoftMask::Shape::Radial, 1, false},
        {"diagonal half open, hard", SoftMask::Shape::Diagonal, 0.5f, true},
        {"diagonal soft", SoftMask::Shape::Diagonal, 0.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas& canvas = MakeCanvas();
        GameObject& overlay = MakeBox(canvas.gameObject(), 0, 0, kWidth, kHeight);
        overlay.AddComponent<Image>().color = Vec4(1, 0, 0, 1);
        SoftMask& mask = overlay.AddComponent<SoftMask>();
        mask.shape = c.shape;
        mask.softness = 0.2f;
        mask.SetCutOff(c.cutOff);
        mask.SetHardBlend(c.hard);
        const Picture p = Draw();
        // One operand is cast because both sizes are integers, and an integer division would drop
        // the fraction.
        const float aspect = static_cast<float>(kWidth) / kHeight;
        // Over red on blue, the red channel is the mask's coverage.
        for (int y = 2; y < kHeight; y += 13)
            for (int x = 3; x < kWidth; x += 17) {
                // The half added to x and y samples the centre of the pixel, where the renderer
                // evaluates it. Using the corner would shift the gradient by half a pixel and
                // could flip samples next to a hard edge.
                const float expected =
                    mask.Coverage((static_cast<float>(x) + 0.5f) / kWidth, (static_cast<float>(y) + 0.5f) / kHeight, aspect);
                // Hard coverage is 0 or 1, so red must be exactly 0 or 255; the soft ramp gets 6
                // levels for rounding and precision.
                EXPECT_NEAR(At(p, x, y).r, expected * 255, c.hard ? 0.5f : 6.0f) << x << "," << y;
            }
        Destroy(&canvas.gameObject());
        Frame();
    }
}

// Needs no canvas or drawing: the mask stands alone and only its coverage function is asked. The
// ends are compared exactly, so a fully closed mask may leave no gap and a fully open one no faint
// remainder, whether the edge is hard or soft.
TEST(SoftMaskCoverage, ClosedShowsAllOpenShowsNoneAndTheEdgeMovesOutward) {
    SoftMask mask;
    for (bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "hard" : "soft");
        mask.SetHardBlend(hard);
        for (SoftMask::Shape shape : {SoftMask::Shape::Radial, SoftMask::Shape::Diagonal}) {
            mask.shape = shape;
            for (float u : {0.0f, 0.3f, 0.5f, 1.0f})
                for (float v : {0.0f, 0.5f, 0.99f}) {
                    mask.SetCutOff(0);
                    EXPECT_EQ(mask.Coverage(u, v, 1.6f), 1) << u << "," << v;
                    mask.SetCutOff(1);
                    EXPECT_EQ(mask.Coverage(u, v, 1.6f), 0) << u << "," << v;
                }
        }
        // Radial: the centre opens first, the corners last.
        mask.shape = SoftMask::Shape::Radial;
        // Halfway, the centre must already be fully uncovered and a corner still fully covered, in
        // the soft mode as well, so the ramp has to lie strictly between them.
        mask.SetCutOff(0.5f);
        EXPECT_EQ(mask.Coverage(0.5f, 0.5f, 1.6f), 0);
        EXPECT_EQ(mask.Coverage(0.0f, 1.0f, 1.6f), 1);
    }
}

TEST_F(UiDrawing, TransformScaleShrinksABranchAboutItsPivot) {
    struct Case {
        float scale;
        int area;  // red pixels expected
    };
    // Scaling applies to both sides, so half scale leaves a quarter of the area: 1200 of 4800
    // pixels. The tolerance of 5 percent plus 2 allows 62 pixels there, and still 2 at scale zero,
    // where a purely relative one would allow none.
    for (const Case& c : {Case{1, 80 * 60}, Case{0.5f, 40 * 30}, Case{0, 0}}) {
        SCOPED_TRACE(c.scale);
        Canvas& canvas = MakeCanvas();
        GameObject& parent = MakeBox(canvas.gameObject(), 100, 80, 80, 60, "Parent");
        // Moving the pivot while the position stays the same shifts the box, which then covers x
        // 60 to 140 and y 50 to 110 at full scale.
        RectTransform::Of(parent).pivot = Vec2(0.5f);  // centred on (100, 80)
        parent.transform().SetLocalScale(Vec3(c.scale, c.scale, 1));
        GameObject& child = MakeBox(parent, 0, 0, 0, 0, "Child");
        // Only this child has an image, so the red area shows that the parent's scale reaches its
        // descendants. With the anchors at opposite corners and no size of its own, it takes the
        // parent's rectangle.
        RectTransform& rt = RectTransform::Of(child);
        rt.anchorMax = Vec2(1);  // fills the parent
        child.AddComponent<Image>().color = Vec4(1, 0, 0, 1);
        const Picture p = Draw();
        const int red = Count(p, Red);
        EXPECT_NEAR(red, c.area, c.area * 0.05 + 2);
        if (c.area > 0) {
            EXPECT_TRUE(Red(At(p, 100, 80))) << "still centred on the pivot";
        }
        Destroy(&canvas.gameObject());
        Frame();
    }
}

// The image's own colour stays opaque, so fading can come only from the group above it. Red over
// the blue background then gives 255 times alpha in red and the rest in blue, about 127 each at
// one half.
TEST_F(UiDrawing, CanvasGroupFadesEverythingBelowIt) {
    for (float alpha : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(alpha);
        Canvas& canvas = MakeCanvas();
        GameObject& group = MakeBox(canvas.gameObject(), 0, 0, kWidth, kHeight, "Group");
        group.AddComponent<CanvasGroup>().alpha = alpha;
        GameObject& inner = MakeBox(group, 50, 50, 60, 60, "Inner");
        inner.AddComponent<Image>().color = Vec4(1, 0, 0, 1);
        const Picture p = Draw();
        // The middle of the inner box, which covers 50 to 110 both ways, so no blended edge
        // affects the reading.
        const Rgba8 px = At(p, 80, 80);
        EXPECT_NEAR(px.r, 255 * alpha, 2);
        EXPECT_NEAR(px.b, 255 * (1 - alpha), 2);
        Destroy(&canvas.gameObject());
        Frame();
    }
}

TEST_F(UiDrawing, RenderTextureShowsItsCameraAndNothingBeforeItsFirstPicture) {
    // A green wall behind the main camera, seen only by a camera of its own.
    render_test::MakeShape(PrimitiveKind::Box, Vec3(0, 0, -50), render_test::MakeMaterial("Unlit", Vec4(0, 1, 0, 1)),
                           Vec3(20, 20, 1));
    GameObject& lens = GameObject::Create("PictureCamera");
    lens.transform().SetPosition(Vec3(0, 0, -45));
    // Half a turn about the vertical axis points the lens from z -45 towards the wall at z -50,
    // away from the main camera's view.
    lens.transform().SetEulerAngles(Vec3(0, 180, 0));
    Camera& camera = lens.AddComponent<Camera>();
    camera.backgroundColor = Vec4(0, 0, 0, 0);
    camera.SetEnabled(false);  // draws the picture, never the screen

    RenderTexture target(64, 64);
    Canvas& canvas = MakeCanvas();
    Image& image = MakeBox(canvas.gameObject(), 60, 40, 80, 80).AddComponent<Image>();
    // The sprite covers the whole 64 x 64 target, enlarged to an 80 x 80 box on screen.
    image.sprite = SpriteOf(target.texture(), 0, 0, 64, 64);

    // No render has been requested yet, so every one of the box's 6400 pixels must still show the
    // background.
    const Picture before = Draw();
    EXPECT_EQ(Count(before, IsBackground, 60, 40, 140, 120), 80 * 80) << "an empty target must draw nothing, not white";

    // The request comes before Draw, and the frames run there must both take the camera's picture
    // and show it in the image.
    target.RequestRender(&camera);
    const Picture after = Draw();
    // Counts 2 pixels inside the box to stay clear of its edges: 76 x 76 is 5776, of which more
    // than 5487 must be green.
    EXPECT_GT(Count(after, Green, 62, 42, 138, 118), 76 * 76 * 95 / 100);
    // This strip lies left of the image, so green here would mean the main camera had drawn the
    // wall directly.
    EXPECT_EQ(Count(after, Green, 0, 0, 50, kHeight), 0) << "the screen's camera does not see the wall";
    // One request gives one picture; the counter would be higher if the target were rendered again
    // without being asked.
    EXPECT_EQ(target.texture()->frames, 1u);
}

} // namespace

#endif
