#pragma once
// The player-visible words of the carousel and the unlock draw, by term key
// ("Any/Play", "Gatcha/New", ...). One lookup so every text has a key; English
// until the localisation facility takes these keys over.
#include <string>
#include <string_view>

namespace CarouselTexts {

// The English text of a term; the key itself (and one log line) for an unknown key.
std::string Term(std::string_view key);
// A term whose text holds "{0}", with the value put in its place.
std::string Term(std::string_view key, const std::string& value);

} // namespace CarouselTexts
