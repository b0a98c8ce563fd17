/*
 * Turns a term key into player-visible words: the key goes to the localisation service along with
 * the English fallback from the table here, if there is one. The three-argument form fills one
 * placeholder in the text the plain form returns.
 */
#include "game/menus/carousel/CarouselTexts.h"

#include "game/services/localisation/Terms.h"

#include <array>
#include <utility>

namespace CarouselTexts {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kEnglish{{
    {"Any/Play", "Play"},
    {"Any/CurrentBest", "Best: {NUMBER}"},
    {"Carousel/Locked", "Locked"},
    {"Gatcha/Unlock", "Unlock"},
    {"Gatcha/More", "more"},
    {"Gatcha/New", "New!"},
    {"Gatcha/Duplicate", "Duplicate"},
    {"Gatcha/Again", "Again"},
}};
} // namespace

std::string Term(std::string_view key) {
    // Left empty for a key without an entry, such as the "Trinklet/" names, so the service is told
    // there is no English to fall back on.
    std::optional<std::string_view> english;
    for (const auto& entry : kEnglish)
        if (entry.first == key) english = entry.second;
    return Terms::Text(key, english, "CarouselTexts");
}

std::string Term(std::string_view key, std::string_view parameter, std::string_view value) {
    return Terms::Fill(Term(key), parameter, value);
}

std::vector<std::string_view> BuiltInKeys() {
    std::vector<std::string_view> keys;
    for (const auto& entry : kEnglish) keys.push_back(entry.first);
    return keys;
}

} // namespace CarouselTexts
