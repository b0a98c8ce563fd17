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
// included) plus 2.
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

} // namespace LevelFormat
