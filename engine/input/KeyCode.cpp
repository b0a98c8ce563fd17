/*
 * Translates key codes to text and back through one table indexed by enumerator value. KeyCodeName
 * indexes it directly and KeyCodeFromName scans it, so both directions share one spelling. The
 * returned views point at string literals and stay valid for the whole run.
 */
#include "engine/input/KeyCode.h"

#include "engine/core/Strings.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
// In enumerator order; the static_assert below keeps the two in step.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "Backspace", "Tab", "Return", "Escape", "Space",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "UpArrow", "DownArrow", "RightArrow", "LeftArrow",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket",
    "Backslash", "BackQuote",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
};
static_assert(kNames[static_cast<int>(KeyCode::F12)] == "F12");
// A name left out shifts those after it, and the array would quietly pad its end with an empty
// view; checking the last key catches that at compile time.
static_assert(kNames[static_cast<int>(KeyCode::KeypadMinus)] == "KeypadMinus");

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    // Count itself lands here too, as does an out-of-range integer cast to KeyCode.
    if (index < 0 || index >= kKeyCodeCount) return kNames[0];
    return kNames[static_cast<std::size_t>(index)];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts past None, so the text "None" gives nullopt and not KeyCode::None.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (EqualsIgnoreCase(kNames[static_cast<std::size_t>(i)], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

} // namespace engine
