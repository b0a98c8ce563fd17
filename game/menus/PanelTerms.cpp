#include "game/menus/PanelTerms.h"

#include "engine/external/localisation/Localization.h"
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
    if (engine::Localization::table().HasTerm(key)) {
        std::string text = engine::Localization::Get(key);
        if (!text.empty()) return text;
    }
    for (const Entry& entry : kEnglish)
        if (entry.key == key) return std::string(entry.text);
    // A collectible's term is its own name until the table names it.
    constexpr std::string_view trinklet = "Trinklet/";
    if (key.substr(0, trinklet.size()) == trinklet) return std::string(key.substr(trinklet.size()));
    return std::string(key);
}

std::string Term(std::string_view key, std::string_view parameter, std::string_view value) {
    std::string text = Term(key);
    // The table writes parameters as {[NAME]}; the built-in English as {NAME}.
    for (const std::string& mark : {"{[" + std::string(parameter) + "]}", "{" + std::string(parameter) + "}"})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

std::string Upper(std::string text) { return engine::LocalizedText::ToUpper(text); }

std::vector<std::string_view> BuiltInKeys() {
    std::vector<std::string_view> keys;
    for (const Entry& entry : kEnglish) keys.push_back(entry.key);
    return keys;
}

} // namespace PanelTerms
