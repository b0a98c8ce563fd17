/*
 * Pairs each lookup with an English fallback. Term scans the small table for the key and passes
 * both to Terms::Text; the parameter form fills a placeholder in that result. A key missing from
 * the table is still looked up, just without a fallback.
 */
#include "game/menus/PanelTerms.h"

#include "game/services/localisation/Terms.h"
#include "engine/ui/LocalizedText.h"

#include <cctype>
#include <utility>

namespace PanelTerms {

namespace {

struct Entry {
    std::string_view key, text;
};

constexpr Entry kEnglish[] = {
    {"End/Perfect", "Perfect!"},
    {"End/WellDone", "Well done!"},
    {"Any/Score", "Score"},
    {"Any/CurrentBest", "Best: {NUMBER}"},
    {"End/NewRecord", "New record!"},
    {"End/GameOver", "Game over"},
    {"Any/Continue", "Continue"},
    {"Any/Paused", "Paused"},
    {"End/TryAgain", "Try again!"},
    {"VIP/Levels/Complete", "You finished every level!"},
    {"VIP/Levels/Perfect", "Every level is perfect!"},
    {"VIP/Levels/Description", "Ask a grown-up to open Settings\nfor your VIP code."},
    {"FreeGift/Title", "Free gift!"},
    {"FreeGift/Next", "Next gift in"},
    {"Reward/Title", "You got coins!"},
    {"Advert/Watch", "Coins!"},
    {"Any/Restart", "Restart"},
    {"Any/Menu", "Menu"},
    {"Any/Settings", "Settings"},
    {"Any/Characters", "Friends"},
    {"Any/Gatcha", "Surprise"},
    {"FreeGift/Claim", "Gift!"},
};

} // namespace

std::string Term(std::string_view key) {
    // Stays empty for an unknown key, which differs from a fallback of empty text. The scan
    // doesn't stop at a match, so a duplicate key would take its last entry.
    std::optional<std::string_view> english;
    for (const Entry& entry : kEnglish)
        if (entry.key == key) english = entry.text;
    return Terms::Text(key, english);
}

std::string Term(std::string_view key, std::string_view parameter, std::string_view value) {
    return Terms::Fill(Term(key), parameter, value);
}

std::string Upper(std::string text) { return engine::LocalizedText::ToUpper(text); }

// The views point at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> BuiltInKeys() {
    std::vector<std::string_view> keys;
    for (const Entry& entry : kEnglish) keys.push_back(entry.key);
    return keys;
}

} // namespace PanelTerms
