// The input script: what each line means, the first bad line, and the touches,
// buttons and keys a scheduled script injects frame by frame.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/run/InputScript.h"
#include "support/EngineTest.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>

using engine::TouchPhase;
using engine::Vec2;

// Every allocation of this test program is counted, to see what a script costs;
// not under AddressSanitizer, whose own operator new the library's allocations use.
#if defined(__SANITIZE_ADDRESS__)
#define TH_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC announces the sanitizer with a macro of its own, Clang through __has_feature. The second
// check sits in a nested #if because a preprocessor without __has_feature could not parse the call
// on one line with the defined() test.
#define TH_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef TH_COUNTS_ALLOCATIONS
// A separate #ifndef rather than an #else: Clang without the sanitizer enters the __has_feature
// branch above and leaves it with nothing defined.
#define TH_COUNTS_ALLOCATIONS 1
#endif
namespace {
// Only ever rises, so a test reads it before and after a piece of work and takes the difference.
// It is atomic because operator new may be called from several threads.
std::atomic<long> allocations{0};
}
#if TH_COUNTS_ALLOCATIONS
// Replaces the global operator new for the whole program; the standard array and nothrow forms end
// up here too. It must not return null, so running out of memory aborts instead.
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure, so a request for zero bytes
    // asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    std::abort();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // this operator new is malloc
#endif
// Memory from the operator new above came from malloc, so it has to go back through free.
void operator delete(void* p) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
#endif

namespace {

// Writes down, every frame, the first touch and the buttons and keys that went down.
class InputRecorder : public engine::Component {
public:
    // Phase and position mean something only when touch is true; a frame without a touch keeps the
    // defaults, Began at (0, 0).
    struct Seen {
        bool touch = false;
        TouchPhase phase = TouchPhase::Began;
        Vec2 position{0, 0};
        bool dpadRight = false;
        bool escape = false;
    };
    // Keyed by frame number and so walked in frame order, which the drag test relies on to collect
    // its positions. Looking up a frame that never ran with at() throws.
    std::map<int, Seen> frames;

    void Update() override {
        Seen seen;
        if (engine::Input::touchCount() > 0) {
            seen.touch = true;
            seen.phase = engine::Input::GetTouch(0).phase;
            seen.position = engine::Input::GetTouch(0).position;
        }
        seen.dpadRight = engine::Input::GetButtonDown("DPadRight");
        seen.escape = engine::Input::GetKeyDown(engine::KeyCode::Escape);
        // Written on every frame, touched or not, so tests can also check that nothing happened.
        // The new map entry costs the same in both halves of the allocation test.
        frames[engine::Time::frameCount()] = seen;
    }
};

class InputScriptTest : public testing_support::EngineTest {};

} // namespace

// One event of each basic kind, among a comment line, a blank line, a trailing comment, a line
// ending in \r\n and a last line with no newline at all.
TEST_F(InputScriptTest, EveryEventKindParses) {
    const InputScript script = InputScript::Parse(
        "# a comment line\n"
        "5 swipe left\n"
        "6 tap   # and a comment after an event\n"
        "\n"
        "7 touch move 10.5 -3\n"
        "8 dpad down\r\n"
        "9 key Escape\n"
        "10 start\n"
        "11 focus lost\n"
        "12 focus gained\n"
        "13 app pause\n"
        "14 app resume\n"
        "15 quit");
    ASSERT_TRUE(script.ok()) << script.error;
    using K = InputEvent::Kind;
    const std::vector<K> kinds{K::Swipe, K::Tap, K::Touch, K::DPad, K::Key, K::Start, K::Focus, K::Focus, K::App, K::App, K::Quit};
    ASSERT_EQ(script.events.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(script.events[i].kind, kinds[i]) << i;
        // The script's frames run from 5 to 15 without a gap, so event i belongs to frame i + 5.
        EXPECT_EQ(script.events[i].frame, static_cast<int>(i) + 5);
    }
    EXPECT_EQ(script.events[0].direction, FaceDirection::Left);
    EXPECT_EQ(script.events[0].line, 2);
    EXPECT_EQ(script.events[2].phase, TouchPhase::Moved);
    EXPECT_EQ(script.events[2].position, Vec2(10.5f, -3));
    EXPECT_EQ(script.events[3].direction, FaceDirection::Down);
    EXPECT_EQ(script.events[4].key, engine::KeyCode::Escape);
    EXPECT_FALSE(script.events[6].on);
    EXPECT_TRUE(script.events[7].on);
    // For app events "on" means paused, so pause is true and resume false, whereas for focus it is
    // the gain that is true.
    EXPECT_TRUE(script.events[8].on);
    EXPECT_FALSE(script.events[9].on);
}

TEST_F(InputScriptTest, TheFirstMalformedLineIsReportedByNumber) {
    struct Case {
        std::string text;
        int line;
    };
    const std::vector<Case> cases{
        {"tap", 1},
        {"1 tap\n2 hop", 2},
        {"1 tap\n\n# c\nx tap", 4},
        {"-1 tap", 1},
        {"1 swipe", 1},
        {"1 swipe diagonal", 1},
        {"1 tap now", 1},
        {"1 touch press 1 2", 1},
        {"1 touch begin 1", 1},
        {"1 touch end 1 two", 1},
        {"1 key NoSuchKey", 1},
        {"1 focus away", 1},
        {"1 app stop", 1},
        {"1 dpad up\n2 dpad up down\n3 nothing", 2},
    };
    for (const Case& c : cases) {
        const InputScript script = InputScript::Parse(c.text);
        EXPECT_FALSE(script.ok()) << c.text;
        EXPECT_EQ(script.errorLine, c.line) << c.text;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with "line N: ".
        EXPECT_EQ(script.error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << script.error;
        // Good lines before the bad one are dropped as well: "1 tap\n2 hop" yields no events, not
        // one.
        EXPECT_TRUE(script.events.empty());
    }
}

TEST_F(InputScriptTest, ASwipeIsATouchThatMovesOneInchOverThreeFramesAndButtonsLastAFrame) {
    // 1000 by 800 pixels at 200 dots per inch: the middle is (500, 400) and one inch is 200
    // pixels, which gives every position expected below.
    engine.input().screen = {1000, 800, 200};
    engine::GameObject& object = engine::GameObject::Create("Recorder");
    auto& recorder = object.AddComponent<InputRecorder>();
    const InputScript script = InputScript::Parse("3 swipe up\n10 tap\n20 dpad right\n25 key Escape\n30 swipe left");
    ASSERT_TRUE(script.ok());
    engine::HeadlessHost host(engine);
    script.Schedule(host);
    host.RunFrames(40);

    const auto touch = [&](int frame) { return recorder.frames.at(frame); };
    EXPECT_FALSE(touch(2).touch);
    // The swipe of frame 3 begins on 3, moves on 4, ends on 5 and is gone on 6. A tap has no
    // middle frame: it begins on 10 and ends on 11.
    EXPECT_EQ(touch(3).phase, TouchPhase::Began);
    EXPECT_EQ(touch(3).position, Vec2(500, 400));
    EXPECT_EQ(touch(4).phase, TouchPhase::Moved);
    EXPECT_EQ(touch(4).position, Vec2(500, 600)) << "one inch up at 200 dots per inch";
    EXPECT_EQ(touch(5).phase, TouchPhase::Ended);
    EXPECT_FALSE(touch(6).touch);
    EXPECT_EQ(touch(10).phase, TouchPhase::Began);
    EXPECT_EQ(touch(11).phase, TouchPhase::Ended);
    EXPECT_EQ(touch(11).position, Vec2(500, 400));
    // Frame 31 is the second frame of the swipe begun on 30, so it has already moved one inch
    // left: 500 - 200 = 300.
    EXPECT_EQ(touch(31).position, Vec2(300, 400));
    // Every frame is checked, not just the two with a press, so a button reported down again on
    // frame 21 would fail here.
    for (const auto& [frame, seen] : recorder.frames) {
        EXPECT_EQ(seen.dpadRight, frame == 20) << frame;
        EXPECT_EQ(seen.escape, frame == 25) << frame;
    }
}

TEST_F(InputScriptTest, QuitEndsTheRunAfterItsFrame) {
    const InputScript script = InputScript::Parse("12 quit");
    engine::HeadlessHost host(engine);
    script.Schedule(host);
    // RunFrames returns the number of frames it ran: the quit frame still counts, the other 88 do
    // not happen.
    EXPECT_EQ(host.RunFrames(100), 12);
    // The request is cleared by a static call, not through this test's host, so that it is not
    // left standing for a later test in the same process.
    engine::Application::ClearQuitRequest();
}

TEST_F(InputScriptTest, TheUiVerbsParseAndTheirMistakesNameTheLine) {
    const InputScript script = InputScript::Parse("3 click PauseButton\n4 hold AgainButton 20\n5 drag 10 20 110 220 4\n6 back\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.events.size(), 4u);
    EXPECT_EQ(script.events[0].kind, InputEvent::Kind::Click);
    EXPECT_EQ(script.events[0].name, "PauseButton");
    EXPECT_EQ(script.events[1].kind, InputEvent::Kind::Hold);
    EXPECT_EQ(script.events[1].frames, 20);
    EXPECT_EQ(script.events[2].kind, InputEvent::Kind::Drag);
    EXPECT_EQ(script.events[2].to, Vec2(110, 220));
    // "back" has no kind of its own; it parses to the same event as "key Escape".
    EXPECT_EQ(script.events[3].kind, InputEvent::Kind::Key);
    EXPECT_EQ(script.events[3].key, engine::KeyCode::Escape);

    for (const char* bad : {"1 tap\n2 click\n", "1 tap\n2 hold X\n", "1 tap\n2 hold X 0\n", "1 tap\n2 drag 1 2 3 4\n",
                            "1 tap\n2 drag 1 2 3 y 5\n", "1 tap\n2 back now\n"}) {
        const InputScript parsed = InputScript::Parse(bad);
        EXPECT_FALSE(parsed.ok()) << bad;
        EXPECT_EQ(parsed.errorLine, 2) << bad;
    }
}

TEST_F(InputScriptTest, ADragMovesEveryFrameFromItsStartToItsEnd) {
    InputRecorder& recorder = engine::GameObject::Create("Recorder").AddComponent<InputRecorder>();
    engine::HeadlessHost host(engine);
    // The parsed script is a temporary, gone before RunFrames, so what Schedule leaves in the host
    // must not refer back to it.
    InputScript::Parse("2 drag 100 100 300 500 4").Schedule(host);
    host.RunFrames(8);
    std::vector<Vec2> seen;
    for (const auto& [frame, at] : recorder.frames)
        if (at.touch) seen.push_back(at.position);
    // Four frames of dragging give five touches, on frames 2 to 6, because both the start and the
    // end are shown.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.front(), Vec2(100, 100));
    // Halfway, after two of four steps: 100 + 200 * 2/4 = 200 across and 100 + 400 * 2/4 = 300 up.
    EXPECT_EQ(seen[2], Vec2(200, 300));
    EXPECT_EQ(seen.back(), Vec2(300, 500));
}

namespace {
class TypedRecorder : public engine::Component {
public:
    std::map<int, std::string> typed;
    void Update() override {
        // Frames without typed text leave no entry, so the map's size is the number of frames on
        // which something was typed.
        if (!engine::Input::inputString().empty()) typed[engine::Time::frameCount()] = engine::Input::inputString();
    }
};
} // namespace

TEST_F(InputScriptTest, TextTypesTheQuotedWordsWithTheirEscapesAndHashes) {
    const InputScript script = InputScript::Parse(
        "2 text \"Mintabelle,2,1\"\n"
        "4 text \"say \\\"hi\\\" \\\\ #3\"   # a comment after the quote\n"
        "6 text \"\"\n");
    ASSERT_TRUE(script.ok()) << script.error;
    ASSERT_EQ(script.events.size(), 3u);
    EXPECT_EQ(script.events[0].kind, InputEvent::Kind::Text);
    EXPECT_EQ(script.events[1].name, "say \"hi\" \\ #3");

    TypedRecorder& recorder = engine::GameObject::Create("Recorder").AddComponent<TypedRecorder>();
    engine::HeadlessHost host(engine);
    script.Schedule(host);
    host.RunFrames(8);
    // Three events but two entries: the empty text of frame 6 parses, yet types nothing.
    ASSERT_EQ(recorder.typed.size(), 2u);
    EXPECT_EQ(recorder.typed.begin()->second, "Mintabelle,2,1");
    EXPECT_EQ(std::next(recorder.typed.begin())->second, "say \"hi\" \\ #3");

    // In turn: no quotes, a quote left open, a word after the closing quote, an escape other than
    // the two allowed, and a bad frame number before a good text.
    for (const char* bad : {"1 tap\n2 text Mintabelle\n", "1 tap\n2 text \"open\n", "1 tap\n2 text \"a\" b\n",
                            "1 tap\n2 text \"bad \\n escape\"\n", "1 tap\nx text \"a\"\n"}) {
        const InputScript parsed = InputScript::Parse(bad);
        EXPECT_FALSE(parsed.ok()) << bad;
        EXPECT_EQ(parsed.errorLine, 2) << bad;
    }
}

TEST_F(InputScriptTest, NumbersBeyondWhatARunCanScheduleAreRefusedByLine) {
    // Coordinates must be finite floats, and 1e39 is beyond the largest one. The last frame of an
    // event must fit an int too: a tap on 2147483647 would end one frame later, a swipe on
    // 2147483646 two frames later. Text is refused well below that limit, already at 199999999.
    const std::vector<std::string> cases{
        "1 touch begin nan 2",
        "1 touch begin 1 inf",
        "1 touch move 1e39 2",
        "1 touch end -inf 2",
        "1 drag 0 0 NaN 1 3",
        "2147483647 tap",
        "2147483646 swipe up",
        "1 hold Play 2147483647",
        "1 drag 0 0 1 1 2147483647",
        "2147483647 text \"p\"",
        "199999999 text \"p\"",
    };
    for (const std::string& text : cases) {
        const InputScript script = InputScript::Parse(text);
        EXPECT_FALSE(script.ok()) << text;
        EXPECT_EQ(script.errorLine, 1) << text;
    }
}

TEST_F(InputScriptTest, AFolderADeviceOrAnEndlessFileIsNoScript) {
    // A folder, a device that never runs out of bytes, and a path below something that is no
    // folder. Load has to give up on /dev/zero by itself, or this test would not end.
    for (const char* path : {"/", "/dev/zero", "/dev/null/none"}) {
        const InputScript script = InputScript::Load(path);
        EXPECT_FALSE(script.ok()) << path;
    }
}

TEST_F(InputScriptTest, ALongScriptQueuesNothingUpFrontAndItsFramesAllocateNoMoreThanTheirTouches) {
    // Without the counting operator new the counter stays as it is, and the comparisons below
    // would say nothing.
    if (!TH_COUNTS_ALLOCATIONS) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    engine.input().screen = {1000, 800, 200};
    InputRecorder& recorder = engine::GameObject::Create("Recorder").AddComponent<InputRecorder>();
    engine::HeadlessHost host(engine);
    // Lets the allocations of the first frames happen before anything is measured.
    host.RunFrames(5);
    const auto framesCost = [&](int frames) {
        const long before = allocations.load();
        host.RunFrames(frames);
        return allocations.load() - before;
    };
    // What 200 frames with a tap every 10 frames cost when every touch is queued beforehand.
    const engine::Vec2 centre(500, 400);
    // Twenty taps, on frames 10 to 200. They are queued before the measurement starts, so only
    // playing them is counted.
    for (int frame = 10; frame < 206; frame += 10) {
        host.At(frame, [centre](engine::InputSystem& in) { in.InjectTouch(0, TouchPhase::Began, centre); });
        host.At(frame + 1, [centre](engine::InputSystem& in) { in.InjectTouch(0, TouchPhase::Ended, centre); });
    }
    // Covers frames 6 to 205.
    const long queued = framesCost(200);

    std::string text;
    // Frames 210 to 99,990 in steps of 10 make 9,979 lines.
    for (int frame = 210; frame < 100'000; frame += 10) text += std::to_string(frame) + " tap\n";
    InputScript script = InputScript::Parse(text);
    ASSERT_TRUE(script.ok()) << script.error;
    const long before = allocations.load();
    // The script is not const here, since a const one could not be moved from. Parsing is already
    // done, so the count covers the scheduling alone.
    std::move(script).Schedule(host);
    // The events are stored a block at a time; nothing is queued for each line.
    EXPECT_LT(allocations.load() - before, 9'979 / 4) << "the script's 9,979 lines were queued one by one";
    // Frames 206 to 305 run unmeasured. The next 200, 306 to 505, again hold twenty taps, so they
    // compare like with like against the queued ones.
    framesCost(100);
    EXPECT_LE(framesCost(200), queued) << "frames of a scripted run allocate more than their touches do";
    // Frame 490 lies inside the measured stretch: the low cost counts only if the taps were really
    // played.
    EXPECT_EQ(recorder.frames.at(490).phase, TouchPhase::Began);
    EXPECT_EQ(recorder.frames.at(491).phase, TouchPhase::Ended);
    EXPECT_FALSE(recorder.frames.at(492).touch);
}

TEST_F(InputScriptTest, LinesOutOfOrderAndEventsThatOverlapPlayAtTheirOwnFrames) {
    engine.input().screen = {1000, 800, 200};
    InputRecorder& recorder = engine::GameObject::Create("Recorder").AddComponent<InputRecorder>();
    // A frame-0 drag is caught up before frame 1; later lines may come first in the file.
    const InputScript script = InputScript::Parse("30 dpad right\n0 drag 0 0 40 0 4\n20 key Escape\n9 tap\n9 dpad right\n");
    ASSERT_TRUE(script.ok()) << script.error;
    engine::HeadlessHost host(engine);
    script.Schedule(host);
    host.RunFrames(40);
    // The drag covers 40 pixels in 4 frames, 10 a frame, so frame 2 is at 20 and frame 3 at 30, as
    // if frame 0 had been played.
    EXPECT_EQ(recorder.frames.at(2).phase, TouchPhase::Moved);
    EXPECT_EQ(recorder.frames.at(2).position, Vec2(20, 0));
    EXPECT_EQ(recorder.frames.at(3).position, Vec2(30, 0));
    EXPECT_EQ(recorder.frames.at(4).phase, TouchPhase::Ended);
    EXPECT_EQ(recorder.frames.at(9).phase, TouchPhase::Began);
    EXPECT_EQ(recorder.frames.at(9).position, Vec2(500, 400));
    EXPECT_EQ(recorder.frames.at(10).phase, TouchPhase::Ended);
    for (const auto& [frame, seen] : recorder.frames) {
        // Frame 9 has both a tap and a button press, from two lines, and neither may push the
        // other out.
        EXPECT_EQ(seen.dpadRight, frame == 9 || frame == 30) << frame;
        EXPECT_EQ(seen.escape, frame == 20) << frame;
    }
}
