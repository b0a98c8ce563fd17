/*
 * Checks how injected keys, buttons, mouse buttons and axes turn into the state a game reads.
 * Tests inject through the engine's InputSystem, call Frame() to let the events take effect, then
 * read through the static Input functions. The rule behind many of them is that a control changes
 * at most once per frame, so surplus events wait for later frames and a quick tap is never lost.
 * The axis tests cover how keys, D-pad and analog parts add up, and how GetAxis eases where
 * GetAxisRaw does not.
 */
#include "engine/input/Input.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// A control that can be held: a key, a named button or a mouse button, read
// through the same three questions.
struct Control {
    const char* name;
    // Takes the input system as an argument because the table is built before any fixture has an
    // engine.
    std::function<void(InputSystem&, bool)> inject;
    std::function<bool()> held, down, up;
};

// The rows must behave alike under every timeline. "KeyBoundToButton" injects a key but reads a
// button, so it also relies on the default binding of LeftArrow to DPadLeft. "MouseButton" keeps
// the position fixed so that only the button changes.
const Control kControls[] = {
    {"Key",
     [](InputSystem& in, bool d) { in.InjectKey(KeyCode::Space, d); },
     [] { return Input::GetKey(KeyCode::Space); },
     [] { return Input::GetKeyDown(KeyCode::Space); },
     [] { return Input::GetKeyUp(KeyCode::Space); }},
    {"Button",
     [](InputSystem& in, bool d) { in.InjectButton("Back", d); },
     [] { return Input::GetButton("Back"); },
     [] { return Input::GetButtonDown("Back"); },
     [] { return Input::GetButtonUp("Back"); }},
    {"KeyBoundToButton",
     [](InputSystem& in, bool d) { in.InjectKey(KeyCode::LeftArrow, d); },
     [] { return Input::GetButton("DPadLeft"); },
     [] { return Input::GetButtonDown("DPadLeft"); },
     [] { return Input::GetButtonUp("DPadLeft"); }},
    {"MouseButton",
     [](InputSystem& in, bool d) { in.InjectMouse(Vec2(10, 10), 1, d); },
     [] { return Input::GetMouseButton(1); },
     [] { return Input::GetMouseButtonDown(1); },
     [] { return Input::GetMouseButtonUp(1); }},
};

// Per frame: the presses (true) and releases (false) injected before it, and
// what the frame shows: H held, D down this frame, U up this frame.
struct Gap {
    // Order matters: {true, false} is a press followed by a release, both before the same frame.
    // An empty list is a frame without new events.
    std::vector<bool> inject;
    // Letters must come in the order H, D, U, as Observed writes them; an empty string means the
    // control is idle.
    std::string expect;
};
struct Timeline {
    const char* name;
    std::vector<Gap> frames;
};

// In "PressReleasePressInOneGap", frame 1 takes the press (HD), frame 2 the waiting release (U)
// and frame 3 the second press (HD), though nothing new was injected after frame 1. Frame 4 just
// holds (H), and the later release ends it (U). A press while held, or a release while up, changes
// nothing and uses up no frame.
const Timeline kTimelines[] = {
    {"PressHoldRelease", {{{true}, "HD"}, {{}, "H"}, {{}, "H"}, {{false}, "U"}, {{}, ""}}},
    {"PressAndReleaseInOneGap", {{{true, false}, "HD"}, {{}, "U"}, {{}, ""}}},
    {"PressReleasePressInOneGap", {{{true, false, true}, "HD"}, {{}, "U"}, {{}, "HD"}, {{}, "H"}, {{false}, "U"}}},
    {"RepeatedPressesWhileHeld", {{{true}, "HD"}, {{true}, "H"}, {{true, true}, "H"}, {{false}, "U"}}},
    {"ReleaseWithoutPress", {{{false}, ""}, {{}, ""}}},
    {"ReleaseAndPressAgainInOneGap", {{{true}, "HD"}, {{false, true}, "U"}, {{}, "HD"}, {{false}, "U"}}},
};

// Asks all three questions separately, so an inconsistent mix such as "DU" would show up in the
// comparison.
std::string Observed(const Control& c) {
    std::string s;
    if (c.held()) s += 'H';
    if (c.down()) s += 'D';
    if (c.up()) s += 'U';
    return s;
}

// The parameter is a pair of indexes, first into kControls and then into kTimelines.
class ControlTimeline : public EngineTest,
                        public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(ControlTimeline, ChangesAtMostOncePerFrameInInjectionOrder) {
    const Control& control = kControls[std::get<0>(GetParam())];
    const Timeline& timeline = kTimelines[std::get<1>(GetParam())];
    for (std::size_t f = 0; f < timeline.frames.size(); ++f) {
        // The whole gap is injected before the single Frame() call, which makes its events compete
        // for that frame.
        for (bool press : timeline.frames[f].inject) control.inject(engine.input(), press);
        Frame();
        EXPECT_EQ(Observed(control), timeline.frames[f].expect) << "frame " << f + 1;
    }
}

// Crosses 4 controls with 6 timelines for 24 tests. The ranges come from the table sizes, so a new
// row is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(AllControls, ControlTimeline,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(kControls))),
                                            ::testing::Range(0, static_cast<int>(std::size(kTimelines)))),
                         [](const auto& info) {
                             return std::string(kControls[std::get<0>(info.param)].name) + "_" +
                                    kTimelines[std::get<1>(info.param)].name;
                         });

using KeysAndButtons = EngineTest;

// Waiting is per control, not for the queue as a whole: A's release has to wait for the second
// frame, but B's press, injected after it, still lands in the first.
TEST_F(KeysAndButtons, AWaitingReleaseDoesNotHoldBackOtherKeys) {
    InputSystem& in = engine.input();
    in.InjectKey(KeyCode::A, true);
    in.InjectKey(KeyCode::A, false);
    in.InjectKey(KeyCode::B, true);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::B));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::B));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::B));
}

TEST_F(KeysAndButtons, InjectedStateShowsOnlyAfterTheNextFrameBegins) {
    engine.input().InjectKey(KeyCode::Escape, true);
    // Reading before Frame() must still give the old state, so that input cannot change in the
    // middle of a frame.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::anyKeyDown());
}

// A button is held while at least one source holds it, and its down and up edges come from that
// combined state. The key joining in gives no second down, and the first source letting go gives
// no up.
TEST_F(KeysAndButtons, ButtonHeldByTwoSourcesStaysDownUntilBothLetGo) {
    InputSystem& in = engine.input();
    in.InjectButton("DPadUp", true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("DPadUp"));
    in.InjectKey(KeyCode::UpArrow, true);
    Frame();
    EXPECT_FALSE(Input::GetButtonDown("DPadUp"));
    in.InjectButton("DPadUp", false);
    Frame();
    EXPECT_TRUE(Input::GetButton("DPadUp"));
    EXPECT_FALSE(Input::GetButtonUp("DPadUp"));
    in.InjectKey(KeyCode::UpArrow, false);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("DPadUp"));
    EXPECT_FALSE(Input::GetButton("DPadUp"));
}

TEST_F(KeysAndButtons, UnknownNamesWarnOncePerNameAndReadAsNothing) {
    Frame();
    // Repeated queries prove that the warning is tied to the name, not to the call or to which
    // function asked.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Input::GetButton("Jump"));
        EXPECT_FALSE(Input::GetButtonDown("Jump"));
        EXPECT_FALSE(Input::GetButtonUp("Jump"));
        EXPECT_EQ(Input::GetAxis("Spin"), 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Spin"), 0.0f);
    }
    // Injecting an unknown button does not define it, and adds no further warning because "Jump"
    // has already been reported.
    engine.input().InjectButton("Jump", true);
    Frame();
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButton("Fire"));
    EXPECT_EQ(log.Count("\"Jump\""), 1);
    EXPECT_EQ(log.Count("\"Spin\""), 1);
    EXPECT_EQ(log.Count("\"Fire\""), 1);
    // One line each for Jump, Spin and Fire, and nothing else.
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
}

TEST_F(KeysAndButtons, DefinedButtonsAndBoundKeysWork) {
    InputSystem& in = engine.input();
    EXPECT_FALSE(in.HasButton("Submit"));
    // The button is defined before it is bound or read; otherwise "Submit" would be an unknown
    // name like "Jump" above.
    in.DefineButton("Submit");
    in.BindKey("Submit", KeyCode::Return);
    in.InjectKey(KeyCode::Return, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_FALSE(log.Contains("Submit"));
}

TEST_F(KeysAndButtons, ReleaseAllLetsGoOfEverythingInOneFrame) {
    InputSystem& in = engine.input();
    in.InjectKey(KeyCode::W, true);
    in.InjectButton("Back", true);
    in.InjectMouse(Vec2(5, 5), 0, true);
    in.InjectAxis("Horizontal", 0.5f);
    in.InjectTouch(3, TouchPhase::Began, Vec2(50, 50));
    Frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    // Takes effect at the next frame like other input, and bypasses the one-at-a-time wait across
    // controls: key, button, mouse, axis and touch all let go together.
    in.ReleaseAll();
    in.InjectKey(KeyCode::W, true);  // after the release: waits for the following frame
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetButtonUp("Back"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled rather than Ended, so a game can tell a forced release from a finger being lifted.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(KeysAndButtons, KeyNamesRoundTrip) {
    // Value 0 is left out; the name "None" is not accepted by the lookup either, as checked below.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    // Lower-case spellings are found too, so lookup does not depend on case for these names.
    EXPECT_EQ(KeyCodeFromName("escape"), KeyCode::Escape);
    EXPECT_EQ(KeyCodeFromName("f12"), KeyCode::F12);
    EXPECT_EQ(KeyCodeFromName("Alpha7"), KeyCode::Alpha7);
    EXPECT_FALSE(KeyCodeFromName("Hyper").has_value());
    EXPECT_FALSE(KeyCodeFromName("None").has_value());
}

// ---- axes ----

struct AxisCase {
    const char* name;
    std::vector<KeyCode> keys;
    std::vector<const char*> buttons;
    // Zero means that no analog value is injected at all.
    float analogHorizontal;
    float horizontal, vertical;
};

class AxisRaw : public EngineTest, public ::testing::WithParamInterface<AxisCase> {};

// The digital direction and the analog part are added and the sum is limited to -1..1. LeftArrow
// with 0.25 gives -1 + 0.25 = -0.75, while RightArrow with 0.8 gives 1.8, which is cut to 1.
// Opposite arrows cancel to 0, and a key plus the D-pad the same way still counts as 1.
TEST_P(AxisRaw, ComesFromArrowKeysDPadAndAnalogPart) {
    const AxisCase& c = GetParam();
    for (KeyCode k : c.keys) engine.input().InjectKey(k, true);
    for (const char* b : c.buttons) engine.input().InjectButton(b, true);
    if (c.analogHorizontal != 0) engine.input().InjectAxis("Horizontal", c.analogHorizontal);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AxisRaw,
    ::testing::Values(AxisCase{"Nothing", {}, {}, 0, 0, 0},
                      AxisCase{"Right", {KeyCode::RightArrow}, {}, 0, 1, 0},
                      AxisCase{"Left", {KeyCode::LeftArrow}, {}, 0, -1, 0},
                      AxisCase{"LeftAndRight", {KeyCode::LeftArrow, KeyCode::RightArrow}, {}, 0, 0, 0},
                      AxisCase{"UpAndLeft", {KeyCode::UpArrow, KeyCode::LeftArrow}, {}, 0, -1, 1},
                      AxisCase{"Down", {KeyCode::DownArrow}, {}, 0, 0, -1},
                      AxisCase{"DPadLeft", {}, {"DPadLeft"}, 0, -1, 0},
                      AxisCase{"DPadDown", {}, {"DPadDown"}, 0, 0, -1},
                      AxisCase{"KeyAndDPadSameWay", {KeyCode::RightArrow}, {"DPadRight"}, 0, 1, 0},
                      AxisCase{"Analog", {}, {}, 0.4f, 0.4f, 0},
                      AxisCase{"AnalogPlusKeyClamps", {KeyCode::RightArrow}, {}, 0.8f, 1, 0},
                      AxisCase{"AnalogAgainstKey", {KeyCode::LeftArrow}, {}, 0.25f, -0.75f, 0},
                      AxisCase{"AnalogBeyondRange", {}, {}, -3.0f, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using Axes = EngineTest;

TEST_F(Axes, SmoothedAxisEasesInAndSnapsThroughZeroOnReversal) {
    InputSystem& in = engine.input();
    in.InjectKey(KeyCode::RightArrow, true);
    float previous = 0;
    int framesToFull = 0;
    // The limit of 120 keeps the loop finite if the axis never reaches 1; the value must rise in
    // each frame until then.
    for (int i = 0; i < 120 && Input::GetAxis("Horizontal") < 1.0f; ++i) {
        Frame();
        ++framesToFull;
        const float v = Input::GetAxis("Horizontal");
        EXPECT_GT(v, previous);
        EXPECT_LE(v, 1.0f);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
        previous = v;
    }
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_GT(framesToFull, 1);  // eased, not instant
    EXPECT_LE(framesToFull, 60);

    in.InjectKey(KeyCode::RightArrow, false);
    // These are different keys, so the release and the press both apply in the next frame and the
    // raw axis flips at once.
    in.InjectKey(KeyCode::LeftArrow, true);
    Frame();
    const float afterTurn = Input::GetAxis("Horizontal");
    // The value was 1.0 a frame ago: on reversal it jumps to zero and eases from there, instead of
    // sliding down through the positive range.
    EXPECT_LT(afterTurn, 0.0f);
    EXPECT_GT(afterTurn, -1.0f);

    in.InjectKey(KeyCode::LeftArrow, false);
    Frame();
    const float released = Input::GetAxis("Horizontal");
    EXPECT_GT(released, afterTurn);
    // With no key held it eases back towards zero and must not overshoot to the other side.
    EXPECT_LE(released, 0.0f);
    Frames(60);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(Axes, AnalogPartHoldsUntilChangedAndIsNotEased) {
    engine.input().InjectAxis("Vertical", -0.6f);
    Frame();
    // The full -0.6 is there after one frame even through GetAxis, because easing applies only to
    // the digital part.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.6f);
    Frames(5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.6f);
    engine.input().InjectAxis("Vertical", 0.2f);
    engine.input().InjectAxis("Vertical", 0.3f);  // moves coalesce: the last one stands
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), 0.3f);
}

} // namespace
