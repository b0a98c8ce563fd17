/*
 * Walks a level file's text line by line and turns what the lanes would not use into findings.
 * Lint cuts the text into raw lines, takes the first non-empty one as the header and hands each
 * later one to the LevelFormat parser, then compares what was understood with what was written. A
 * bad line adds its findings and the walk goes on, so one run reports the whole file. The roster
 * loaded by ReadRoster matters to the header alone.
 */
#include "tools/levelcheck/LevelLint.h"

#include "game/state/levels/LevelFormat.h"

#include <fstream>
#include <sstream>

namespace LevelCheck {

namespace {

using LevelFormat::LaneHead;

bool IsStatic(SegmentType type) {
    return type == SegmentType::Pavement || type == SegmentType::Grass || type == SegmentType::GrassPawlets;
}
bool IsStreet(SegmentType type) { return type == SegmentType::Street || type == SegmentType::StreetPawlets; }

// Tokens a pavement or grass lane places something for.
const std::set<std::string>& StaticTokens() {
    // Built once, on the first call. LIL is left out because Lint tests for it first and words
    // that finding differently.
    static const std::set<std::string> tokens = {"TR1", "TR2", "TR3", "FN1", "FR1", "CA1", "CB1", "CC1",
                                                 "CD1", "FN2", "CNE", "SL1", "SL2", "LBX", "BIN", "BUT",
                                                 "GAZ", "BU1", "BU2", "BEN", "PRE", "GTE", "EMP"};
    return tokens;
}

// The head as the game understood it, to find the characters it ignored.
std::string Understood(const LaneHead& head) {
    // Writes the parsed parts back in the order kind, direction, speed, spawn range: direction 1,
    // speed 1 and spawn 0 to 2 append "R1-02" to the kind. spawnMax is read whenever spawnMin is
    // set, so the two have to be filled together.
    std::string text = head.kind;
    if (head.direction) text += *head.direction > 0 ? "R" : "L";
    if (head.speed) text += std::to_string(*head.speed);
    if (head.spawnMin) text += "-" + std::to_string(*head.spawnMin) + std::to_string(*head.spawnMax);
    return text;
}

// Lines as the file has them, blank ones included, so findings name the line an editor shows.
std::vector<std::string> RawLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The <= lets a text that ends in a newline yield one last empty line: "a" plus a newline
    // gives "a" and "", and an empty text gives a single "".
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

} // namespace

std::string LintFinding::ToString() const { return file + ":" + std::to_string(line) + ": " + message; }

std::set<std::string> ReadRoster(const std::string& path) {
    std::set<std::string> names;
    // A file that cannot be opened gives an empty set, just like one without names, and that turns
    // the header check off.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        names.insert(line);
    }
    return names;
}

std::vector<LintFinding> Lint(const std::string& file, std::string_view text, const std::set<std::string>& roster) {
    std::vector<LintFinding> findings;
    const auto add = [&](int line, std::string message) { findings.push_back({file, line, std::move(message)}); };

    const std::vector<std::string> raw = RawLines(text);
    int headerLine = 0;
    int lanes = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string& line = raw[i];
        const int number = static_cast<int>(i) + 1;
        if (line.empty()) continue;
        if (line.find_first_not_of(' ') == std::string::npos || line.back() == ' ' || line.front() == ' ')
            add(number, "spaces around the line (nothing is trimmed)");
        const std::vector<std::string> fields = LevelFormat::SplitFields(line);
        if (headerLine == 0) {
            headerLine = number;
            const std::string& name = fields[0];
            if (!roster.empty() && !roster.count(name))
                add(number, "character '" + name + "' is not in the roster");
            // Only the second and third fields have to be numbers. The message counts from 1, so
            // index 1 is reported as field 2.
            for (std::size_t f = 1; f < fields.size() && f < 3; ++f)
                if (!LevelFormat::ParseInt(fields[f]))
                    add(number, "header field " + std::to_string(f + 1) + " '" + fields[f] + "' is not a number");
            if (fields.size() > 3) add(number, "header fields after the third are ignored");
            continue;
        }
        const std::optional<LaneHead> head = LevelFormat::ParseLaneHead(fields[0]);
        // A head that does not parse is not counted as a lane, so it can also bring on the
        // too-few-lanes finding at the end.
        if (!head) {
            add(number, "unknown lane head '" + fields[0] + "'");
            continue;
        }
        ++lanes;
        const std::string understood = Understood(*head);
        // Comparing lengths relies on the rebuilt text being a prefix of the field: with 5
        // characters understood out of 7, the last 2 are reported.
        if (understood.size() < fields[0].size())
            add(number, "'" + fields[0].substr(understood.size()) + "' after the lane head '" + understood +
                            "' is ignored");
        const SegmentType type = head->type;
        const std::vector<std::string> tokens(fields.begin() + 1, fields.end());

        // Options the lane kind reads, and their ranges.
        const int maxSpeed = IsStreet(type) ? 1 : type == SegmentType::River ? 2 : -1;
        // maxSpeed is 1 for streets, 2 for rivers and -1 for kinds that use neither speed nor
        // spawn range, so digit 2 passes on a river and is reported on a street.
        if (head->speed) {
            if (maxSpeed < 0) add(number, head->kind + " ignores the speed digit");
            else if (*head->speed > maxSpeed)
                add(number, "speed digit " + std::to_string(*head->speed) + " out of range 0-" +
                                std::to_string(maxSpeed) + " for " + head->kind);
        }
        // The first failing test wins: -31 is reported as out of range only, while -21 is within
        // range and is reported for its order.
        if (head->spawnMin) {
            if (maxSpeed < 0) add(number, head->kind + " ignores the spawn range");
            else if (*head->spawnMin > 2 || *head->spawnMax > 2)
                add(number, "spawn digits -" + std::to_string(*head->spawnMin) + std::to_string(*head->spawnMax) +
                                " out of range 0-2");
            else if (*head->spawnMin > *head->spawnMax)
                add(number, "spawn range -" + std::to_string(*head->spawnMin) + std::to_string(*head->spawnMax) +
                                " has its minimum above its maximum");
        }
        if (head->direction && IsStatic(type)) add(number, head->kind + " ignores the direction");

        // Tokens the lane kind places, and presents where none can be placed.
        int presents = 0;
        for (const std::string& token : tokens)
            if (token == "PRE") ++presents;
        if (presents > 0 && !IsStatic(type))
            add(number, std::to_string(presents) + " present(s) on a " + head->kind +
                            " lane, which places none: the level can never be won");
        if (IsStreet(type) || type == SegmentType::Train) {
            if (!tokens.empty()) add(number, head->kind + " ignores its tokens: write the head alone");
        } else if (type == SegmentType::River) {
            // PRE is let through here because the present count above has already reported it for
            // this lane.
            for (std::size_t t = 0; t < tokens.size(); ++t)
                if (tokens[t] != "LIL" && tokens[t] != "EMP" && tokens[t] != "PRE")
                    add(number, "a river ignores token '" + tokens[t] + "' (column " + std::to_string(t) + ")");
        } else {
            for (std::size_t t = 0; t < tokens.size(); ++t) {
                if (tokens[t] == "LIL") add(number, head->kind + " ignores LIL (column " + std::to_string(t) + ")");
                else if (!StaticTokens().count(tokens[t]))
                    add(number, "unknown token '" + tokens[t] + "' (column " + std::to_string(t) + ")");
            }
        }
        if (tokens.size() > 10) add(number, std::to_string(tokens.size()) + " tokens: columns past 9 are off the field");
    }
    if (headerLine == 0) {
        add(1, "no header: the file has no non-empty line");
        return findings;
    }
    if (lanes < 2) add(headerLine, "only " + std::to_string(lanes) + " lane line(s): a level needs at least two");
    return findings;
}

} // namespace LevelCheck
