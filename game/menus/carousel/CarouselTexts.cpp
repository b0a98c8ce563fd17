#include "game/menus/carousel/CarouselTexts.h"

#include "engine/core/Log.h"
#include "engine/external/localisation/Localization.h"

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
    if (engine::Localization::table().HasTerm(key)) {
        std::string text = engine::Localization::Get(key);
        if (!text.empty()) return text;
    }
    for (const auto& [k, text] : kEnglish)
        if (k == key) return std::string(text);
    // A character's name is its identifier until the table names it.
    constexpr std::string_view trinklet = "Trinklet/";
    if (key.substr(0, trinklet.size()) == trinklet) return std::string(key.substr(trinklet.size()));
    engine::Log::Warning("CarouselTexts: no text for the term '" + std::string(key) + "'");
    return std::string(key);
}

std::string Term(std::string_view key, std::string_view parameter, std::string_view value) {
    std::string text = Term(key);
    for (const std::string& mark : {"{[" + std::string(parameter) + "]}", "{" + std::string(parameter) + "}"})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

std::vector<std::string_view> BuiltInKeys() {
    std::vector<std::string_view> keys;
    for (const auto& entry : kEnglish) keys.push_back(entry.first);
    return keys;
}

} // namespace CarouselTexts
