/*
 * Reads the save text in two passes. The first splits it into lines and each line at a separator,
 * collecting raw texts in order while a map from key to position catches repeats. The second gives
 * each value its type by trying whole number, then float, then text, so a value that a later line
 * replaced has no effect on the type.
 */
#include "game/services/prefs/LegacySave.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <map>
#include <optional>
#include <sstream>

namespace Tavrin::LegacySave {

namespace {

// The range from tab to carriage return lets numbers on lines ending in "\r\n" still parse.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign and decimal digits, surrounding white space allowed, in range of 32 bits.
std::optional<int32_t> ParseInt32(std::string_view raw) {
    std::string_view text = Trim(raw);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
        // Lets one past the maximum through, since -2147483648 has its sign applied only later;
        // stopping here also keeps long digit runs from overflowing the 64-bit value.
        if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Refuses 2147483648 without a minus sign, which Parse then reads as a float.
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// Optional sign, digits with an optional "." (at least one digit), optional
// exponent; surrounding white space allowed. Values beyond float's range are
// not floats (they are kept as text).
std::optional<float> ParseFloat(std::string_view raw) {
    const std::string_view text = Trim(raw);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass but "." does not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    // The stream alone would accept "5 gems" as 5, so the whole text must have matched first.
    if (i != text.size()) return std::nullopt;
    std::istringstream in{std::string(text)};
    // Keeps "." as the decimal mark whatever global locale is set.
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    if (in.fail() || !std::isfinite(value)) return std::nullopt;
    // Checked while still a double: 1e39 is finite there but does not fit a float.
    if (std::fabs(value) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(value);
}

} // namespace

Entries Parse(std::string_view content, char separator) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::map<std::string, std::size_t, std::less<>> index;
    std::size_t start = 0;
    while (start <= content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        const std::string_view line(content.data() + start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        // Only the first separator cuts, so with ':' the line "a:b:c" gives key "a" and value
        // "b:c".
        const std::size_t cut = line.find(separator);
        if (cut == std::string_view::npos) continue;
        std::string key(line.substr(0, cut));
        std::string value(line.substr(cut + 1));
        if (auto it = index.find(key); it != index.end()) {
            // Stopping here would leave the save unmigrated at every launch.
            engine::Log::Warning("Legacy save: key (" + key + ") occurs more than once; its last value is kept");
            // Replacing in place keeps the key's first position and leaves the stored indexes
            // valid.
            entries[it->second].second = std::move(value);
            continue;
        }
        // Must come before the key is moved away on the next line.
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
    }

    Entries typed;
    typed.reserve(entries.size());
    for (auto& [key, value] : entries) {
        // Whole numbers go first because ParseFloat would take them too: "7" becomes an int, "7.0"
        // a float.
        if (std::optional<int32_t> number = ParseInt32(value)) {
            typed.emplace_back(std::move(key), engine::PrefValue(*number));
        } else if (std::optional<float> real = ParseFloat(value)) {
            typed.emplace_back(std::move(key), engine::PrefValue(*real));
        } else {
            // The parsers trim only their own view, so a text keeps its surrounding white space.
            typed.emplace_back(std::move(key), engine::PrefValue(std::move(value)));
        }
    }
    return typed;
}

} // namespace Tavrin::LegacySave
