// level-check [--impatient [--tries N]] [--seed S] [--content-dir DIR] [--quiet] [DIR|FILE...]
// Lints and plays every level file given (default: the shipped levels), prints
// a table and exits 1 when any level fails.
#include "tools/levelcheck/LevelTable.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

// Reads the options, checks every file in turn and prints the summary last. Findings and warnings
// go to stderr and the table to stdout. Exit code 2 is kept for bad usage or nothing to check,
// apart from the 1 of a failed level.
int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    LevelCheck::CheckOptions options;
    fs::path content = fs::path(TH_SOURCE_DIR) / "content";
    std::vector<std::string> paths;
    bool impatient = false, quiet = false, verbose = false;
    int tries = 16;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference and moves it on, so the loop does not read the value again as an
        // option. Whatever follows is taken, even when it starts with a dash: "--content-dir
        // --quiet" makes "--quiet" the folder.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "level-check: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--impatient") impatient = true;
        else if (a == "--tries") tries = std::atoi(value().c_str());
        else if (a == "--seed") options.seed = static_cast<std::uint32_t>(std::strtoul(value().c_str(), nullptr, 10));
        else if (a == "--content-dir") content = value();
        else if (a == "--quiet") quiet = true;
        else if (a == "--verbose") verbose = true;
        else if (a == "--help" || a == "-h") {
            std::puts("level-check [--impatient [--tries N]] [--seed S] [--content-dir DIR] [--quiet] [--verbose] [DIR|FILE...]\n"
                      "  Lints each level file, plays it through the level scene with a planning bot and\n"
                      "  prints a table; exits 1 when a level is not won within its perfect step count.\n"
                      "  --impatient also plays N seeded tries (16) of two impatient players hopping every\n"
                      "  0.5 s: a blind one along the bot's route, and a kerb-wise one that goes its own\n"
                      "  fewest hops but waits on the bank until a log is in front.");
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "level-check: unknown option %s\n", a.c_str());
            return 2;
        } else paths.push_back(a);
    }
    // The default levels folder and the roster path are built after the loop, so --content-dir
    // counts wherever it stands among the arguments.
    if (paths.empty()) paths.push_back((content / "levels").string());
    options.contentDir = content.string();
    options.roster = LevelCheck::ReadRoster((content / "characters" / "roster.txt").string());
    if (options.roster.empty()) std::fprintf(stderr, "level-check: no roster in %s; characters not checked\n", content.c_str());
    // Without --impatient the count is 0, so --tries alone plays nothing extra.
    options.impatientTries = impatient ? tries : 0;

    const std::vector<std::string> files = LevelCheck::LevelFilesOf(paths);
    // Reached when the folders given hold no ".txt" file. A mistyped path does not end here, since
    // it stays in the list and fails as a level.
    if (files.empty()) {
        std::fprintf(stderr, "level-check: no level files in the paths given\n");
        return 2;
    }
    std::vector<LevelCheck::LevelReport> reports;
    bool failed = false;
    for (const std::string& file : files) {
        reports.push_back(LevelCheck::CheckLevel(file, options));
        // Prints every finding as soon as its level is done, because the table has room for the
        // first one only.
        for (const auto& finding : reports.back().findings) std::cerr << finding.ToString() << "\n";
        // Once set, this stays set, but the remaining levels are still checked. Losses of the
        // impatient players do not count, as Passed looks at the findings and the bot alone.
        failed = failed || !reports.back().Passed();
        if (verbose) {
            const auto& bot = reports.back().bot;
            std::string route;
            // One letter per hop, so up, up, left reads "UUL".
            for (FaceDirection d : bot.route)
                route += d == FaceDirection::Up ? 'U' : d == FaceDirection::Down ? 'D' : d == FaceDirection::Left ? 'L' : 'R';
            std::fprintf(stderr, "%s: %.2f s of play, route %s\n", file.c_str(), static_cast<double>(bot.seconds), route.c_str());
            for (const std::string& loss : reports.back().impatientLosses) std::fprintf(stderr, "  impatient: %s\n", loss.c_str());
            for (const std::string& loss : reports.back().kerbWiseLosses) std::fprintf(stderr, "  kerb-wise: %s\n", loss.c_str());
        }
    }
    // --quiet shortens the output only when every level passed; a failure brings the whole table
    // back.
    if (!quiet || failed) LevelCheck::PrintTable(std::cout, reports, impatient);
    else std::cout << files.size() << " levels, all won within their perfect step count\n";
    return failed ? 1 : 0;
}
