#pragma once
// One way every screen turns a term key into the words shown: the table's text
// in the current language, else the screen's own built-in English, else a
// character's identifier for "Trinklet/<id>", else the key itself.
#include <optional>
#include <string>
#include <string_view>

namespace Terms {

// `builtIn` is the English the screen carries for the term, if any. With a
// `source`, a term with no words anywhere logs one line naming it.
std::string Text(std::string_view key, std::optional<std::string_view> builtIn, const char* source = nullptr);

// Every {[NAME]} (the table's way) or {NAME} (the built-in English's) replaced by the value.
std::string Fill(std::string text, std::string_view name, std::string_view value);

} // namespace Terms
