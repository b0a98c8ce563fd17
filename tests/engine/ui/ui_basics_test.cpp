/*
 * Checks how UI rectangles, canvas scale and the state of texts and images come out, from computed
 * values alone and without reading back a picture. Tests derive from a shared fixture that builds
 * a canvas and children carrying a RectTransform, then set anchors, pivot, position and size and
 * compare the resulting rectangle. Two parameterized suites run one body over tables, one of child
 * layouts and one of screen sizes. The canvas has to be made before a test sets its scaling
 * fields, because the fixture's pointer to it is null until then.
 */
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

#include <cmath>
#include <memory>
#include <string>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Compares field by field within a thousandth of a unit, because the rectangles come out of float
// anchor and pivot arithmetic and need not be bit-exact.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class Ui : public EngineTest {
protected:
    // Besides returning the object, this stores its Canvas in the fixture, so a test can change
    // the scaling fields afterwards. A second call in one test would repoint the field at the
    // newer canvas.
    GameObject& MakeCanvas() {
        GameObject& go = GameObject::Create("Canvas");
        canvas = &go.AddComponent<Canvas>();
        RectTransform::Of(go);
        return go;
    }
    GameObject& MakeChild(GameObject& parent, const std::string& name) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetParent(&parent.transform(), false);
        RectTransform::Of(go);
        return go;
    }
    // Null until MakeCanvas runs. It is a plain pointer to a component that the GameObject holds,
    // so nothing here frees it.
    Canvas* canvas = nullptr;
};

TEST_F(Ui, TextHoldsItsStringAndIsFoundOnItsObject) {
    GameObject& go = GameObject::Create("Label");
    go.AddComponent<Text>("Coins");
    Text* text = go.GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Coins");
    // The revision is compared only for being equal or different, so the test does not depend on
    // how far it moves on a change.
    const unsigned before = text->revision();
    text->SetText("120");
    EXPECT_EQ(text->text(), "120");
    EXPECT_NE(text->revision(), before);
    const unsigned after = text->revision();
    text->SetText("120");
    EXPECT_EQ(text->revision(), after);  // no change, nothing to lay out again
    // A lookup by the base class Graphic finds the Text, while a lookup by the sibling class Image
    // finds nothing.
    EXPECT_EQ(go.GetComponent<Graphic>(), text);
    EXPECT_EQ(go.GetComponent<Image>(), nullptr);
}

TEST_F(Ui, GraphicsStartWhiteAndOpaqueAndGetARectTransformOnDemand) {
    GameObject& go = GameObject::Create("Pic");
    Image& image = go.AddComponent<Image>();
    EXPECT_EQ(image.color, Vec4(1, 1, 1, 1));
    EXPECT_EQ(image.sprite, nullptr);
    // Adding an Image alone creates no RectTransform; the first call to rectTransform() does, and
    // later calls have to return that same one.
    EXPECT_EQ(go.GetComponent<RectTransform>(), nullptr);
    RectTransform& rt = image.rectTransform();
    EXPECT_EQ(go.GetComponent<RectTransform>(), &rt);
    EXPECT_EQ(&image.rectTransform(), &rt);  // not a second one
    image.SetOpacity(0.25f);
    EXPECT_EQ(image.color.a, 0.25f);
    EXPECT_EQ(image.opacity(), 0.25f);
}

TEST_F(Ui, ImageSharesItsSpriteAndSizesToIt) {
    GameObject& root = MakeCanvas();
    canvas->referencePixelsPerUnit = 100;
    GameObject& go = MakeChild(root, "Pic");
    Image& image = go.AddComponent<Image>();
    auto sprite = std::make_shared<Sprite>(Sprite{"coin", 0, 64, 128, 32, 200});
    image.sprite = sprite;
    // One owner is the local pointer and the other is the image, which shows that the image shares
    // the sprite instead of copying it.
    EXPECT_EQ(sprite.use_count(), 2);
    EXPECT_EQ(image.sprite->name, "coin");

    RectTransform& rt = image.rectTransform();
    // The anchors are stretched first so that the collapse can be seen. With anchors apart,
    // sizeDelta is added to the parent's share, and a native size stored there would come out too
    // big.
    rt.anchorMin = Vec2(0, 0);
    rt.anchorMax = Vec2(1, 1);
    image.SetNativeSize();
    EXPECT_EQ(rt.anchorMax, rt.anchorMin);
    EXPECT_EQ(rt.sizeDelta, Vec2(64, 16));  // 200 pixels per unit against the canvas' 100
    // The anchors collapse onto anchorMin, the canvas's lower-left corner. The pivot is still
    // central, so half of the 64 x 16 box lies left of and below that corner.
    ExpectRect(rt.CanvasRect(), Rect{-32, -8, 64, 16});

    // Without a sprite there is no native size to take, so the call has to leave the current size
    // alone.
    image.sprite.reset();
    rt.sizeDelta = Vec2(5, 5);
    image.SetNativeSize();
    EXPECT_EQ(rt.sizeDelta, Vec2(5, 5));
}

// Child rectangles in a 1280 x 720 canvas.
struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
};

class RectLayout : public Ui, public ::testing::WithParamInterface<RectCase> {};

// Checks each case twice: in canvas space, where the origin is the lower-left corner, and in the
// child's own space, where the origin is its pivot. For TopRight the pivot is (1, 1), so the local
// rectangle starts at (-100, -50).
TEST_P(RectLayout, PlacesTheChildInItsParent) {
    const RectCase& c = GetParam();
    GameObject& root = MakeCanvas();
    ExpectRect(RectTransform::Of(root).CanvasRect(), Rect{0, 0, 1280, 720});
    RectTransform& rt = RectTransform::Of(MakeChild(root, "Child"));
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    ExpectRect(rt.CanvasRect(), c.expected);
    const Rect local = rt.rect();
    EXPECT_NEAR(local.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(local.x, -c.pivot.x * c.expected.width, 1e-3f);
    EXPECT_NEAR(local.y, -c.pivot.y * c.expected.height, 1e-3f);
}

// Size is the anchor span times the parent's size, plus sizeDelta; the pivot decides how that
// extra is shared between the sides. StretchedInset gives 1280 - 20 by 720 - 40, and its central
// pivot splits the loss into a margin of 10 and 20. TopRight starts at 1280 - 10 - 100 = 1170 and
// 720 - 10 - 50 = 660.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        RectCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}},
        RectCase{"CentredOffset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -10}, {100, 100}, {630, 300, 100, 100}},
        RectCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}},
        RectCase{"StretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1260, 680}},
        RectCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {15, 25}, {50, 60}, {15, 25, 50, 60}},
        RectCase{"TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}},
        RectCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {0, 640, 1280, 80}},
        RectCase{"LeftHalfShiftedPivot", {0, 0}, {0.5f, 1}, {0, 0.5f}, {30, 0}, {0, 0}, {30, 0, 640, 720}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ui, NestedRectanglesFollowTheirParents) {
    GameObject& root = MakeCanvas();
    GameObject& panel = MakeChild(root, "Panel");
    RectTransform& p = RectTransform::Of(panel);
    p.anchorMin = p.anchorMax = p.pivot = Vec2(0, 0);
    p.anchoredPosition = Vec2(100, 50);
    p.sizeDelta = Vec2(400, 200);
    RectTransform& c = RectTransform::Of(MakeChild(panel, "Fill"));
    c.anchorMin = Vec2(0.25f, 0);
    c.anchorMax = Vec2(0.75f, 1);
    c.sizeDelta = Vec2(0, -20);
    // The child takes the middle half of a 400 wide panel, so it starts at 100 + 100 and is 200
    // wide. It is 20 shorter than the panel's 200, and the central pivot puts 10 of that below it:
    // 50 + 10 = 60.
    ExpectRect(c.CanvasRect(), Rect{200, 60, 200, 180});
    EXPECT_EQ(c.parentRect(), &p);
    EXPECT_EQ(c.rootCanvas(), canvas);

    c.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    // The anchors already span 200, so only the remaining 100 goes into sizeDelta to reach a width
    // of 300.
    EXPECT_FLOAT_EQ(c.sizeDelta.x, 100);
    EXPECT_FLOAT_EQ(c.CanvasRect().width, 300);
}

TEST_F(Ui, ScreenRectScalesWithTheRootCanvas) {
    Screen::SetResolution(2560, 1440);
    GameObject& root = MakeCanvas();
    canvas->referenceResolution = Vec2(1280, 720);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    EXPECT_EQ(canvas->size(), Vec2(1280, 720));
    RectTransform& rt = RectTransform::Of(MakeChild(root, "Child"));
    ExpectRect(rt.CanvasRect(), Rect{590, 310, 100, 100});
    ExpectRect(rt.ScreenRect(), Rect{1180, 620, 200, 200});
    // The first point is the middle of the screen; the second lies one pixel left of the
    // rectangle's left edge at 1180.
    EXPECT_TRUE(rt.ScreenRect().Contains(Vec2(1280, 720)));
    EXPECT_FALSE(rt.ScreenRect().Contains(Vec2(1179, 720)));
}

struct ScaleCase {
    const char* name;
    int screenWidth, screenHeight;
    float match;
    CanvasScaleMode mode;
    float expected;
};

class CanvasScale : public Ui, public ::testing::WithParamInterface<ScaleCase> {};

// The last check ties the two results together: canvas width times scale has to give back the
// screen's width, whichever mode or match is used.
TEST_P(CanvasScale, FitsTheReferenceResolutionToTheScreen) {
    const ScaleCase& c = GetParam();
    Screen::SetResolution(c.screenWidth, c.screenHeight);
    MakeCanvas();
    canvas->referenceResolution = Vec2(1280, 720);
    canvas->matchWidthOrHeight = c.match;
    canvas->scaleMode = c.mode;
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
    EXPECT_NEAR(canvas->size().x * c.expected, static_cast<float>(c.screenWidth), 1e-2f);
}

// Match 0 takes the width ratio and match 1 the height ratio. TallHalfway has ratios 1 and 2 and
// expects their geometric mean, the square root of 2, not the average 1.5. ConstantPixels stays at
// 1 although the screen is twice the reference size.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScale,
    ::testing::Values(ScaleCase{"Reference", 1280, 720, 0, CanvasScaleMode::ScaleWithScreenSize, 1},
                      ScaleCase{"Double", 2560, 1440, 0.5f, CanvasScaleMode::ScaleWithScreenSize, 2},
                      ScaleCase{"TallByWidth", 1280, 1440, 0, CanvasScaleMode::ScaleWithScreenSize, 1},
                      ScaleCase{"TallByHeight", 1280, 1440, 1, CanvasScaleMode::ScaleWithScreenSize, 2},
                      ScaleCase{"TallHalfway", 1280, 1440, 0.5f, CanvasScaleMode::ScaleWithScreenSize,
                                std::sqrt(2.0f)},
                      ScaleCase{"PhonePortraitByWidth", 640, 1136, 0, CanvasScaleMode::ScaleWithScreenSize, 0.5f},
                      ScaleCase{"ConstantPixels", 2560, 1440, 0, CanvasScaleMode::ConstantPixelSize, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
