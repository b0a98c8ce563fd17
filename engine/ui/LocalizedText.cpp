/*
 * Looks up a term, fills in its parameters and writes the result into the Text on the same object.
 * Setters, enabling and language changes all lead to Refresh, which rebuilds the string from the
 * term each time. The term and parameters are public, and a value written straight into them shows
 * only at the next Refresh.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Maps one character to exactly one, so ß, whose capital form would need two letters, is left
// alone.
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // Latin-1: à..þ but ÷.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
    if (c == 0xFF) return 0x178;  // ÿ → Ÿ
    // Latin Extended-A pairs capital, small, from Ā; ı, ĸ, ŉ and ſ have no pair of that kind.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1) ? c - 1 : c;
    // Here the capitals are the odd codes: ł (0x142) becomes Ł (0x141).
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
    return c;
}

} // namespace

void LocalizedText::SetTerm(std::string newTerm) {
    term = std::move(newTerm);
    Refresh();
}

// Values stay when the term changes; setting a name again replaces its value.
void LocalizedText::SetParameter(std::string_view name, std::string value) {
    parameters[std::string(name)] = std::move(value);
    Refresh();
}

void LocalizedText::Refresh() {
    if (term.empty()) return;
    Text* text = GetComponent<Text>();
    if (!text) return;
    std::string shown = Localization::Get(term);
    if (shown.empty()) shown = term;
    // Fills the parameters before the capitals: upper-casing first would alter the names inside
    // the placeholders. The values therefore come out in capitals too, and a key shown for want of
    // a translation is treated the same way.
    shown = Localization::ApplyParameters(shown, parameters);
    text->SetText(upperCase ? ToUpper(shown) : shown);
}

LocalizedText& LocalizedText::Bind(Text& text, std::string term, bool upperCase) {
    LocalizedText* localized = text.GetComponent<LocalizedText>();
    if (!localized) localized = &text.gameObject().AddComponent<LocalizedText>();
    // Must be set before SetTerm, which already writes the text.
    localized->upperCase = upperCase;
    localized->SetTerm(std::move(term));
    return *localized;
}

std::string LocalizedText::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : FontAtlas::DecodeUtf8(text)) AppendUtf8(out, Upper(c));
    return out;
}

void LocalizedText::Awake() {
    // Told while it exists, even when inactive, so it is right the moment it shows.
    listener_ = Localization::AddLanguageChangedListener([this] { Refresh(); });
}

void LocalizedText::OnEnable() { Refresh(); }

// The listener holds a bare pointer to this component, so it has to be removed before the
// component is gone.
void LocalizedText::OnDestroy() {
    Localization::RemoveLanguageChangedListener(listener_);
    listener_ = 0;
}

} // namespace engine
