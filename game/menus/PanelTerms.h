#pragma once
// The panels' words, looked up by term key ("End/Perfect", "Trinklet/<id>", ...),
// so no panel holds a player-visible literal. English until the localisation
// table reaches play; a key without a text comes back as itself.
#include <string>
#include <string_view>

namespace PanelTerms {

std::string Term(std::string_view key);
// The term with "{NAME}" replaced by the value.
std::string Term(std::string_view key, std::string_view parameter, std::string_view value);
std::string Upper(std::string text);

} // namespace PanelTerms
