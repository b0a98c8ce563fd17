#pragma once
// The level lint: what a level file says that the game would silently ignore
// or could never honour, one finding per file line, before the level is played.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace LevelCheck {

struct LintFinding {
    std::string file;
    int line = 0;  // 1-based line of the file (blank lines counted)
    std::string message;

    std::string ToString() const;  // "file:line: message"
};

// The model names of content/characters/roster.txt (blank and "#" lines skipped).
std::set<std::string> ReadRoster(const std::string& path);

// Every finding of one level file's text. An empty roster skips the header check.
std::vector<LintFinding> Lint(const std::string& file, std::string_view text, const std::set<std::string>& roster);

} // namespace LevelCheck
