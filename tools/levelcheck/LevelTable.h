#pragma once
// A check of many level files: the lint's findings, the bot's play and, when
// asked, the impatient player's wins, with the table the checker prints.
#include "tools/levelcheck/LevelBot.h"
#include "tools/levelcheck/LevelLint.h"

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace LevelCheck {

struct CheckOptions {
    std::string contentDir;
    std::set<std::string> roster;  // empty: the header's character is not checked
    std::uint32_t seed = 1;
    int impatientTries = 0;        // 0: no impatient players (blind and kerb-wise)
};

struct LevelReport {
    std::string file;      // as given (a path)
    std::vector<LintFinding> findings;
    PlayResult bot;
    int impatientWins = -1;  // of impatientTries; -1 when not tried
    std::vector<std::string> impatientLosses;  // the reason of every try lost
    int kerbWiseWins = -1;   // the same tries by the kerb-wise player
    std::vector<std::string> kerbWiseLosses;

    bool Passed() const { return findings.empty() && bot.Passed(); }
    // Why it failed: the first lint finding, else the bot's reason.
    std::string Reason() const;
};

// The level files of every argument: a folder gives its ".txt" files in name order.
std::vector<std::string> LevelFilesOf(const std::vector<std::string>& arguments);

LevelReport CheckLevel(const std::string& path, const CheckOptions& options);

void PrintTable(std::ostream& out, const std::vector<LevelReport>& reports, bool impatient);

} // namespace LevelCheck
