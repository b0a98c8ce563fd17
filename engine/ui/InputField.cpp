/*
 * Edits one line of text held as code points, so the caret and the character limit count
 * characters, while UTF-8 is used only on the way in and out. Typed and set text passes through
 * Allows one character at a time; the result goes to Assign, the one place that changes chars_,
 * which then redraws and notifies. An edit runs from ActivateInputField through Update's key
 * handling to End. The frame numbers kept at both ends stop a single key press from both starting
 * and ending an edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {

// The lead byte's high bits give the number of continuation bytes, or -1 for a byte that cannot
// lead. For C3 A9, extra is 1, the lead keeps 3, and (3 << 6) | 0x29 gives U+00E9. Nothing is put
// in place of malformed input, so the result may be shorter than expected.
std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // Only a multi-byte sequence can run past the end; the extra 1 keeps this test from
        // rejecting a final ASCII byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size() + (extra == 0 ? 1 : 0)) {
            ++i;  // a broken sequence: its byte is dropped
            continue;
        }
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            if ((n >> 6) != 2) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        // Steps over the whole sequence even when a continuation byte was wrong, so such a
        // sequence yields no character.
        i += static_cast<std::size_t>(extra) + 1;
        if (ok) out.push_back(c);
    }
    return out;
}

// Each branch writes the shortest form for its range: U+20AC is below 0x10000 and becomes E2 82
// AC.
std::string Encode(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// Past ASCII every printable character counts as a letter: names in any script.
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || c >= 0xC0; }
// Newline and tab fall in the first range, which keeps the text on one line.
bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

} // namespace

std::string InputField::text() const { return Encode(chars_); }

// Filters as if the characters were typed one after another at the end, so each is judged against
// those already kept: "12a3" becomes "123" in an IntegerNumber field. Works on a readOnly field
// too, since that flag only bars editing.
void InputField::SetText(const std::string& text) {
    std::u32string kept;
    for (char32_t c : Decode(text))
        if (Allows(kept, static_cast<int>(kept.size()), c)) kept.push_back(c);
    Assign(kept, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    std::u32string kept;
    for (char32_t c : Decode(text))
        if (Allows(kept, static_cast<int>(kept.size()), c)) kept.push_back(c);
    Assign(kept, false);
}

// Setting the same text is silent. The caret is pulled back inside a shorter text before Refresh,
// and listeners are called last, when text and display already agree.
void InputField::Assign(const std::u32string& text, bool notify) {
    if (text == chars_) return;
    chars_ = text;
    caret_ = std::min(caret_, static_cast<int>(chars_.size()));
    Refresh();
    if (notify) onValueChanged.Invoke(Encode(chars_));
}

// Judges c against the text as it would stand just before the insertion, with position between 0
// and text.size(). It may also rewrite c, so callers must insert the c they get back and not the
// one they passed.
bool InputField::Allows(const std::u32string& text, int position, char32_t& c) const {
    if (IsControl(c)) return false;
    if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return false;
    const auto at = static_cast<std::size_t>(position);
    const char32_t before = at > 0 ? text[at - 1] : 0;
    switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password: return true;
    case ContentType::Pin: return IsDigit(c);
    case ContentType::IntegerNumber:
        // A digit may not go in front of an existing minus, which would leave the minus in the
        // middle.
        if (IsDigit(c)) return !(at == 0 && !text.empty() && text[0] == U'-');
        return c == U'-' && at == 0 && (text.empty() || text[0] != U'-');
    case ContentType::DecimalNumber:
        if (IsDigit(c)) return !(at == 0 && !text.empty() && text[0] == U'-');
        if (c == U'-') return at == 0 && (text.empty() || text[0] != U'-');
        if (c == U'.' || c == U',') {
            // A comma is stored as a point, so "1,5" becomes "1.5"; a second separator of either
            // kind is refused.
            c = U'.';
            return text.find(U'.') == std::u32string::npos;
        }
        return false;
    case ContentType::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c);
    case ContentType::Name:
        if (IsLetter(c)) {
            // A word's first letter is upper-case, the rest lower-case.
            const bool wordStart = at == 0 || before == U' ' || before == U'\'';
            // Only ASCII letters change case: typing "o'NEIL" gives "O'Neil", while other scripts
            // stay as typed.
            if (c < 0x80) {
                if (wordStart && c >= U'a' && c <= U'z') c -= 32;
                if (!wordStart && c >= U'A' && c <= U'Z') c += 32;
            }
            return true;
        }
        if (c == U' ' || c == U'\'') return at > 0 && before != U' ' && before != U'\'';
        return false;
    case ContentType::EmailAddress:
        if (IsAsciiLetter(c) || IsDigit(c)) return true;
        if (c == U'@') return text.find(U'@') == std::u32string::npos;
        // Looks at both neighbours, because the caret may stand just before an existing dot.
        if (c == U'.') return before != U'.' && (at >= text.size() || text[at] != U'.');
        return std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
    }
    return false;
}

// Clamping lets the arrow keys ask for one step past either end without a check of their own.
void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(chars_.size()));
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || readOnly || !IsInteractable() || !isActiveAndEnabled()) return;
    focused_ = true;
    activatedFrame_ = Time::frameCount();
    // Kept for Escape, which puts this text back through End(true).
    original_ = chars_;
    caret_ = static_cast<int>(chars_.size());
    Select();
    Refresh();
}

void InputField::DeactivateInputField() { End(false); }

bool InputField::hadKeyboardFocusThisFrame() const { return focused_ || endedFrame_ == Time::frameCount(); }

// Clears focused_ before any listener runs, so a listener that ends the edit again returns at once
// and onEndEdit fires once per edit. Escape reports too: the restored text goes to onValueChanged
// if it differs, then to onEndEdit.
void InputField::End(bool revert) {
    if (!focused_) return;
    focused_ = false;
    endedFrame_ = Time::frameCount();
    if (revert) Assign(original_, true);
    // Needed even when the text did not change, to take the caret out of the display.
    Refresh();
    onEndEdit.Invoke(Encode(chars_));
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit() {
    if (Time::frameCount() != endedFrame_) ActivateInputField();  // not the Return that just ended it
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    End(false);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

// Ends a running edit first, so its text is still reported when the field is switched off in the
// middle of typing.
void InputField::OnDisable() {
    End(false);
    Selectable::OnDisable();
}

// Tests each character against the text with the earlier ones already in, so a paste stops at the
// limit and refused characters are skipped without losing the rest.
void InputField::Insert(const std::u32string& typed) {
    std::u32string next = chars_;
    int caret = caret_;
    for (char32_t c : typed) {
        if (!Allows(next, caret, c)) continue;
        next.insert(next.begin() + caret, c);
        ++caret;
    }
    caret_ = caret;
    Assign(next, true);
    Refresh();
}

// The range check makes Backspace at the start (from -1) and Delete at the end do nothing.
void InputField::Erase(int from, int count) {
    if (from < 0 || count <= 0 || from + count > static_cast<int>(chars_.size())) return;
    std::u32string next = chars_;
    next.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    caret_ = from;
    Assign(next, true);
    Refresh();
}

// Ending keys are handled first and return, so nothing typed in that same frame is added.
// Otherwise erasing and caret moves come before the typed characters, which go in at the caret's
// new place.
void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    if (!IsInteractable()) {
        End(false);
        return;
    }
    if (Time::frameCount() == activatedFrame_) return;  // the key that started the edit
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        End(false);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        End(true);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) Erase(caret_ - 1, 1);
    if (Input::GetKeyDown(KeyCode::Delete)) Erase(caret_, 1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(static_cast<int>(chars_.size()));
    if (const std::string& typed = Input::inputString(); !typed.empty()) Insert(Decode(typed));
}

// Builds what is seen without touching chars_: asterisks, one per character so the caret index
// still fits, then the caret as an extra character. "abc" with the caret at 1 shows as "a|bc".
void InputField::Refresh() {
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(chars_.empty() && !focused_);
    Text* shown = textComponent.get();
    if (!shown) return;
    std::u32string display = chars_;
    if (contentType == ContentType::Password || contentType == ContentType::Pin)
        display.assign(chars_.size(), asteriskChar);
    if (focused_) display.insert(display.begin() + std::min(caret_, static_cast<int>(display.size())), caretChar);
    const std::string utf8 = Encode(display);
    if (utf8 != shown->text()) shown->SetText(utf8);
}

} // namespace engine
