#pragma once
// The words of the grown-ups' screens, looked up by term key. One function, so
// the localisation table can take over with a change in Term.cpp alone.
#include <string>

namespace Screens {

// The text of that term in the current language; the key itself (and one log
// line) for a key the table does not know.
std::string Term(const std::string& key);

// The term's text with every "{NAME}" replaced by its value.
std::string Fill(std::string text, const std::string& name, const std::string& value);

// Upper case for the question's words (ASCII letters; others are kept as they are).
std::string Upper(std::string text);

} // namespace Screens
