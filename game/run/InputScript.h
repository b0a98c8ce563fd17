#pragma once
// A headless run's input, as a text file of "<frame> <event>" lines: gestures,
// buttons and keys injected into the engine, the goal panel's start control,
// application focus and pause, and quitting. "#" starts a comment.
//   swipe up|down|left|right   a touch that begins, moves 1 inch and ends over three frames
//   tap                        a touch that begins and ends over two frames
//   touch begin|move|end X Y   one touch event at pixel X Y
//   dpad up|down|left|right    the d-pad button, pressed for one frame
//   key NAME                   a key (engine key names, e.g. Escape), pressed for one frame
//   start                      the goal panel's start control
//   focus lost|gained          application focus
//   app pause|resume           application pause
//   click NAME                 press and release on the shown UI element of that name, at the
//                              middle of its drawn rectangle (a name not shown stops the run, status 2)
//   hold NAME FRAMES           the same press, held that many frames
//   drag X1 Y1 X2 Y2 FRAMES    a touch from one pixel to another over that many frames
//   text "WORDS"               typed characters, as a keyboard gives them to a focused text field
//                              (inside the quotes \" is a quote and \\ a backslash; '#' is kept)
//   back                       the device's back key (Escape), pressed for one frame
//   quit                       the run ends after that frame
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "game/lanes/FaceDirection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HeadlessHost;
}

// One line of a script, kept small: a long soak's script holds hundreds of
// thousands of them for the whole run.
struct InputEvent {
    enum class Kind : std::uint8_t { Swipe, Tap, Touch, DPad, Key, Start, Focus, App, Quit, Click, Hold, Drag, Text };
    int frame = 0;
    int line = 0;  // in the script, from 1
    Kind kind = Kind::Tap;
    bool on = false;  // focus gained, app paused
    FaceDirection direction = FaceDirection::Up;  // swipe, dpad
    engine::TouchPhase phase = engine::TouchPhase::Began;  // touch
    engine::KeyCode key = engine::KeyCode::None;
    int frames = 1;  // hold, drag
    engine::Vec2 position{0, 0};  // touch, drag: where it starts
    engine::Vec2 to{0, 0};  // drag: where it ends
    // click, hold: the element; text: what is typed. Held in the script's text
    // store, which lives as long as any copy of the script or its schedule.
    std::string_view name;
};

struct InputScript {
    std::vector<InputEvent> events;  // in file order
    std::shared_ptr<const std::string> texts;  // what the events' names view
    // "line N: what is wrong: the line" for the first malformed line; empty when all parsed.
    std::string error;
    int errorLine = 0;
    bool ok() const { return error.empty(); }

    // A line that could not be carried out while the run played (a click on an
    // element not shown): it stops the run, and the runner reports it.
    struct RunFailure {
        std::string error;
        int line = 0;
    };
    std::shared_ptr<RunFailure> failure = std::make_shared<RunFailure>();
    bool failed() const { return failure && failure->line > 0; }

    // Ceilings that keep every scheduled frame inside an int: about 19 days at
    // 60 frames a second, a hold or drag of up to ten minutes, a 16 MB file.
    static constexpr int MAX_FRAME = 100'000'000;
    static constexpr int MAX_SPAN = 36'000;
    static constexpr std::uintmax_t MAX_BYTES = 16u << 20;

    static InputScript Parse(std::string_view text);
    // Parse of a file's text; a file that cannot be read is an error too.
    static InputScript Load(const std::string& path);

    // Hands the events to the host, each to run just before its frame. The host
    // asks for them frame by frame: nothing is queued up front, and a frame
    // allocates nothing. The schedule keeps its own copy of the events (a
    // script that is not needed after may be moved in).
    void Schedule(engine::HeadlessHost& host) const&;
    void Schedule(engine::HeadlessHost& host) &&;
};
