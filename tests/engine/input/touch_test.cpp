/*
 * Checks the touch list a game reads each frame: phases, deltas, tap counts, the mouse standing in
 * for a finger, and the screen settings that tap distance depends on. Events are injected through
 * InputSystem and become visible with the next Frame(). A finger shows one phase per frame, so a
 * begin, its moves and its end arriving together play out over several frames. Moves between two
 * frames merge into one, and a finished touch is listed for one last frame before it disappears.
 */
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class Touches : public EngineTest {
protected:
    InputSystem& in() { return engine.input(); }
    // Checks the count on the way, so a stray second touch fails the test instead of being
    // overlooked.
    const Touch& Only() {
        EXPECT_EQ(Input::touchCount(), 1);
        return Input::touches().front();
    }
};

TEST_F(Touches, BeganMovedStationaryEndedWithDeltas) {
    // Finger 7 sits at index 0, so a mix-up between finger id and list index would be noticed.
    in().InjectTouch(7, TouchPhase::Began, Vec2(100, 100));
    Frame();
    {
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 7);
        EXPECT_EQ(t.phase, TouchPhase::Began);
        EXPECT_EQ(t.position, Vec2(100, 100));
        EXPECT_EQ(t.deltaPosition, Vec2(0, 0));
        // A new touch has no earlier change to measure from, so both deltas start at zero.
        EXPECT_EQ(t.deltaTime, 0.0f);
        EXPECT_EQ(t.tapCount, 1);
    }
    in().InjectTouch(7, TouchPhase::Moved, Vec2(130, 90));
    Frame();
    {
        const Touch& t = Only();
        EXPECT_EQ(t.phase, TouchPhase::Moved);
        EXPECT_EQ(t.position, Vec2(130, 90));
        // Measured from the last shown position: 130 - 100 = 30 and 90 - 100 = -10.
        EXPECT_EQ(t.deltaPosition, Vec2(30, -10));
        EXPECT_NEAR(t.deltaTime, kStep, 1e-6);
    }
    // No event was injected, so the finger stays listed as Stationary instead of dropping out.
    Frame();
    {
        const Touch& t = Only();
        EXPECT_EQ(t.phase, TouchPhase::Stationary);
        EXPECT_EQ(t.deltaPosition, Vec2(0, 0));
        EXPECT_EQ(t.position, Vec2(130, 90));
    }
    in().InjectTouch(7, TouchPhase::Ended, Vec2(150, 90));
    Frame();
    {
        const Touch& t = Only();
        EXPECT_EQ(t.phase, TouchPhase::Ended);
        // The end event carries its own position, and the last stretch of 150 - 130 = 20 is
        // reported with the Ended phase.
        EXPECT_EQ(t.deltaPosition, Vec2(20, 0));
        EXPECT_NEAR(t.deltaTime, 2 * kStep, 1e-6);  // last change was two frames ago
    }
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, BeganAndEndedInOneGapShowBothPhasesInTurn) {
    in().InjectTouch(0, TouchPhase::Began, Vec2(10, 20));
    in().InjectTouch(0, TouchPhase::Ended, Vec2(10, 20));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// Four events in one gap take three frames. The begin stands alone, the two moves merge into a
// single step from (0, 0) to (80, 30) with (40, 0) never shown, and the end follows with no
// movement left.
TEST_F(Touches, MovesAfterABeginWaitAndCoalesce) {
    in().InjectTouch(1, TouchPhase::Began, Vec2(0, 0));
    in().InjectTouch(1, TouchPhase::Moved, Vec2(40, 0));
    in().InjectTouch(1, TouchPhase::Moved, Vec2(80, 30));
    in().InjectTouch(1, TouchPhase::Ended, Vec2(80, 30));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    EXPECT_EQ(Only().position, Vec2(0, 0));  // where the finger came down, for swipe starts
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
    EXPECT_EQ(Only().deltaPosition, Vec2(80, 30));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    EXPECT_EQ(Only().deltaPosition, Vec2(0, 0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, MoveBackToTheSamePlaceIsStationary) {
    in().InjectTouch(2, TouchPhase::Began, Vec2(5, 5));
    Frame();
    in().InjectTouch(2, TouchPhase::Moved, Vec2(9, 9));
    in().InjectTouch(2, TouchPhase::Moved, Vec2(5, 5));
    Frame();
    // Only the net movement between frames counts: going to (9, 9) and back to (5, 5) leaves a
    // zero delta.
    EXPECT_EQ(Only().phase, TouchPhase::Stationary);
}

// Fingers are listed in the order they came down, and one finger's end does not delay another's
// move.
TEST_F(Touches, FingersKeepTheirOrderAndEndIndependently) {
    in().InjectTouch(4, TouchPhase::Began, Vec2(1, 1));
    in().InjectTouch(9, TouchPhase::Began, Vec2(2, 2));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 9);
    in().InjectTouch(4, TouchPhase::Ended, Vec2(1, 1));
    in().InjectTouch(9, TouchPhase::Moved, Vec2(3, 2));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 4 gone, finger 9 moves from index 1 to 0, so a touch must be followed by its
    // fingerId and not by its index.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 9);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(Touches, CanceledTouchLeavesLikeAnEndedOne) {
    in().InjectTouch(3, TouchPhase::Began, Vec2(1, 1));
    Frame();
    in().InjectTouch(3, TouchPhase::Canceled, Vec2(1, 1));
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

// A move or an end never creates a touch; it only logs a warning that names the finger.
TEST_F(Touches, EventsForAFingerThatIsNotDownAreIgnoredWithAWarning) {
    in().InjectTouch(5, TouchPhase::Moved, Vec2(1, 1));
    in().InjectTouch(6, TouchPhase::Ended, Vec2(1, 1));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(log.Count("touch 5 is not down"), 1);
    EXPECT_EQ(log.Count("touch 6 is not down"), 1);
}

TEST_F(Touches, GetTouchOutOfRangeLogsAndGivesAnEmptyTouch) {
    Frame();
    const Touch t = Input::GetTouch(0);
    // Zero marks the empty result, since a real touch counts from 1.
    EXPECT_EQ(t.tapCount, 0);
    EXPECT_EQ(log.Count("out of range"), 1);
}

// Two taps: the second one's tapCount after a pause and a distance from the first.
struct TapCase {
    const char* name;
    // Pixels per inch, which decides how far apart in pixels two taps may be.
    float dpi;
    // Added to the two frames that the first tap itself takes to play out.
    int framesBetween;
    Vec2 secondAt;
    int expectedTapCount;
};

class TapCount : public Touches, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapCount, CountsQuickTapsAtTheSamePlace) {
    const TapCase& c = GetParam();
    Screen::SetDpi(c.dpi);
    const Vec2 first(200, 200);
    in().InjectTouch(0, TouchPhase::Began, first);
    in().InjectTouch(0, TouchPhase::Ended, first);
    // One frame shows Began and the next Ended, so the first tap is complete before the pause
    // starts.
    Frames(2);
    Frames(c.framesBetween);
    // Uses another finger id on purpose: the tap count depends on time and place, not on the id.
    in().InjectTouch(1, TouchPhase::Began, c.secondAt);
    Frame();
    EXPECT_EQ(Only().tapCount, c.expectedTapCount);
}

// Sixty pixels is 60 / 96 = 0.63 inch on a desktop but 60 / 326 = 0.18 inch on a phone, so the
// allowed distance lies between the two. "CloseButLate" uses the same spot and fails on time
// alone.
INSTANTIATE_TEST_SUITE_P(Cases, TapCount,
                         ::testing::Values(TapCase{"QuickAndClose", 96, 2, Vec2(205, 198), 2},
                                           TapCase{"QuickButFar", 96, 2, Vec2(400, 200), 1},
                                           TapCase{"CloseButLate", 96, 60, Vec2(200, 200), 1},
                                           // The slop is in inches: 60 pixels is far on a desktop, near on a phone.
                                           TapCase{"SixtyPixelsAtDesktopDensity", 96, 2, Vec2(260, 200), 1},
                                           TapCase{"SixtyPixelsAtPhoneDensity", Screen::kPhoneDpi, 2, Vec2(260, 200), 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second touch starts quickly and exactly where the swipe ended, so only the 200 pixels
// travelled keep it from counting as a second tap.
TEST_F(Touches, ASwipeIsNoTapForTheNextTouch) {
    in().InjectTouch(0, TouchPhase::Began, Vec2(100, 100));
    Frame();
    in().InjectTouch(0, TouchPhase::Ended, Vec2(300, 100));
    Frame();
    in().InjectTouch(0, TouchPhase::Began, Vec2(300, 100));
    Frame();
    EXPECT_EQ(Only().tapCount, 1);
}

// ---- the mouse as the first touch ----

TEST_F(Touches, MouseDrivesTheFirstTouchWhenSimulating) {
    in().simulateTouchWithMouse = true;
    EXPECT_TRUE(Input::touchSupported());
    in().InjectTouch(2, TouchPhase::Began, Vec2(500, 500));
    Frame();
    in().InjectMouse(Vec2(10, 20), 0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Finger 2 came down first, yet the mouse takes index 0: it is placed ahead of real fingers
    // whatever the order of arrival.
    EXPECT_EQ(Input::GetTouch(0).fingerId, Touch::kMouseFingerId);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(10, 20));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    // Without a button argument this is a pure move, and the pressed button stays pressed.
    in().InjectMouse(Vec2(60, 20));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(50, 0));
    EXPECT_EQ(Input::mousePosition(), Vec3(60, 20, 0));

    in().InjectMouse(Vec2(60, 20), 0, false);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Simulating a touch does not replace the mouse: its button state is still reported alongside.
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(Touches, MouseClickAndDragInOneGapPlaysOutOverThreeFrames) {
    in().simulateTouchWithMouse = true;
    in().InjectMouse(Vec2(0, 0), 0, true);
    in().InjectMouse(Vec2(0, 90));
    in().InjectMouse(Vec2(0, 90), 0, false);
    std::vector<TouchPhase> phases;
    // The i == 0 part lets the first frame run while the list is still empty; afterwards the loop
    // stops once the touch is gone, or after four frames at most.
    for (int i = 0; i < 4 && (i == 0 || Input::touchCount() > 0); ++i) {
        Frame();
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

TEST_F(Touches, MouseMakesNoTouchUnlessSimulatingAndMovesWithoutAButtonMakeNone) {
    EXPECT_FALSE(Input::touchSupported());
    in().InjectMouse(Vec2(10, 10), 0, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // Released before simulation is turned on, so the next check starts with no button held.
    in().InjectMouse(Vec2(10, 10), 0, false);
    Frame();

    in().simulateTouchWithMouse = true;
    in().InjectMouse(Vec2(30, 30));
    Frame();
    // Hovering is not touching: a move makes no touch until button 0 goes down.
    EXPECT_EQ(Input::touchCount(), 0);
    in().InjectMouse(Vec2(30, 30), 0, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    in().simulateTouchWithMouse = false;  // turned off mid-press: the touch is cancelled
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Touches, TouchSupportIsTheHostsToDeclare) {
    EXPECT_FALSE(Input::touchSupported());
    // Lets a host with a real touch screen report support without the mouse simulation.
    in().SetTouchSupported(true);
    EXPECT_TRUE(Input::touchSupported());
}

// ---- screen ----

using Screens = EngineTest;

TEST_F(Screens, DefaultsAndHostSettings) {
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::dpi(), 96.0f);
    Screen::SetResolution(750, 1334);
    Screen::SetDpi(Screen::kPhoneDpi);
    EXPECT_EQ(Screen::width(), 750);
    EXPECT_EQ(Screen::height(), 1334);
    EXPECT_EQ(Screen::dpi(), 326.0f);
    // Flips y using the current height and leaves x alone: 1334 - 0 = 1334 and, below, 1334 - 1334
    // = 0.
    EXPECT_EQ(Screen::FromTopLeft(Vec2(10, 0)), Vec2(10, 1334));
    EXPECT_EQ(Screen::FromTopLeft(Vec2(10, 1334)), Vec2(10, 0));
}

// A refused value leaves the earlier setting in place and logs one line, hence two lines for the
// two calls.
TEST_F(Screens, BadValuesAreRefused) {
    Screen::SetResolution(0, 100);
    Screen::SetDpi(-5);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::dpi(), 96.0f);
    EXPECT_EQ(log.Count("Screen."), 2);
}

} // namespace
