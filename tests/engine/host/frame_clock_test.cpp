/*
 * Checks how long a frame FrameClock reports in its fixed and real-time forms. Both fall back on
 * the application's target rate, or on the default step when none is set; only the real-time form
 * looks at the time passed to Next.
 */
#include "engine/core/Application.h"
#include "engine/host/FrameClock.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using FrameClockTest = EngineTest;

TEST_F(FrameClockTest, FixedClockIgnoresRealTimeAndFollowsTheTargetRateUntilGivenAStep) {
    FrameClock clock = FrameClock::Fixed();
    EXPECT_FLOAT_EQ(clock.Next(100.0), FrameClock::kDefaultStep);
    EXPECT_FLOAT_EQ(clock.Next(500.0), FrameClock::kDefaultStep) << "a long gap is still one step";
    Application::SetTargetFrameRate(30);
    EXPECT_FLOAT_EQ(clock.Next(), 1.0f / 30);
    clock.SetStep(0.5f);
    EXPECT_FLOAT_EQ(clock.Next(), 0.5f) << "a fixed step longer than a real-time clock allows";
    // Zero withdraws the given step, so the target rate of 30 applies again.
    clock.SetStep(0);
    EXPECT_FLOAT_EQ(clock.Next(), 1.0f / 30);
    EXPECT_FALSE(clock.lastFrameTime());
}

TEST_F(FrameClockTest, RealTimeClockMeasuresFromThePreviousFrameAndForgetsItOnReset) {
    FrameClock clock = FrameClock::RealTime(0.25f);
    EXPECT_FALSE(clock.lastFrameTime());
    EXPECT_FLOAT_EQ(clock.Next(10.0), FrameClock::kDefaultStep) << "the first frame";
    EXPECT_EQ(clock.lastFrameTime(), 10.0);
    EXPECT_FLOAT_EQ(clock.Next(10.2), 0.2f);
    // The gap is 11.0 - 10.2 = 0.8 seconds, cut to the limit of 0.25.
    EXPECT_FLOAT_EQ(clock.Next(11.0), 0.25f) << "clamped to the clock's own limit";
    clock.Reset();
    EXPECT_FALSE(clock.lastFrameTime());
    Application::SetTargetFrameRate(20);
    // Without the Reset the gap since 11.0 would give the 0.25 limit instead of 1/20.
    EXPECT_FLOAT_EQ(clock.Next(50.0), 0.05f) << "time away counts as one frame";
}

} // namespace
