/*
 * Turns command-line paths into level reports and the reports into a table. LevelFilesOf expands
 * the paths, CheckLevel lints and plays one file, and PrintTable only reads the finished reports.
 * A file with lint findings is still played, so its row shows the bot's figures as well.
 */
#include "tools/levelcheck/LevelTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace LevelCheck {

namespace fs = std::filesystem;

std::string LevelReport::Reason() const {
    if (!findings.empty()) return "lint: " + findings.front().message;
    return bot.reason;
}

std::vector<std::string> LevelFilesOf(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        // With an error code, is_directory gives false instead of throwing. A path that does not
        // exist is therefore kept as a file, and CheckLevel reports it as one that cannot be read.
        std::error_code ec;
        if (fs::is_directory(argument, ec)) {
            std::vector<std::string> inside;
            for (const auto& entry : fs::directory_iterator(argument, ec))
                if (entry.is_regular_file() && entry.path().extension() == ".txt") inside.push_back(entry.path().string());
            // Directory iteration has no set order, so sorting keeps the table the same between
            // runs. The arguments themselves keep their order.
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else {
            files.push_back(argument);
        }
    }
    return files;
}

LevelReport CheckLevel(const std::string& path, const CheckOptions& options) {
    LevelReport report;
    report.file = path;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report.findings.push_back({path, 0, "cannot be read"});
        return report;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string name = fs::path(path).filename().string();
    report.findings = Lint(path, text.str(), options.roster);

    PlayOptions play;
    play.contentDir = options.contentDir;
    play.seed = options.seed;
    report.bot = Play(name, text.str(), play);
    if (options.impatientTries > 0) {
        // Leaving -1 marks the tries as asked for. If the bot lost there is no winning route to
        // follow, so both counts stay 0 with no losses listed.
        report.impatientWins = report.kerbWiseWins = 0;
        if (report.bot.won) {
            PlayOptions child = play;
            child.impatient = true;
            child.route = report.bot.route;
            for (int i = 0; i < options.impatientTries; ++i) {
                // Both players get the same seed in a try: with seed 1 the first try uses 1001 and
                // the second 1002.
                child.seed = options.seed + 1000u + static_cast<std::uint32_t>(i);
                child.kerbWise = false;
                const PlayResult blind = Play(name, text.str(), child);
                if (blind.won) ++report.impatientWins;
                else report.impatientLosses.push_back(blind.reason);
                child.kerbWise = true;
                const PlayResult wise = Play(name, text.str(), child);
                if (wise.won) ++report.kerbWiseWins;
                else report.kerbWiseLosses.push_back(wise.reason);
            }
        }
    }
    return report;
}

void PrintTable(std::ostream& out, const std::vector<LevelReport>& reports, bool impatient) {
    char line[512];
    // The column widths have to match those of the row format in the loop below, or the headings
    // drift from their figures.
    std::snprintf(line, sizeof line, "%-16s %5s %6s %7s %5s %4s %7s %6s%s  %s\n", "level", "lanes", "moving", "perfect",
                  "steps", "won", "gap(s)", "trains", impatient ? " impatient kerb-wise" : "", "result");
    out << line;
    int failed = 0;
    for (const LevelReport& r : reports) {
        const std::string name = fs::path(r.file).filename().string();
        char gap[16];
        if (std::isinf(r.bot.narrowestGap)) std::snprintf(gap, sizeof gap, "-");
        else std::snprintf(gap, sizeof gap, "%.2f", static_cast<double>(r.bot.narrowestGap));
        char wins[48] = "";
        if (impatient)
            std::snprintf(wins, sizeof wins, " %6d/16 %6d/16", std::max(r.impatientWins, 0), std::max(r.kerbWiseWins, 0));
        const std::string result = r.Passed() ? "ok" : "FAIL: " + r.Reason();
        std::snprintf(line, sizeof line, "%-16s %5d %6d %7d %5d %4s %7s %6d%s  %s\n", name.c_str(), r.bot.lanes,
                      r.bot.movingLanes, r.bot.perfect, r.bot.steps, r.bot.won ? "yes" : "no", gap, r.bot.trainsMet,
                      wins, result.c_str());
        out << line;
        if (!r.Passed()) ++failed;
    }
    out << reports.size() << " levels, " << failed << " failed\n";
}

} // namespace LevelCheck
