#pragma once
// One stored preference: a 32-bit int, a 32-bit float or a text, and the
// names the stores write for each kind.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int32_t, float, std::string>;

enum class PrefKind { Int, Float, Text };

inline PrefKind KindOf(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// "int", "float", "text": the kind's name in the save files and state dumps.
std::string_view PrefKindName(PrefKind kind);
std::optional<PrefKind> PrefKindFromName(std::string_view name);

} // namespace engine
