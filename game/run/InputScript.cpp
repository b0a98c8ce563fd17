#include "game/run/InputScript.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/InputSystem.h"
#include "engine/resources/ContentFile.h"
#include "game/menus/GoalPanel.h"
#include "game/run/StateDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

namespace {

constexpr int kFinger = 0;

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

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

engine::Vec2 ScreenCentre(const engine::InputSystem& input) {
    return {static_cast<float>(input.screen.width) * 0.5f, static_cast<float>(input.screen.height) * 0.5f};
}

// Empty when the words make an event; else what is wrong with them.
std::string ParseEvent(const std::vector<std::string>& w, InputEvent& e) {
    const std::string& name = w[1];
    const std::size_t args = w.size() - 2;
    const auto arity = [&](std::size_t n, const char* form) -> std::string {
        return args == n ? std::string() : std::string("expected ") + form;
    };
    if (name == "swipe" || name == "dpad") {
        e.kind = name == "swipe" ? InputEvent::Kind::Swipe : InputEvent::Kind::DPad;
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
        const auto key = engine::KeyCodeFromName(w[2]);
        if (!key || *key == engine::KeyCode::None) return "unknown key '" + w[2] + "'";
        e.key = *key;
        return {};
    }
    if (name == "focus" || name == "app") {
        e.kind = name == "focus" ? InputEvent::Kind::Focus : InputEvent::Kind::App;
        const char* yes = name == "focus" ? "gained" : "pause";
        const char* no = name == "focus" ? "lost" : "resume";
        if (auto bad = arity(1, (name + " " + no + "|" + yes).c_str()); !bad.empty()) return bad;
        if (w[2] != yes && w[2] != no) return "unknown " + name + " event '" + w[2] + "'";
        e.on = w[2] == yes;
        return {};
    }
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
            if (!ParseInt(w[3], e.frames) || e.frames < 1 || e.frames > InputScript::MAX_SPAN)
                return "expected a frame count of 1 to " + std::to_string(InputScript::MAX_SPAN);
        }
        e.name = w[2];
        return {};
    }
    if (name == "drag") {
        e.kind = InputEvent::Kind::Drag;
        if (auto bad = arity(5, "drag X1 Y1 X2 Y2 FRAMES"); !bad.empty()) return bad;
        if (!ParseNumber(w[2], e.position.x) || !ParseNumber(w[3], e.position.y) || !ParseNumber(w[4], e.to.x) ||
            !ParseNumber(w[5], e.to.y))
            return "expected pixel numbers X1 Y1 X2 Y2";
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
            end = i + 1;
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= rest.size() || (rest[i + 1] != '"' && rest[i + 1] != '\\')) return false;
            out += rest[++i];
            continue;
        }
        out += c;
    }
    return false;
}

// A "<frame> text "..."" line; empty when it is not one (other verbs parse as words).
std::optional<std::string> ParseTextLine(const std::string& line, InputEvent& e) {
    const std::vector<std::string> words = Words(line);
    if (words.size() < 2 || words[1] != "text") return std::nullopt;
    if (!ParseInt(words[0], e.frame) || e.frame < 0 || e.frame > InputScript::MAX_FRAME)
        return "bad frame number '" + words[0] + "' (0 to " + std::to_string(InputScript::MAX_FRAME) + ")";
    e.kind = InputEvent::Kind::Text;
    const std::size_t verb = line.find("text");
    std::string_view rest = std::string_view(line).substr(verb + 4);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    std::size_t end = 0;
    if (!ParseQuoted(rest, e.name, end)) return std::string("expected text \"WORDS\"");
    rest.remove_prefix(end);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (!rest.empty() && rest.front() != '#') return std::string("nothing may follow the closing quote");
    return std::string();
}

void PressStart() {
    if (auto* panel = engine::FindObjectOfType<GoalPanel>()) panel->StartButtonPressed();
    else engine::Log::Warning("input script: 'start' found no goal panel in the scene");
}

} // namespace

InputScript InputScript::Parse(std::string_view text) {
    InputScript script;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line(text.substr(start, end - start));
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Typed text keeps its '#'s: the line is read before comments are cut.
        InputEvent typed;
        typed.line = number;
        if (const auto problem = ParseTextLine(line, typed)) {
            if (!problem->empty()) {
                script.error = "line " + std::to_string(number) + ": " + *problem + ": " + line;
                script.errorLine = number;
                script.events.clear();
                return script;
            }
            script.events.push_back(typed);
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
        else problem = ParseEvent(words, event);
        if (!problem.empty()) {
            script.error = "line " + std::to_string(number) + ": " + problem + ": " + line;
            script.errorLine = number;
            script.events.clear();
            return script;
        }
        script.events.push_back(event);
        if (end == text.size()) break;
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    InputScript script;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        script.error = "cannot read the input file: it does not exist";
    } else if (!std::filesystem::is_regular_file(status)) {
        script.error = std::filesystem::is_directory(status) ? "the input file is a folder"
                                                             : "the input file is not a regular file (a device or pipe)";
    } else if (std::optional<std::string> text = engine::ContentFile::ReadLimited(path, MAX_BYTES)) {
        return Parse(*text);
    } else {
        script.error = "cannot read the input file, or it is longer than " + std::to_string(MAX_BYTES) + " bytes";
    }
    return script;
}

void InputScript::Schedule(engine::HeadlessHost& host) const {
    using engine::InputSystem;
    using engine::TouchPhase;
    for (const InputEvent& e : events) {
        const int f = e.frame;
        switch (e.kind) {
        case InputEvent::Kind::Swipe: {
            const FaceDirection direction = e.direction;
            auto path = std::make_shared<std::pair<engine::Vec2, engine::Vec2>>();
            host.At(f, [path, direction](InputSystem& input) {
                path->first = ScreenCentre(input);
                path->second = path->first + ScreenVector(direction) * input.screen.dpi;
                input.InjectTouch(kFinger, TouchPhase::Began, path->first);
            });
            host.At(f + 1, [path](InputSystem& input) { input.InjectTouch(kFinger, TouchPhase::Moved, path->second); });
            host.At(f + 2, [path](InputSystem& input) { input.InjectTouch(kFinger, TouchPhase::Ended, path->second); });
            break;
        }
        case InputEvent::Kind::Tap: {
            host.At(f, [](InputSystem& input) { input.InjectTouch(kFinger, TouchPhase::Began, ScreenCentre(input)); });
            host.At(f + 1, [](InputSystem& input) { input.InjectTouch(kFinger, TouchPhase::Ended, ScreenCentre(input)); });
            break;
        }
        case InputEvent::Kind::Touch: {
            const TouchPhase phase = e.phase;
            const engine::Vec2 at = e.position;
            host.At(f, [phase, at](InputSystem& input) { input.InjectTouch(kFinger, phase, at); });
            break;
        }
        case InputEvent::Kind::DPad: {
            const std::string button = ButtonFor(e.direction);
            host.At(f, [button](InputSystem& input) { input.InjectButton(button, true); });
            host.At(f + 1, [button](InputSystem& input) { input.InjectButton(button, false); });
            break;
        }
        case InputEvent::Kind::Key: {
            const engine::KeyCode key = e.key;
            host.At(f, [key](InputSystem& input) { input.InjectKey(key, true); });
            host.At(f + 1, [key](InputSystem& input) { input.InjectKey(key, false); });
            break;
        }
        case InputEvent::Kind::Start: host.At(f, [](InputSystem&) { PressStart(); }); break;
        case InputEvent::Kind::Focus: {
            const bool gained = e.on;
            host.At(f, [gained](InputSystem& input) {
                if (!gained) input.ReleaseAll();
                engine::Engine::Current().SendApplicationFocus(gained);
            });
            break;
        }
        case InputEvent::Kind::App: {
            const bool paused = e.on;
            host.At(f, [paused](InputSystem&) { engine::Engine::Current().SendApplicationPause(paused); });
            break;
        }
        case InputEvent::Kind::Quit: host.At(f, [](InputSystem&) { engine::Application::Quit(); }); break;
        case InputEvent::Kind::Click:
        case InputEvent::Kind::Hold: {
            // Where the element is drawn when the press comes; the release lands at the same point.
            auto at = std::make_shared<std::optional<engine::Vec2>>();
            const std::string name = e.name;
            const int line = e.line;
            const auto failure = this->failure;
            host.At(f, [at, name, line, failure](InputSystem& input) {
                *at = StateDump::ShownElementCentre(name);
                if (!*at) {
                    failure->line = line;
                    failure->error = "line " + std::to_string(line) + ": no shown element named '" + name + "'";
                    engine::Log::Error("input script: " + failure->error);
                    engine::Application::Quit();
                    return;
                }
                input.InjectTouch(kFinger, TouchPhase::Began, **at);
            });
            host.At(f + (e.kind == InputEvent::Kind::Hold ? e.frames : 1), [at](InputSystem& input) {
                if (*at) input.InjectTouch(kFinger, TouchPhase::Ended, **at);
            });
            break;
        }
        case InputEvent::Kind::Text: {
            const std::string typed = e.name;
            host.At(f, [typed](InputSystem& input) { input.InjectText(typed); });
            break;
        }
        case InputEvent::Kind::Drag: {
            const engine::Vec2 from = e.position, to = e.to;
            const int frames = e.frames;
            host.At(f, [from](InputSystem& input) { input.InjectTouch(kFinger, TouchPhase::Began, from); });
            for (int i = 1; i < frames; ++i) {
                const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
                host.At(f + i, [at](InputSystem& input) { input.InjectTouch(kFinger, TouchPhase::Moved, at); });
            }
            host.At(f + frames, [to](InputSystem& input) { input.InjectTouch(kFinger, TouchPhase::Ended, to); });
            break;
        }
        }
    }
}
