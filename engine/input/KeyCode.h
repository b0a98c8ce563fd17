#pragma once
// Keyboard keys, as hosts inject them and game code reads them. The names
// (KeyCodeName) are the enumerator names, for scripts and log lines.
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Backspace, Tab, Return, Escape, Space,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    UpArrow, DownArrow, RightArrow, LeftArrow,
    Insert, Delete, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash, BackQuote,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    Count  // not a key: the number of key codes
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "Escape", "A", "Alpha1", "F12"; "None" for None and for values out of range.
std::string_view KeyCodeName(KeyCode key);
// The inverse of KeyCodeName, ignoring case; nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

} // namespace engine
