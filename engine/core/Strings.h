#pragma once
// Small text helpers shared by the engine's parsers.
#include <cctype>
#include <string_view>

namespace engine {

// ASCII letters compared without case; other bytes as they are.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace engine
