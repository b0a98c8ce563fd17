/*
 * Turns the text of an input script into a list of events and plays them into the engine's input,
 * frame by frame. Parsing stops at the first malformed line and leaves no events, only the error;
 * names and typed text are gathered in one shared string that the events view. Scheduling hands
 * the host a player that sorts the events by frame and splits each into steps, such as a press and
 * a later release. When a frame comes, the steps due are injected in order. The script and its
 * player share a failure record, so a click that finds no element while playing can be read from
 * the script afterwards.
 */
#include "game/run/InputScript.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/ContentFile.h"
#include "game/menus/GoalPanel.h"
#include "game/run/StateDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <sstream>

namespace {

// The one touch id used for all injected touches, so gestures whose frames overlap drive the same
// finger.
constexpr int kFinger = 0;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of a line leave i equal to start, so "5 tap " gives two words and no
        // empty third.
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be the number: "12x" reads as 12 but stops short of the end and is refused,
// as are a leading plus and a value too big for an int. After a false return, out may already hold
// the part that was read.
bool ParseInt(const std::string& text, int& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

// A pixel coordinate: finite and no further off the screen than any screen is wide.
constexpr float kMaxPixel = 1e6f;
bool ParseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses trailing letters, and the finite check refuses "nan", "inf" and
    // numbers that overflow a double. The size is compared before narrowing to float, so 1000000
    // passes and 1000001 does not.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || std::fabs(value) > kMaxPixel) return false;
    out = static_cast<float>(value);
    return true;
}

bool ParseDirection(const std::string& word, FaceDirection& out) {
    if (word == "up") out = FaceDirection::Up;
    else if (word == "down") out = FaceDirection::Down;
    else if (word == "left") out = FaceDirection::Left;
    else if (word == "right") out = FaceDirection::Right;
    else return false;
    return true;
}

const char* ButtonFor(FaceDirection direction) {
    switch (direction) {
    case FaceDirection::Up: return "DPadUp";
    case FaceDirection::Down: return "DPadDown";
    case FaceDirection::Left: return "DPadLeft";
    case FaceDirection::Right: return "DPadRight";
    }
    return "DPadUp";
}

// Screen y grows upward, so a swipe up moves toward +y.
engine::Vec2 ScreenVector(FaceDirection direction) {
    switch (direction) {
    case FaceDirection::Up: return {0, 1};
    case FaceDirection::Down: return {0, -1};
    case FaceDirection::Left: return {-1, 0};
    case FaceDirection::Right: return {1, 0};
    }
    return {0, 0};
}

// In pixels, from the screen size at the time of the call: 1280x720 gives (640, 360).
engine::Vec2 ScreenCentre(const engine::InputSystem& input) {
    return {static_cast<float>(input.screen.width) * 0.5f, static_cast<float>(input.screen.height) * 0.5f};
}

// Empty when the words make an event; else what is wrong with them.
std::string ParseEvent(const std::vector<std::string>& w, InputEvent& e, std::string& text) {
    // The caller must pass at least two words, the frame and the event's name; what remains after
    // them are the arguments.
    const std::string& name = w[1];
    const std::size_t args = w.size() - 2;
    // Gives an empty string when the count matches. The form is copied into the message at once,
    // so callers may pass the text of a temporary string.
    const auto arity = [&](std::size_t n, const char* form) -> std::string {
        return args == n ? std::string() : std::string("expected ") + form;
    };
    if (name == "swipe" || name == "dpad") {
        e.kind = name == "swipe" ? InputEvent::Kind::Swipe : InputEvent::Kind::DPad;
        // The kind is set before the arguments are checked, which does no harm because Parse drops
        // the event when a problem comes back.
        if (auto bad = arity(1, (name + " up|down|left|right").c_str()); !bad.empty()) return bad;
        if (!ParseDirection(w[2], e.direction)) return "unknown direction '" + w[2] + "'";
        return {};
    }
    if (name == "tap" || name == "start" || name == "quit") {
        e.kind = name == "tap" ? InputEvent::Kind::Tap : name == "start" ? InputEvent::Kind::Start : InputEvent::Kind::Quit;
        return arity(0, (name + " with nothing after it").c_str());
    }
    if (name == "touch") {
        e.kind = InputEvent::Kind::Touch;
        if (auto bad = arity(3, "touch begin|move|end X Y"); !bad.empty()) return bad;
        if (w[2] == "begin") e.phase = engine::TouchPhase::Began;
        else if (w[2] == "move") e.phase = engine::TouchPhase::Moved;
        else if (w[2] == "end") e.phase = engine::TouchPhase::Ended;
        else return "unknown touch phase '" + w[2] + "'";
        if (!ParseNumber(w[3], e.position.x) || !ParseNumber(w[4], e.position.y)) return "expected pixel numbers X Y";
        return {};
    }
    if (name == "key") {
        e.kind = InputEvent::Kind::Key;
        if (auto bad = arity(1, "key NAME"); !bad.empty()) return bad;
        // The name for no key is refused too, so a key event that parses has a real key to press.
        const auto key = engine::KeyCodeFromName(w[2]);
        if (!key || *key == engine::KeyCode::None) return "unknown key '" + w[2] + "'";
        e.key = *key;
        return {};
    }
    if (name == "focus" || name == "app") {
        e.kind = name == "focus" ? InputEvent::Kind::Focus : InputEvent::Kind::App;
        // "yes" is the word that sets the event's flag. For focus that is the gain, but for the
        // application it is the pause, so the flag means active in one and halted in the other.
        const char* yes = name == "focus" ? "gained" : "pause";
        const char* no = name == "focus" ? "lost" : "resume";
        if (auto bad = arity(1, (name + " " + no + "|" + yes).c_str()); !bad.empty()) return bad;
        if (w[2] != yes && w[2] != no) return "unknown " + name + " event '" + w[2] + "'";
        e.on = w[2] == yes;
        return {};
    }
    // Becomes an ordinary key event for Escape, so playing it needs no case of its own.
    if (name == "back") {
        e.kind = InputEvent::Kind::Key;
        e.key = engine::KeyCode::Escape;
        return arity(0, "back with nothing after it");
    }
    if (name == "click" || name == "hold") {
        e.kind = name == "click" ? InputEvent::Kind::Click : InputEvent::Kind::Hold;
        if (name == "click") {
            if (auto bad = arity(1, "click NAME"); !bad.empty()) return bad;
        } else {
            if (auto bad = arity(2, "hold NAME FRAMES"); !bad.empty()) return bad;
            // At least one frame, so that the release falls after the press and not in the same
            // frame. The upper bound added to the highest frame number gives 100,036,000, which
            // still fits an int.
            if (!ParseInt(w[3], e.frames) || e.frames < 1 || e.frames > InputScript::MAX_SPAN)
                return "expected a frame count of 1 to " + std::to_string(InputScript::MAX_SPAN);
        }
        // Handed back apart from the event, because the event can only view text and these words
        // die with the line. Parse copies it into the shared store.
        text = w[2];
        return {};
    }
    if (name == "drag") {
        e.kind = InputEvent::Kind::Drag;
        if (auto bad = arity(5, "drag X1 Y1 X2 Y2 FRAMES"); !bad.empty()) return bad;
        if (!ParseNumber(w[2], e.position.x) || !ParseNumber(w[3], e.position.y) || !ParseNumber(w[4], e.to.x) ||
            !ParseNumber(w[5], e.to.y))
            return "expected pixel numbers X1 Y1 X2 Y2";
        // Zero must be refused: playback divides by this count, and a drag of no frames would have
        // a single step, a touch that begins and does not end.
        if (!ParseInt(w[6], e.frames) || e.frames < 1 || e.frames > InputScript::MAX_SPAN)
            return "expected a frame count of 1 to " + std::to_string(InputScript::MAX_SPAN);
        return {};
    }
    return "unknown event '" + name + "'";
}

// The quoted words of a text line, from the opening quote on; false for a
// missing quote, a bad escape or anything after the closing quote.
bool ParseQuoted(std::string_view rest, std::string& out, std::size_t& end) {
    if (rest.empty() || rest[0] != '"') return false;
    out.clear();
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            // One past the closing quote, so the caller can check what follows. For "a\"b" with
            // its quotes, six characters long, out becomes a"b and end is 6.
            end = i + 1;
            return true;
        }
        if (c == '\\') {
            // A backslash must be followed by a quote or another backslash; one at the very end of
            // the line has nothing to escape and fails as well.
            if (i + 1 >= rest.size() || (rest[i + 1] != '"' && rest[i + 1] != '\\')) return false;
            // Steps over the escaped character, so that an escaped quote is not taken for the
            // closing one on the next turn.
            out += rest[++i];
            continue;
        }
        out += c;
    }
    return false;
}

// A "<frame> text "..."" line; empty when it is not one (other verbs parse as words).
std::optional<std::string> ParseTextLine(const std::string& line, InputEvent& e, std::string& text) {
    // There are three outcomes: no value for a line with another verb, an empty string for a good
    // text line, and a message for a bad one. Splitting into words only serves to recognise the
    // line; the quoted part is read from the raw line to keep its blanks.
    const std::vector<std::string> words = Words(line);
    if (words.size() < 2 || words[1] != "text") return std::nullopt;
    if (!ParseInt(words[0], e.frame) || e.frame < 0 || e.frame > InputScript::MAX_FRAME)
        return "bad frame number '" + words[0] + "' (0 to " + std::to_string(InputScript::MAX_FRAME) + ")";
    e.kind = InputEvent::Kind::Text;
    // The first match is the verb itself, since the word before it has just parsed as a number and
    // cannot contain these letters.
    const std::size_t verb = line.find("text");
    std::string_view rest = std::string_view(line).substr(verb + 4);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    std::size_t end = 0;
    if (!ParseQuoted(rest, text, end)) return std::string("expected text \"WORDS\"");
    rest.remove_prefix(end);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() != '#') return std::string("nothing may follow the closing quote");
    return std::string();
}

// Calls the panel directly, with no touch injected. Without a panel it only warns and the run goes
// on, unlike a click on an element that is not shown.
void PressStart() {
    if (auto* panel = engine::FindObjectOfType<GoalPanel>()) panel->StartButtonPressed();
    else engine::Log::Warning("input script: 'start' found no goal panel in the scene");
}

} // namespace

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    // Every name and typed text, end to end; the events view it once it is whole.
    std::string store;
    // Where a name lies in the store, kept as an offset because the store may move in memory as it
    // grows and a view taken now would dangle.
    struct Named {
        std::size_t event, offset, size;
    };
    std::vector<Named> named;
    std::string name;
    // The index noted is the size before the push, which is the place the event is about to take.
    // An empty name is not noted, and its event keeps the default empty view.
    const auto keep = [&](const InputEvent& event) {
        if (!name.empty()) {
            named.push_back({script.events.size(), store.size(), name.size()});
            store += name;
        }
        script.events.push_back(event);
    };
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // Without a further newline the search gives a huge value, which the minimum turns into
        // the end of the text, so a last line needs no newline.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Typed text keeps its '#'s: the line is read before comments are cut.
        InputEvent typed;
        typed.line = number;
        // One string serves all lines, so it is emptied first; otherwise a tap after a click would
        // be stored with the click's name.
        name.clear();
        if (const auto problem = ParseTextLine(line, typed, name)) {
            if (!problem->empty()) {
                script.error = "line " + std::to_string(number) + ": " + *problem + ": " + line;
                script.errorLine = number;
                script.events.clear();
                return script;
            }
            keep(typed);
            if (end == text.size()) break;
            continue;
        }
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;

        InputEvent event;
        event.line = number;
        std::string problem;
        if (words.size() < 2) problem = "expected '<frame> <event>'";
        else if (!ParseInt(words[0], event.frame) || event.frame < 0 || event.frame > MAX_FRAME)
            problem = "bad frame number '" + words[0] + "' (0 to " + std::to_string(MAX_FRAME) + ")";
        else problem = ParseEvent(words, event, name);
        if (!problem.empty()) {
            script.error = "line " + std::to_string(number) + ": " + problem + ": " + line;
            script.errorLine = number;
            script.events.clear();
            return script;
        }
        keep(event);
        if (end == text.size()) break;
    }
    // The list may be held for the whole run, so the spare capacity left by growing it is given
    // up.
    script.events.shrink_to_fit();
    if (!named.empty()) {
        // The text moves to its final place before any view is made, because moving a short string
        // can copy its characters to a new address. From here on it is constant and shared, so
        // copies of the script keep their views valid.
        auto texts = std::make_shared<const std::string>(std::move(store));
        for (const Named& n : named) script.events[n.event].name = std::string_view(*texts).substr(n.offset, n.size);
        script.texts = std::move(texts);
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    InputScript script;
    std::error_code ec;
    // The error code form reports a failure without throwing. The kind of file is checked before
    // reading, since reading a pipe or device could wait forever or have no end.
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        script.error = "cannot read the input file: it does not exist";
    } else if (!std::filesystem::is_regular_file(status)) {
        script.error = std::filesystem::is_directory(status) ? "the input file is a folder"
                                                             : "the input file is not a regular file (a device or pipe)";
    } else if (std::optional<std::string> text = engine::ContentFile::ReadLimited(path, MAX_BYTES)) {
        // The local text may die on return, because the parsed events view the script's own store.
        // Errors from parsing carry a line number, while those of this function leave it at 0.
        return Parse(*text);
    } else {
        script.error = "cannot read the input file, or it is longer than " + std::to_string(MAX_BYTES) + " bytes";
    }
    return script;
}

namespace {

// How many injections an event makes, and how many frames after its own each comes.
int Steps(const InputEvent& e) {
    switch (e.kind) {
    case InputEvent::Kind::Swipe: return 3;
    case InputEvent::Kind::Tap:
    case InputEvent::Kind::DPad:
    case InputEvent::Kind::Key:
    case InputEvent::Kind::Click:
    case InputEvent::Kind::Hold: return 2;
    // A begin, then one step for each frame. A drag of 4 frames at frame 10 begins at 10, moves at
    // 11, 12 and 13, and ends at 14.
    case InputEvent::Kind::Drag: return e.frames + 1;
    default: return 1;
    }
}

// Steps come one frame apart, except that a hold's release waits for its whole span: held 30
// frames from frame 10, it is released at 40.
int StepOffset(const InputEvent& e, int step) {
    return e.kind == InputEvent::Kind::Hold && step > 0 ? e.frames : step;
}

// Plays a script frame by frame. The events are sorted by frame once and taken
// from the front as their frames come (what is past is given back, a block at
// a time); only the events under way (a tap between its press and its release,
// a drag in motion) are held apart. Each frame's injections run in
// the order of their own frame, then of the script's lines, then of their
// steps, which is the order a queue of every injection would give.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<InputEvent> events, std::shared_ptr<const std::string> texts,
                 std::shared_ptr<InputScript::RunFailure> failure)
        : texts_(std::move(texts)), failure_(std::move(failure)) {
        // Stable, so that events of the same frame stay in the order of the script.
        std::stable_sort(events.begin(), events.end(),
                         [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
        events_.assign(events.begin(), events.end());
        // Enough for every ordinary script, so that frames do not allocate.
        active_.reserve(16);
        due_.reserve(16);
    }

    // Runs everything due up to this frame: it takes in the events that have begun, lists their
    // due steps, sorts them, injects them and then drops the finished events. The comparison is
    // "at or before", so steps of a frame number that was passed over are caught up and not lost.
    void Apply(int frame, engine::InputSystem& input) {
        while (!events_.empty() && events_.front().frame <= frame) {
            active_.push_back({events_.front()});
            events_.pop_front();
        }
        if (active_.empty()) return;
        due_.clear();
        for (std::size_t i = 0; i < active_.size(); ++i) {
            const Active& a = active_[i];
            const int steps = Steps(a.event);
            for (int step = a.step; step < steps; ++step) {
                const int at = a.event.frame + StepOffset(a.event, step);
                // Offsets grow with the step, so once one step lies ahead the later ones do too.
                if (at > frame) break;
                // Holds an index into the active list, which stays valid because nothing is added
                // or removed there until all due steps have run.
                due_.push_back({at, a.event.line, step, i});
            }
        }
        if (due_.size() > 1)
            std::sort(due_.begin(), due_.end(), [](const Due& a, const Due& b) {
                if (a.frame != b.frame) return a.frame < b.frame;
                if (a.line != b.line) return a.line < b.line;
                return a.step < b.step;
            });
        for (const Due& d : due_) {
            Active& a = active_[d.active];
            Run(a, d.step, input);
            a.step = d.step + 1;
        }
        // Keeps the remaining events in their order. An event with steps still to come stays for a
        // later frame.
        active_.erase(std::remove_if(active_.begin(), active_.end(),
                                     [](const Active& a) { return a.step >= Steps(a.event); }),
                      active_.end());
    }

private:
    struct Active {
        InputEvent event;
        int step = 0;  // the next one to run
        // Where a swipe starts and ends, or where a click's element was pressed.
        engine::Vec2 from{0, 0}, to{0, 0};
        // Set once a click or hold has found its element; a press that failed must not be followed
        // by a release.
        bool pressed = false;
    };
    struct Due {
        int frame, line, step;
        std::size_t active;
    };

    void Run(Active& a, int step, engine::InputSystem& input) {
        using engine::TouchPhase;
        const InputEvent& e = a.event;
        switch (e.kind) {
        case InputEvent::Kind::Swipe:
            if (step == 0) {
                a.from = ScreenCentre(input);
                // One inch in the given direction, as dpi is pixels per inch. At 160 dpi on a
                // 1280x720 screen, a swipe up goes from (640, 360) to (640, 520). Both points are
                // stored so the later steps end where this one aimed.
                a.to = a.from + ScreenVector(e.direction) * input.screen.dpi;
                input.InjectTouch(kFinger, TouchPhase::Began, a.from);
            } else {
                // The move makes the full distance in one frame, and the end comes a frame later
                // at the same point.
                input.InjectTouch(kFinger, step == 1 ? TouchPhase::Moved : TouchPhase::Ended, a.to);
            }
            break;
        case InputEvent::Kind::Tap:
            input.InjectTouch(kFinger, step == 0 ? TouchPhase::Began : TouchPhase::Ended, ScreenCentre(input));
            break;
        case InputEvent::Kind::Touch: input.InjectTouch(kFinger, e.phase, e.position); break;
        case InputEvent::Kind::DPad: input.InjectButton(ButtonFor(e.direction), step == 0); break;
        case InputEvent::Kind::Key: input.InjectKey(e.key, step == 0); break;
        case InputEvent::Kind::Start: PressStart(); break;
        case InputEvent::Kind::Focus:
            // Keys, buttons and touches still held are let go before the game hears that focus is
            // lost.
            if (!e.on) input.ReleaseAll();
            engine::Engine::Current().SendApplicationFocus(e.on);
            break;
        case InputEvent::Kind::App: engine::Engine::Current().SendApplicationPause(e.on); break;
        case InputEvent::Kind::Quit: engine::Application::Quit(); break;
        case InputEvent::Kind::Click:
        case InputEvent::Kind::Hold:
            // Where the element is drawn when the press comes; the release lands at the same point.
            if (step == 0) {
                const std::optional<engine::Vec2> centre = StateDump::ShownElementCentre(std::string(e.name));
                if (!centre) {
                    // A line above 0 is what makes the script's failed() true. The record is
                    // shared with the script, so it can be read there once the run has stopped.
                    failure_->line = e.line;
                    failure_->error =
                        "line " + std::to_string(e.line) + ": no shown element named '" + std::string(e.name) + "'";
                    engine::Log::Error("input script: " + failure_->error);
                    engine::Application::Quit();
                    return;
                }
                a.from = *centre;
                a.pressed = true;
                input.InjectTouch(kFinger, TouchPhase::Began, a.from);
            } else if (a.pressed) {
                input.InjectTouch(kFinger, TouchPhase::Ended, a.from);
            }
            break;
        case InputEvent::Kind::Text: input.InjectText(e.name); break;
        case InputEvent::Kind::Drag:
            if (step == 0) {
                input.InjectTouch(kFinger, TouchPhase::Began, e.position);
            } else if (step < e.frames) {
                // The fraction of the way covered: with 4 frames the moves are at 0.25, 0.5 and
                // 0.75, so a drag from (0, 0) to (100, 40) passes (25, 10) first. The last step
                // uses the end point itself, free of rounding.
                const float t = static_cast<float>(step) / static_cast<float>(e.frames);
                input.InjectTouch(kFinger, TouchPhase::Moved, e.position + (e.to - e.position) * t);
            } else {
                input.InjectTouch(kFinger, TouchPhase::Ended, e.to);
            }
            break;
        }
    }

    std::deque<InputEvent> events_;  // by frame, from the next to come
    std::shared_ptr<const std::string> texts_;  // keeps the events' names alive
    std::shared_ptr<InputScript::RunFailure> failure_;
    std::vector<Active> active_;  // in the order they began
    std::vector<Due> due_;  // this frame's injections
};

void Play(engine::HeadlessHost& host, std::shared_ptr<ScriptPlayer> player) {
    // The closure owns the player through a shared pointer, so the player lives as long as the
    // host keeps the source, and copies of the closure advance the same player.
    host.AddSource([player = std::move(player)](int frame, engine::InputSystem& input) { player->Apply(frame, input); });
}

} // namespace

void InputScript::Schedule(engine::HeadlessHost& host) const& {
    // The events are copied, while the text store and failure record are shared. A script without
    // events adds no source to the host.
    if (!events.empty()) Play(host, std::make_shared<ScriptPlayer>(events, texts, failure));
}

void InputScript::Schedule(engine::HeadlessHost& host) && {
    // Only the events are moved out. The failure pointer is copied even here, so the script can
    // still be asked whether its run failed.
    if (!events.empty()) Play(host, std::make_shared<ScriptPlayer>(std::move(events), texts, failure));
}
