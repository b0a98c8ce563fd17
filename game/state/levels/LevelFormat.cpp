/*
 * Parses comma-separated level text into a header and lanes, and preset text into lists of fields.
 * ParseLevel drops empty lines, reads the first one left as the header and the rest as lanes,
 * whose first field goes to ParseLaneHead. ParsePresets keeps empty lines, so a preset's position
 * still matches its line in the text. Both cut input beyond the lane and field limits and log what
 * was cut. A bad header number or lane head does not stop the parsing.
 */
#include "game/state/levels/LevelFormat.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace LevelFormat {

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Start may equal the size, after a final newline or for empty text; that last empty piece is
    // dropped below, and start then passes the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Windows line ends leave a carriage return, removed before the empty test so that a line
        // holding nothing else is dropped too. A line of spaces is kept.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            // What follows the last comma is a field even when empty: "a,,b" gives three fields,
            // "a," two and an empty line one. Callers can thus use fields[0] without a check.
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

std::optional<int> ParseInt(std::string_view field) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!field.empty() && isSpace(field.front())) field.remove_prefix(1);
    while (!field.empty() && isSpace(field.back())) field.remove_suffix(1);
    // std::from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Both tests are needed: the error covers text without digits and values outside int, the end
    // position covers leftovers such as "12x".
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    return value;
}

Header ParseHeader(std::string_view line) {
    const std::vector<std::string> fields = SplitFields(line);
    Header header;
    header.trinkletName = fields[0];
    // A field that is present but not a number counts as 0.
    if (fields.size() > 1) header.extraA = ParseInt(fields[1]).value_or(0);
    if (fields.size() > 2) header.extraB = ParseInt(fields[2]).value_or(0);
    return header;
}

int PerfectSteps(const Header& header, int lineCount) {
    // Added as long long because two header values near the int limit would overflow int; the
    // clamp then brings the sum back into range.
    const long long sum = static_cast<long long>(header.extraA) + header.extraB + lineCount + 2;
    return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const std::vector<std::pair<std::string, SegmentType>>& LaneKinds() {
    // The order is part of the format, as ParseLaneHead takes the first prefix that fits. With
    // Street before StreetPawlets, "StreetPawletsR3" would match Street, leaving "PawletsR3", from
    // which neither direction nor speed could be read.
    static const std::vector<std::pair<std::string, SegmentType>> kinds = {
        {"Pavement", SegmentType::Pavement},      {"StreetPawlets", SegmentType::StreetPawlets},
        {"Street", SegmentType::Street},          {"Water", SegmentType::River},
        {"Train", SegmentType::Train},            {"GrassPawlets", SegmentType::GrassPawlets},
        {"Grass", SegmentType::Grass},
    };
    return kinds;
}

std::optional<LaneHead> ParseLaneHead(std::string_view head) {
    LaneHead result;
    bool matched = false;
    for (const auto& [prefix, type] : LaneKinds()) {
        if (head.substr(0, prefix.size()) == prefix) {
            result.kind = prefix;
            result.type = type;
            head.remove_prefix(prefix.size());
            matched = true;
            break;
        }
    }
    if (!matched) return std::nullopt;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Direction, speed and spawn range are each optional but must come in this order.
    // "StreetR3-25" gives direction 1, speed 3, spawnMin 2 and spawnMax 5; a missing part keeps
    // its default.
    if (!head.empty() && (head.front() == 'R' || head.front() == 'L')) {
        result.direction = head.front() == 'R' ? 1 : -1;
        head.remove_prefix(1);
    }
    if (!head.empty() && isDigit(head.front())) {
        result.speed = head.front() - '0';
        head.remove_prefix(1);
    }
    // Numbers here are single digits and leftovers are ignored: "StreetR12-25" reads speed 1, and
    // the "2" before the dash keeps the spawn range from being read.
    if (head.size() >= 3 && head[0] == '-' && isDigit(head[1]) && isDigit(head[2])) {
        result.spawnMin = head[1] - '0';
        result.spawnMax = head[2] - '0';
    }
    return result;
}

Level ParseLevel(std::string_view text, std::string_view source) {
    Level level;
    std::vector<std::string> lines = SplitLines(text);
    if (lines.empty()) return level;
    // The extra one is the header line, which is not a lane.
    if (lines.size() > static_cast<std::size_t>(MAX_LANES) + 1) {
        engine::Log::Error(std::string(source) + ": " + std::to_string(lines.size() - 1) + " lanes, more than the " +
                           std::to_string(MAX_LANES) + " a level may have; the lanes after " +
                           std::to_string(MAX_LANES) + " are left out");
        // Cut before the steps are worked out, so perfectSteps counts only the lanes that are
        // kept.
        lines.resize(static_cast<std::size_t>(MAX_LANES) + 1);
    }
    int longLanes = 0, firstLong = 0;
    level.valid = true;
    level.header = ParseHeader(lines[0]);
    // The count includes the header: 10 lanes pass 11, and with both header extras 0 the result is
    // 11 + 2 = 13.
    level.perfectSteps = PerfectSteps(level.header, static_cast<int>(lines.size()));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        LaneLine lane;
        // Rows start at 1 because index 0 is the header. Empty lines are already gone, so a row
        // can differ from the line number in the file.
        lane.row = static_cast<int>(i);
        lane.tokens = SplitFields(lines[i]);
        if (lane.tokens.size() > static_cast<std::size_t>(MAX_TOKENS_PER_LANE)) {
            // Long lanes are only counted here and reported together after the loop, so a bad file
            // gives one log line and not one per lane.
            if (longLanes++ == 0) firstLong = static_cast<int>(i);
            lane.tokens.resize(static_cast<std::size_t>(MAX_TOKENS_PER_LANE));
        }
        // Starts after the head field and runs after the cut, so presents in dropped fields do not
        // count. The match is exact: " PRE" with a space is not a present.
        for (std::size_t t = 1; t < lane.tokens.size(); ++t)
            if (lane.tokens[t] == "PRE") ++level.presents;
        // A lane whose head is not recognised is still added, which keeps the rows after it in
        // place.
        lane.head = ParseLaneHead(lane.tokens.empty() ? std::string_view() : std::string_view(lane.tokens[0]));
        level.lanes.push_back(std::move(lane));
    }
    if (longLanes > 0)
        engine::Log::Error(std::string(source) + ": " + std::to_string(longLanes) + " lane(s), the first lane " +
                           std::to_string(firstLong) + ", have more than the " + std::to_string(MAX_TOKENS_PER_LANE) +
                           " fields a lane may have; the fields after " + std::to_string(MAX_TOKENS_PER_LANE) +
                           " are left out");
    return level;
}

std::vector<std::vector<std::string>> ParsePresets(std::string_view text, std::string_view source) {
    std::vector<std::vector<std::string>> presets;
    int longPresets = 0, firstLong = 0;
    std::size_t start = 0;
    while (true) {
        if (presets.size() == static_cast<std::size_t>(MAX_LANES)) {
            engine::Log::Error(std::string(source) + ": more than the " + std::to_string(MAX_LANES) +
                               " presets a file may have; the lines after " + std::to_string(MAX_LANES) +
                               " are left out");
            break;
        }
        const std::size_t end = text.find('\n', start);
        // An empty line is not skipped but becomes a preset with one empty field, so presets[n]
        // comes from line n + 1 of the text.
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        std::vector<std::string> fields = SplitFields(line);
        if (fields.size() > static_cast<std::size_t>(MAX_TOKENS_PER_LANE)) {
            // The current line is not in presets yet, so size() + 1 is its number counted from 1.
            if (longPresets++ == 0) firstLong = static_cast<int>(presets.size()) + 1;
            fields.resize(static_cast<std::size_t>(MAX_TOKENS_PER_LANE));
        }
        presets.push_back(std::move(fields));
        // Tested after the push, so empty text still gives one preset, and a final newline adds
        // one with a single empty field.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (longPresets > 0)
        engine::Log::Error(std::string(source) + ": " + std::to_string(longPresets) + " preset(s), the first on line " +
                           std::to_string(firstLong) + ", have more than the " + std::to_string(MAX_TOKENS_PER_LANE) +
                           " fields a lane may have; the fields after " + std::to_string(MAX_TOKENS_PER_LANE) +
                           " are left out");
    return presets;
}

} // namespace LevelFormat
