#pragma once
// The game's translations at start-up: the table from the content folder
// (localisation/Terms.csv) and the first language: `lang` (the --lang option)
// when the table has it, else the player's stored choice, else the system's
// language, else English. Reminders' texts are translated from then on.
#include <optional>
#include <string>

namespace LocalizationSetup {

inline constexpr const char* kTable = "localisation/Terms.csv";

void Start(const std::optional<std::string>& lang);

} // namespace LocalizationSetup
