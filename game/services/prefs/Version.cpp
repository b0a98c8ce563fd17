/*
 * Turns dotted version text into numbers and back, with -1 standing for a part that was not given,
 * so "1.0" and "1.0.0" stay different when written out again.
 */
#include "game/services/prefs/Version.h"

#include <limits>

namespace Tavrin {

std::optional<Version> Version::Parse(std::string_view text) {
    int parts[4] = {-1, -1, -1, -1};
    int count = 0;
    std::size_t pos = 0;
    while (true) {
        if (count == 4) return std::nullopt;
        long long value = 0;
        std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + (text[pos] - '0');
            // Tested after each digit, so value cannot overflow long long however many digits the
            // text has.
            if (value > std::numeric_limits<int>::max()) return std::nullopt;
            ++pos;
        }
        // No digit was read here, which rejects empty text, "1..2" and the trailing dot of "1.".
        if (pos == start) return std::nullopt;
        parts[count++] = static_cast<int>(value);
        if (pos == text.size()) break;
        if (text[pos] != '.') return std::nullopt;
        ++pos;
    }
    if (count < 2) return std::nullopt;
    return Version(parts[0], parts[1], parts[2], parts[3]);
}

std::string Version::ToString() const {
    std::string out = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) {
        out += "." + std::to_string(build);
        if (revision >= 0) out += "." + std::to_string(revision);
    }
    return out;
}

} // namespace Tavrin
