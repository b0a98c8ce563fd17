#pragma once
// The level file format: line splitting, the header and the lane heads.
// Level files are read by the catalogue, built by the level generator and
// written by the level builder, all through these functions.
#include "game/state/levels/SegmentType.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LevelFormat {

// Lines split at "\n" (a "\r" before it belongs to the line end); empty lines
// are dropped wherever they occur, nothing else is trimmed.
std::vector<std::string> SplitLines(std::string_view text);

// Every field between commas, empty ones included.
std::vector<std::string> SplitFields(std::string_view line);

// An integer field: surrounding spaces allowed, anything else unparsable.
std::optional<int> ParseInt(std::string_view field);

struct Header {
    std::string trinkletName;  // first field, untrimmed
    int extraA = 0;            // second and third fields; 0 when missing or unparsable
    int extraB = 0;
};
Header ParseHeader(std::string_view line);

// Perfect step count: both header numbers plus the number of lines (header
// included) plus 2, held to the range of an int (never wrapping).
int PerfectSteps(const Header& header, int lineCount);

struct LaneHead {
    SegmentType type = SegmentType::NONE;
    std::string kind;                  // the matched prefix, e.g. "StreetPawlets"
    std::optional<int> direction;      // +1 for "R", -1 for "L"
    std::optional<int> speed;          // one digit
    std::optional<int> spawnMin;       // "-" and two digits
    std::optional<int> spawnMax;
};
// Empty when the head starts with none of the lane kinds.
std::optional<LaneHead> ParseLaneHead(std::string_view head);

// The head prefixes in matching order: longer names before their prefixes.
const std::vector<std::pair<std::string, SegmentType>>& LaneKinds();

// One lane line: where it stands and what it says.
struct LaneLine {
    int row = 0;                      // 1 for the first line after the header: the lane's z offset
    std::vector<std::string> tokens;  // every field, the head first (what a lane takes as its tiles)
    std::optional<LaneHead> head;     // empty for a head of no known kind (the line builds no lane)
};

// A whole level file, parsed once.
struct Level {
    Header header;
    int perfectSteps = 0;
    int presents = 0;               // "PRE" tiles on every lane line
    std::vector<LaneLine> lanes;    // the lines after the header, in file order
    bool valid = false;             // false: the file had no lines

    bool empty() const { return !valid; }
    int lineCount() const { return valid ? static_cast<int>(lanes.size()) + 1 : 0; }
};
// Generous ceilings (the shipped levels have about 16 lanes of 11 fields): a
// file past them keeps its first lanes and fields, with one log line naming it.
inline constexpr int MAX_LANES = 1000;
inline constexpr int MAX_TOKENS_PER_LANE = 64;
Level ParseLevel(std::string_view text, std::string_view source = "level");

// A tile preset file (content/presets): one preset per line, the fields of a
// lane line; empty lines and fields are kept (an empty line is a preset of one
// empty field). Past MAX_LANES presets or MAX_TOKENS_PER_LANE fields the rest
// is left out, with one log line naming the file.
std::vector<std::vector<std::string>> ParsePresets(std::string_view text, std::string_view source = "presets");

} // namespace LevelFormat
