#pragma once
// The player-visible words of the carousel and the unlock draw, by term key
// ("Any/Play", "Gatcha/New", ...): the localisation table's text in the current
// language, else the built-in English, else the key itself (logged once a call).
#include <string>
#include <string_view>
#include <vector>

namespace CarouselTexts {

std::string Term(std::string_view key);
// The term with its parameter "{[NAME]}" (or the built-in English's "{NAME}") replaced by the value.
std::string Term(std::string_view key, std::string_view parameter, std::string_view value);
// The keys that have a built-in English text.
std::vector<std::string_view> BuiltInKeys();

} // namespace CarouselTexts
