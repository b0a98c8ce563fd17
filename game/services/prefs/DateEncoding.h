#pragma once
// The text form of stored dates: month/day/year, a space, 24-hour time with
// seconds, always in universal time ("12/17/2026 15:38:32"). One fixed,
// culture-independent pattern, so that every device reads back what it wrote.
#include "game/services/prefs/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tavrin {

// "MM/dd/yyyy HH:mm:ss" of the fields as given.
std::string FormatDateFields(const CivilTime& fields);

// The moment in universal time, to the second (milliseconds are dropped).
// Moments outside years 1 to 9999 are written as the nearest end of that range.
std::string EncodeDate(const DateTime& moment);

// The moment the text names, taken as universal time and marked Utc. Month,
// day and hour take one or two digits, minutes and seconds two, the year four;
// nothing may stand before or after. Out-of-range fields (month 13, 30
// February, hour 24) and anything else give nullopt.
std::optional<DateTime> ParseDate(std::string_view text);

} // namespace Tavrin
