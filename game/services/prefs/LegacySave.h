#pragma once
// The legacy "savefile": one "key<separator>value" per line, read into typed
// values (a whole number in 32 bits is an int, a finite number a float holds
// is a float, anything else a text), keys in order of first appearance.
#include "engine/prefs/PrefValue.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tavrin::LegacySave {

using Entries = std::vector<std::pair<std::string, engine::PrefValue>>;

// Lines without the separator are skipped; a key that repeats keeps its last
// value (with one warning naming it).
Entries Parse(std::string_view content, char separator);

} // namespace Tavrin::LegacySave
