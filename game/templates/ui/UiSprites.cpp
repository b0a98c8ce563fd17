/*
 * Paints the UI's pictures in code and packs them into one texture. The painters fill a small
 * Canvas, mostly by layering distance fields from back to front, and return it with its slicing
 * border. The first Get or Atlas call runs the whole Painters table, copies the pixels into a 1024
 * by 1024 atlas and records a Sprite for each place there; later calls reuse that result. Names
 * reads the same table without painting. A new picture therefore needs both a painter and an entry
 * in the table.
 */
#include "game/templates/ui/UiSprites.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace UiSprites {

namespace {

// Signed distances in pixels (negative inside), y growing downward as the texture's rows do.
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // The half size includes the rounding, so the radius must not exceed its smaller side. For
    // half (56, 54) and radius 40, a point 56 right of the centre gives q (40, -14), length 40,
    // and 40 - 40 = 0: on the edge. The min term counts only where both parts of q are negative.
    const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    const Vec2 d = (p - centre) / radii;
    // Zero on the outline but only an estimate away from it, exact along the short axis and too
    // small along the long one. With radii (30, 10), a point 10 px beyond the long end gives 3.3,
    // so a blur spreads wider there.
    return (glm::length(d) - 1) * std::min(radii.x, radii.y);
}
// A five-pointed star, point up, outer radius r, inner radius r·k.
float Star5(Vec2 p, Vec2 centre, float r, float k) {
    Vec2 q = p - centre;
    q.y = -q.y;  // point up on screen
    float angle = std::atan2(q.x, q.y);
    const float sector = 6.2831853f / 5;
    // Folds the angle, measured from the upward point, into half a sector either side of the
    // nearest point. The ten whole sectors in 10.5 keep fmod's input positive, as atan2 can return
    // down to -pi. The abs below then mirrors the two sides, so one edge stands for all ten.
    angle = std::fmod(angle + sector * 10.5f, sector) - sector * 0.5f;
    const float len = glm::length(q);
    const Vec2 local(std::abs(std::sin(angle)) * len, std::cos(angle) * len);
    // Edge from the outer point (0, r) to the inner corner at half a sector.
    const Vec2 a(0, r), b(std::sin(sector * 0.5f) * r * k, std::cos(sector * 0.5f) * r * k);
    const Vec2 pa = local - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    const float d = glm::length(pa - ba * h);
    const float side = ba.x * pa.y - ba.y * pa.x;  // > 0 outside the edge
    return side > 0 ? d : -d;
}
// A triangle pointing right, with rounded corners.
float PlayTriangle(Vec2 p, Vec2 centre, float size, float radius) {
    const Vec2 a = centre + Vec2(-size * 0.45f, -size * 0.55f), b = centre + Vec2(size * 0.6f, 0),
               c = centre + Vec2(-size * 0.45f, size * 0.55f);
    // Signed distance to the line through two corners. The normal points outward only because a,
    // b, c run clockwise on screen; the other order would turn the triangle inside out. The
    // largest of the three is negative only inside all the edges.
    const auto edge = [&](Vec2 from, Vec2 to) {
        const Vec2 e = to - from, w = p - from;
        const Vec2 n = glm::normalize(Vec2(e.y, -e.x));
        return glm::dot(w, n);
    };
    // Pulled in by the radius, then grown back round: the corners come out rounded.
    const float d = std::max({edge(a, b), edge(b, c), edge(c, a)});
    return d + radius * 0.5f;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    // The clamp keeps the nearest point on the segment, which makes the ends round. The two ends
    // must differ, or this divides zero by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Turns a distance into pixel coverage over a ramp one pixel wide: -0.5 or less gives 1, the
// outline itself 0.5, and 0.5 or more gives 0.
float Cover(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// One sprite being painted: straight-alpha RGBA, layered with "over".
struct Canvas {
    int w, h;
    // Rows run from the top, w pixels each. Unpainted pixels are white with alpha 0, so texture
    // filtering at a sprite's edge mixes in white rather than black.
    std::vector<Vec4> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), Vec4(1, 1, 1, 0)) {}

    // Paints colour where the distance field is inside, feathered by its own antialiasing
    // or by `blur` pixels when given.
    // A template rather than a std::function: the whole atlas is painted at
    // start-up, a call per pixel per layer, and an inlined field costs a fraction.
    template <class Field> void Fill(const Field& field, Vec4 colour, float blur = 0) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Fields are sampled at pixel centres, hence the half.
                const float d = field(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
                // A blur ramp is centred on the outline: with blur 10 the colour is full 5 px
                // inside, half on the outline and gone 5 px outside.
                const float k = blur > 0 ? std::clamp(0.5f - d / blur, 0.0f, 1.0f) : Cover(d);
                if (k <= 0) continue;
                Over(px[static_cast<std::size_t>(y * w + x)], Vec4(colour.r, colour.g, colour.b, colour.a * k));
            }
    }
    static void Over(Vec4& dst, Vec4 src) {
        const float a = src.a + dst.a * (1 - src.a);
        // Two fully transparent layers would divide by zero below.
        if (a <= 0) return;
        const Vec3 rgb = (Vec3(src) * src.a + Vec3(dst) * dst.a * (1 - src.a)) / a;
        dst = Vec4(rgb, a);
    }
};

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kShadow{0.05f, 0.05f, 0.15f, 0.28f};
const Vec4 kRim{0.80f, 0.84f, 0.93f, 1};
const Vec4 kLip{0.72f, 0.74f, 0.80f, 1};
const Vec4 kRed{0.93f, 0.26f, 0.30f, 1};
const Vec4 kRedDark{0.72f, 0.14f, 0.22f, 1};
const Vec4 kGold{1.0f, 0.80f, 0.20f, 1};
const Vec4 kGoldDark{0.90f, 0.55f, 0.08f, 1};
const Vec4 kFoot{0.36f, 0.27f, 0.62f, 1};

// A painter's result. A zero border is for pictures drawn whole; the others are cut so that their
// corners keep their shape when stretched.
struct Made {
    Canvas canvas;
    Vec4 border;  // left, bottom, right, top
};

Made PanelSprite() {
    Canvas c(128, 128);
    const Vec2 mid(64, 62), half(56, 54);
    c.Fill([&](Vec2 p) { return RoundBox(p, mid + Vec2(0, 5), half, 40); }, kShadow, 10);
    c.Fill([&](Vec2 p) { return RoundBox(p, mid, half, 40); }, kRim);
    // Inset by 6 with the radius also 6 smaller, so rim and fill share their corner centres and
    // the rim is equally wide all round.
    c.Fill([&](Vec2 p) { return RoundBox(p, mid, half - Vec2(6), 34); }, kWhite);
    // The border must reach past the rounding. The left corner ends at 64 - 56 + 40 = 48, within
    // 52; the bottom one starts at 62 + 54 - 40 = 76, exactly 52 from the lower edge.
    return {c, Vec4(52, 52, 52, 48)};
}

Made ButtonSprite() {
    Canvas c(128, 128);
    const Vec2 mid(64, 60), half(56, 52);
    c.Fill([&](Vec2 p) { return RoundBox(p, mid + Vec2(0, 6), half, 36); }, kShadow, 8);
    c.Fill([&](Vec2 p) { return RoundBox(p, mid + Vec2(0, 4), half, 36); }, kLip);
    // The face ends at y 58 + 48 = 106 and the lip below it at 64 + 52 = 116, so 10 px of lip show
    // under the button and make it look raised.
    c.Fill([&](Vec2 p) { return RoundBox(p, mid - Vec2(0, 2), half - Vec2(0, 4), 34); }, kWhite);
    // A soft shine along the top.
    c.Fill([&](Vec2 p) { return RoundBox(p, mid - Vec2(0, 34), Vec2(40, 6), 6); }, Vec4(1, 1, 1, 0.35f), 6);
    return {c, Vec4(46, 50, 46, 46)};
}

Made PillSprite() {
    Canvas c(128, 72);
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(64, 38), Vec2(60, 30), 30); }, kShadow, 6);
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(64, 35), Vec2(60, 30), 30); }, kWhite);
    // Top and bottom borders take 35 + 36 of the 72 rows, leaving one row to stretch; the ends are
    // half circles because the radius equals the half height.
    return {c, Vec4(36, 36, 36, 35)};
}

Made RoundButtonSprite() {
    Canvas c(128, 128);
    c.Fill([&](Vec2 p) { return Circle(p, Vec2(64, 68), 56); }, kShadow, 8);
    c.Fill([&](Vec2 p) { return Circle(p, Vec2(64, 66), 56); }, kLip);
    c.Fill([&](Vec2 p) { return Circle(p, Vec2(64, 60), 55); }, kWhite);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(64, 30), Vec2(30, 10)); }, Vec4(1, 1, 1, 0.35f), 8);
    return {c, Vec4(0)};
}

Made DiscSprite() {
    Canvas c(128, 128);
    c.Fill([&](Vec2 p) { return Circle(p, Vec2(64), 60); }, kWhite);
    return {c, Vec4(0)};
}

Made GlowSprite() {
    Canvas c(128, 128);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - Vec2(64)) / 64;
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            // Written straight into the empty canvas, with no layer beneath to mix with. Squaring
            // makes the glow fall off quickly: halfway out its alpha is 0.25, and it reaches 0 at
            // radius 64.
            c.px[static_cast<std::size_t>(y * c.w + x)] = Vec4(1, 1, 1, a * a);
        }
    return {c, Vec4(0)};
}

// Layer order matters: the lid hides the top of the box, the ribbon crosses both, and the knot is
// painted over the inner ends of the bow's loops.
Made PresentSprite() {
    Canvas c(128, 128);
    const Vec2 box(64, 80);
    c.Fill([&](Vec2 p) { return RoundBox(p, box + Vec2(0, 4), Vec2(46, 38), 10); }, kShadow, 6);
    c.Fill([&](Vec2 p) { return RoundBox(p, box, Vec2(46, 38), 10); }, kRedDark);
    c.Fill([&](Vec2 p) { return RoundBox(p, box - Vec2(0, 3), Vec2(43, 34), 8); }, kRed);
    // The lid.
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(64, 46), Vec2(52, 12), 8); }, kRedDark);
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(64, 44), Vec2(50, 10), 7); }, kRed);
    // Ribbon and bow.
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(64, 78), Vec2(9, 42), 3); }, kGold);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(46, 24), Vec2(18, 12)); }, kGoldDark);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(82, 24), Vec2(18, 12)); }, kGoldDark);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(47, 24), Vec2(13, 8)); }, kGold);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(81, 24), Vec2(13, 8)); }, kGold);
    c.Fill([&](Vec2 p) { return Circle(p, Vec2(64, 28), 9); }, kGoldDark);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(40, 66), Vec2(5, 12)); }, Vec4(1, 1, 1, 0.35f));
    return {c, Vec4(0)};
}

Made StepsSprite() {
    Canvas c(128, 128);
    // Two little feet, one ahead of the other: a sole and four toes each.
    const auto foot = [&](Vec2 at, float tilt) {
        const float s = std::sin(tilt), co = std::cos(tilt);
        // Rotates an offset around the foot's centre and then moves it into place. With y down a
        // positive tilt leans the toes right. Only the centres turn; the sole's ellipse keeps its
        // upright axes.
        const auto turn = [&](Vec2 v) { return at + Vec2(v.x * co - v.y * s, v.x * s + v.y * co); };
        c.Fill([&](Vec2 p) { return Ellipse(p, turn(Vec2(0, 8)), Vec2(14, 22)); }, kFoot);
        const Vec2 toes[4] = {{-11, -22}, {-3, -27}, {6, -26}, {13, -20}};
        const float sizes[4] = {5.5f, 5, 4.5f, 4};
        for (int i = 0; i < 4; ++i) c.Fill([&](Vec2 p) { return Circle(p, turn(toes[i]), sizes[i]); }, kFoot);
    };
    foot(Vec2(42, 78), -0.15f);
    foot(Vec2(86, 50), 0.15f);
    return {c, Vec4(0)};
}

Made StarSprite() {
    Canvas c(128, 128);
    // Subtracting from a distance grows the shape, and the grown star has rounded points: here
    // they reach 58 + 4 = 62 px from the centre.
    c.Fill([&](Vec2 p) { return Star5(p, Vec2(64, 70), 58, 0.5f) - 4; }, kShadow, 6);
    c.Fill([&](Vec2 p) { return Star5(p, Vec2(64, 66), 58, 0.5f) - 4; }, kGoldDark);
    c.Fill([&](Vec2 p) { return Star5(p, Vec2(64, 66), 48, 0.5f) - 3; }, kGold);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(54, 50), Vec2(7, 11)); }, Vec4(1, 1, 1, 0.45f), 4);
    return {c, Vec4(0)};
}

Made PauseSprite() {
    Canvas c(128, 128);
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(42, 64), Vec2(15, 48), 10); }, kWhite);
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(86, 64), Vec2(15, 48), 10); }, kWhite);
    return {c, Vec4(0)};
}

Made PlaySprite() {
    Canvas c(128, 128);
    c.Fill([&](Vec2 p) { return PlayTriangle(p, Vec2(60, 64), 100, 16); }, kWhite);
    return {c, Vec4(0)};
}

Made CoinSprite() {
    Canvas c(128, 128);
    c.Fill([&](Vec2 p) { return Circle(p, Vec2(64, 68), 56); }, kShadow, 6);
    c.Fill([&](Vec2 p) { return Circle(p, Vec2(64, 64), 56); }, kGoldDark);
    // Smaller and 3 px higher than the dark disc, so the rim is 5 px at the top and 11 at the
    // bottom, like a coin seen with some thickness.
    c.Fill([&](Vec2 p) { return Circle(p, Vec2(64, 61), 48); }, kGold);
    c.Fill([&](Vec2 p) { return Star5(p, Vec2(64, 64), 28, 0.5f) - 2; }, kGoldDark);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(44, 36), Vec2(8, 14)); }, Vec4(1, 1, 1, 0.4f), 6);
    return {c, Vec4(0)};
}

Made LockSprite() {
    Canvas c(128, 128);
    const Vec4 steel{0.80f, 0.83f, 0.90f, 1}, steelDark{0.38f, 0.40f, 0.50f, 1}, ink{0.25f, 0.16f, 0.10f, 1};
    // The shackle: a ring of a stadium whose lower half the body covers.
    const auto shackle = [](Vec2 p) { return std::abs(RoundBox(p, Vec2(64, 50), Vec2(28, 34), 28)) - 9; };
    c.Fill(shackle, steelDark);
    // The absolute value minus 9 makes an 18 px band along the stadium's outline; adding 4 narrows
    // it to 10, which leaves 4 px of dark steel on either side.
    c.Fill([&](Vec2 p) { return shackle(p) + 4; }, steel);
    const Vec2 body(64, 86), half(48, 32);
    c.Fill([&](Vec2 p) { return RoundBox(p, body + Vec2(0, 5), half, 14); }, kShadow, 6);
    c.Fill([&](Vec2 p) { return RoundBox(p, body, half, 14); }, kGoldDark);
    c.Fill([&](Vec2 p) { return RoundBox(p, body - Vec2(0, 3), half - Vec2(6), 10); }, kGold);
    // The keyhole.
    c.Fill([&](Vec2 p) { return std::min(Circle(p, Vec2(64, 80), 9), Capsule(p, Vec2(64, 82), Vec2(64, 98), 4)); }, ink);
    c.Fill([&](Vec2 p) { return Ellipse(p, Vec2(34, 72), Vec2(5, 10)); }, Vec4(1, 1, 1, 0.4f), 4);
    return {c, Vec4(0)};
}

// A hand pointing up with its index finger; pressing, the finger is shorter
// and rings spread from its tip.
Made HandSprite(bool pressing) {
    Canvas c(128, 160);
    const Vec4 skin{1.0f, 0.84f, 0.68f, 1}, line{0.78f, 0.52f, 0.38f, 1};
    const float tip = pressing ? 40 : 24;
    // The smallest distance joins palm, index finger, three folded fingers and thumb into one
    // shape, so no inner outlines appear. Growing it by 4 and painting the skin ungrown on top
    // leaves a 4 px line around the whole hand.
    const auto hand = [&](Vec2 p, float grow) {
        float d = RoundBox(p, Vec2(70, 112), Vec2(30, 30), 18);
        d = std::min(d, Capsule(p, Vec2(56, tip), Vec2(56, 100), 12));
        for (int i = 0; i < 3; ++i)
            d = std::min(d, Capsule(p, Vec2(70 + i * 14.0f, 84), Vec2(70 + i * 14.0f, 98), 8));
        d = std::min(d, Capsule(p, Vec2(40, 110), Vec2(26, 90), 10));
        return d - grow;
    };
    // Rings go first so that the finger covers them; each is a 5 px band around a point just above
    // the finger's end.
    if (pressing)
        for (float r : {14.0f, 24.0f})
            c.Fill([&](Vec2 p) { return std::abs(Circle(p, Vec2(56, tip - 4), r)) - 2.5f; }, Vec4(1, 1, 1, 0.8f));
    c.Fill([&](Vec2 p) { return hand(p - Vec2(0, 4), 4); }, kShadow, 6);
    c.Fill([&](Vec2 p) { return hand(p, 4); }, line);
    c.Fill([&](Vec2 p) { return hand(p, 0); }, skin);
    return {c, Vec4(0)};
}
// The Painters table holds functions without parameters, so each variant needs a wrapper of its
// own.
Made OpenHandSprite() { return HandSprite(false); }
Made PressingHandSprite() { return HandSprite(true); }

Made BubbleSprite() {
    Canvas c(256, 160);
    const auto shape = [](Vec2 p, Vec2 shift) {
        const float body = RoundBox(p, Vec2(128, 66) + shift, Vec2(118, 58), 44);
        // The tail: a narrowing wedge under the middle.
        const Vec2 q = p - (Vec2(128, 124) + shift);
        // Inside only where all three terms are negative: q.y between 0 and 30, and a half width
        // shrinking from 18 at the body's lower edge to 0 at the tip, at y 154. The min below
        // joins it to the body.
        const float wedge = std::max({q.y - 30, -q.y, std::abs(q.x) - (30 - q.y) * 0.6f});
        return std::min(body, wedge);
    };
    c.Fill([&](Vec2 p) { return shape(p, Vec2(0, 5)); }, kShadow, 8);
    c.Fill([&](Vec2 p) { return shape(p, Vec2(0)); }, kRim);
    c.Fill([&](Vec2 p) { return shape(p, Vec2(0)) + 5; }, kWhite);
    return {c, Vec4(0)};
}

// The gate's shapes: a soft shadow below a white fill, so any tint reads as that colour.
Made ShapeSprite(const std::function<float(Vec2)>& shape) {
    Canvas c(128, 128);
    // Subtracting from the sample point moves the shape the other way, so the shadow lies 4 px
    // lower.
    c.Fill([&](Vec2 p) { return shape(p - Vec2(0, 4)); }, kShadow, 6);
    c.Fill(shape, kWhite);
    return {c, Vec4(0)};
}
Made ShapeCircleSprite() { return ShapeSprite([](Vec2 p) { return Circle(p, Vec2(64, 62), 52); }); }
Made ShapeSquareSprite() { return ShapeSprite([](Vec2 p) { return RoundBox(p, Vec2(64, 62), Vec2(48), 8); }); }
Made ShapeStarSprite() { return ShapeSprite([](Vec2 p) { return Star5(p, Vec2(64, 66), 60, 0.45f) - 2; }); }
Made ShapeTriangleSprite() {
    return ShapeSprite([](Vec2 p) {
        // Point up, rounded a little at the corners.
        const Vec2 a(64, 10), b(118, 108), c(10, 108);
        const auto edge = [&](Vec2 from, Vec2 to) {
            const Vec2 e = to - from;
            // The outward normal of a clockwise edge (y down): negative inside.
            return glm::dot(p - from, glm::normalize(Vec2(e.y, -e.x)));
        };
        return std::max({edge(a, b), edge(b, c), edge(c, a)}) + 3;
    });
}

Made ToggleSprite(bool on) {
    Canvas c(128, 72);
    const Vec4 track = on ? Vec4(0.30f, 0.80f, 0.38f, 1) : Vec4(0.72f, 0.74f, 0.80f, 1);
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(64, 38), Vec2(60, 30), 30); }, kShadow, 6);
    c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(64, 35), Vec2(60, 30), 30); }, track);
    // The knob sits on the centre of the track's rounded end, 64 + 60 - 30 = 94 or 64 - 60 + 30 =
    // 34, which leaves 6 px of track around its radius of 24.
    const Vec2 knob(on ? 94.0f : 34.0f, 35);
    c.Fill([&](Vec2 p) { return Circle(p, knob + Vec2(0, 3), 24); }, kShadow, 4);
    c.Fill([&](Vec2 p) { return Circle(p, knob, 24); }, kWhite);
    return {c, Vec4(0)};
}
Made ToggleOnSprite() { return ToggleSprite(true); }
Made ToggleOffSprite() { return ToggleSprite(false); }

struct Library {
    std::shared_ptr<engine::Texture> atlas;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
};

// The one list of pictures, used for both the atlas and Names. Its order decides where each lands
// in the atlas. Names must be unique: a repeated one would still take up space, but the map keeps
// the first sprite.
const std::vector<std::pair<const char*, Made (*)()>>& Painters() {
    static const std::vector<std::pair<const char*, Made (*)()>> painters{
        {Panel, PanelSprite},       {Button, ButtonSprite}, {Pill, PillSprite},   {RoundButton, RoundButtonSprite},
        {Disc, DiscSprite},         {Glow, GlowSprite},     {Present, PresentSprite}, {Steps, StepsSprite},
        {Star, StarSprite},         {Pause, PauseSprite},   {Play, PlaySprite},   {Coin, CoinSprite},
        {Lock, LockSprite},
        {Bubble, BubbleSprite},     {Hand, OpenHandSprite}, {HandPress, PressingHandSprite},
        {ShapeCircle, ShapeCircleSprite}, {ShapeSquare, ShapeSquareSprite}, {ShapeStar, ShapeStarSprite},
        {ShapeTriangle, ShapeTriangleSprite}, {ToggleOn, ToggleOnSprite}, {ToggleOff, ToggleOffSprite},
    };
    return painters;
}

// Built once, on the first call, which pays for painting every sprite; the static then keeps atlas
// and sprites until the program ends.
Library& TheLibrary() {
    static Library library = [] {
        Library lib;
        constexpr int kWidth = 1024, kHeight = 1024, kGap = 8;  // the gap keeps mipmaps from bleeding between sprites
        lib.atlas = std::make_shared<engine::Texture>(kWidth, kHeight);
        std::vector<std::uint8_t>& out = lib.atlas->mutablePixels();
        // Shelves, left to right then down.
        int x = kGap, y = kGap, shelf = 0;
        for (const auto& [name, paint] : Painters()) {
            const Made made = paint();
            const int w = made.canvas.w, h = made.canvas.h;
            // Starts a new shelf below the tallest sprite of the current one. Seven sprites of 128
            // fit: the eighth would start at 8 + 7 * 136 = 960 and end past 1024.
            if (x + w + kGap > kWidth) x = kGap, y += shelf + kGap, shelf = 0;
            if (y + h + kGap > kHeight) {
                engine::Log::Error(std::string("UiSprites: the atlas is full; no sprite ") + name);
                // The sprite is left out of the map, so Get will return null for it; later,
                // smaller ones are still tried.
                continue;
            }
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    const Vec4 p = made.canvas.px[static_cast<std::size_t>(j * w + i)];
                    // Four bytes per pixel, rows from the top: the first sprite's corner at (8, 8)
                    // starts at byte (8 * 1024 + 8) * 4 = 32800.
                    const std::size_t at = (static_cast<std::size_t>(y + j) * kWidth + static_cast<std::size_t>(x + i)) * 4;
                    for (int k = 0; k < 4; ++k)
                        out[at + static_cast<std::size_t>(k)] =
                            static_cast<std::uint8_t>(std::lround(std::clamp(p[k], 0.0f, 1.0f) * 255));
                }
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = name;
            // The rectangle is in atlas pixels and leaves out the gap.
            sprite->x = static_cast<float>(x);
            sprite->y = static_cast<float>(y);
            sprite->width = static_cast<float>(w);
            sprite->height = static_cast<float>(h);
            sprite->border = made.border;
            sprite->texture = lib.atlas;
            lib.sprites.emplace(name, sprite);
            x += w + kGap;
            shelf = std::max(shelf, h);
        }
        lib.atlas->Touch();
        return lib;
    }();
    return library;
}

} // namespace

// Callers asking for the same name share one Sprite object, so a change made through one pointer
// is seen by all. Check for null: an unknown name is logged, not replaced by another picture.
std::shared_ptr<engine::Sprite> Get(const std::string& name) {
    Library& lib = TheLibrary();
    auto found = lib.sprites.find(name);
    if (found != lib.sprites.end()) return found->second;
    engine::Log::Error("UiSprites: no sprite \"" + name + "\"");
    return nullptr;
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        // Lists what the table names, including a picture the atlas had no room for.
        for (const auto& [name, paint] : Painters()) out.emplace_back(name);
        return out;
    }();
    return names;
}

// Paints the whole library if no Get call has done so yet.
std::shared_ptr<engine::Texture> Atlas() { return TheLibrary().atlas; }

} // namespace UiSprites
