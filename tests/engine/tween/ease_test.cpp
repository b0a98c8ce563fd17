/*
 * Checks the easing curves through Evaluate alone, as plain functions of t, with no engine or
 * frames running. One test pins known values; the others sweep the enum or the in/out/inOut
 * families for rules that tie curves together: end points, clamping, mirror symmetry and range. A
 * curve can therefore fail several tests at once, and the table of values shows best which number
 * is off.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Walks the enum by integer value, so it relies on Linear being first, InOutBounce last and the
// values between having no gaps. An ease added after InOutBounce would be skipped silently.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e)
        all.push_back(static_cast<Ease>(e));
    return all;
}

struct Family {
    Ease in, out, inOut;
};
// Kept by hand, unlike AllEases: a new family is checked for symmetry once it has a row here.
// Linear has no in and out forms and is left out.
const std::vector<Family> kFamilies = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Eases, ValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::Linear, 0.2f, 0.2f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 0.96875f},  // 1 - 2^-5
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},       // 1 - sqrt(1 - 0.36)
        {Ease::OutCirc, 0.4f, 0.8f},
        {Ease::OutBounce, 1.0f, 1.0f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},  // the first bounce touches the ground
        {Ease::InBack, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
}

TEST(Eases, EveryEaseRunsFromZeroToOneAndClampsItsInput) {
    for (Ease e : AllEases()) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-5f) << EaseName(e);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-5f) << EaseName(e);
        // Exact equality holds because a clamped t takes the very same path as the end point
        // itself.
        EXPECT_EQ(Evaluate(e, -3), Evaluate(e, 0)) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 7), Evaluate(e, 1)) << EaseName(e);
    }
}

TEST(Eases, OutMirrorsInAndInOutIsPointSymmetric) {
    // Samples sit near 0.05, 0.15 and so on to 0.95, so none lands on the seam at 0.5.
    for (const Family& f : kFamilies)
        for (float t = 0.05f; t < 1; t += 0.1f) {
            // With Quad at 0.05: out gives 1 - 0.95² = 0.0975, and in at 0.95 gives 0.9025, which
            // mirrors to the same 0.0975.
            EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-4f) << EaseName(f.out) << " at " << t;
            EXPECT_NEAR(Evaluate(f.inOut, t), 1 - Evaluate(f.inOut, 1 - t), 1e-4f) << EaseName(f.inOut) << " at " << t;
            // The first half of InOut is In at double speed, squeezed into half the height
            // (Back and Elastic use a wider overshoot and period for InOut).
            const bool ownShape = f.in == Ease::InBack || f.in == Ease::InElastic;
            if (t < 0.5f && !ownShape) {
                // InOutQuad at 0.25 is InQuad at 0.5, which is 0.25, halved to 0.125.
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2 * t) / 2, 1e-4f) << EaseName(f.inOut) << " at " << t;
            }
        }
}

TEST(Eases, OnlyBackAndElasticLeaveTheUnitRange) {
    for (Ease e : AllEases()) {
        // Starting from 0 and 1 means a curve that stays inside the unit range leaves both
        // untouched.
        float low = 0, high = 1;
        for (int i = 0; i <= 200; ++i) {
            const float v = Evaluate(e, i / 200.0f);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        const bool overshoots = e == Ease::InBack || e == Ease::OutBack || e == Ease::InOutBack ||
                                e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic;
        // Comparing with overshoots tests both ways: Back and Elastic must leave the range, the
        // rest must not. The 1e-3 margin absorbs rounding.
        EXPECT_EQ(low < -1e-3f || high > 1 + 1e-3f, overshoots) << EaseName(e) << " spans " << low << ".." << high;
    }
}

} // namespace
