#pragma once
// The panels' words, looked up by term key ("End/Perfect", "Trinklet/<id>", ...),
// so no panel holds a player-visible literal: the localisation table's text in
// the current language, else the built-in English, else the key itself.
#include <string>
#include <string_view>
#include <vector>

namespace PanelTerms {

std::string Term(std::string_view key);
// The term with "{NAME}" replaced by the value.
std::string Term(std::string_view key, std::string_view parameter, std::string_view value);
std::string Upper(std::string text);
// The keys that have a built-in English text.
std::vector<std::string_view> BuiltInKeys();

} // namespace PanelTerms
