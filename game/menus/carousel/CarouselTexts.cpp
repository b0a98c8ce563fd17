#include "game/menus/carousel/CarouselTexts.h"

#include "engine/core/Log.h"

#include <array>
#include <utility>

namespace CarouselTexts {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kEnglish{{
    {"Any/Play", "Play"},
    {"Carousel/Best", "Best: {0}"},
    {"Carousel/Locked", "Locked"},
    {"Gatcha/Unlock", "Unlock"},
    {"Gatcha/More", "more"},
    {"Gatcha/New", "New!"},
    {"Gatcha/Duplicate", "Duplicate"},
    {"Gatcha/Again", "Again"},
}};
} // namespace

std::string Term(std::string_view key) {
    // A character's name is its identifier until the names are translated.
    constexpr std::string_view trinklet = "Trinklet/";
    if (key.substr(0, trinklet.size()) == trinklet) return std::string(key.substr(trinklet.size()));
    for (const auto& [k, text] : kEnglish)
        if (k == key) return std::string(text);
    engine::Log::Warning("CarouselTexts: no text for the term '" + std::string(key) + "'");
    return std::string(key);
}

std::string Term(std::string_view key, const std::string& value) {
    std::string text = Term(key);
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

} // namespace CarouselTexts
