// The level checker: its lint on one small fixture per case, and its bot on
// levels that can and cannot be won, played through the real level scene.
#include "tools/levelcheck/LevelTable.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace LevelCheck;

// Runs the checker on level files from the fixtures and the shipped content, in three ways: Lint
// for findings by line, CheckLevel for a full report with the bot's play, and Play for replaying a
// given route. Options supplies the content folder and the roster they share, read from disk at
// each call. Expectations sit mostly in tables, so a new case is a row plus its fixture file.
fs::path Fixtures() { return fs::path(TH_SOURCE_DIR) / "tests/tools/levelcheck/fixtures"; }
fs::path Content() { return fs::path(TH_SOURCE_DIR) / "content"; }

// Binary mode keeps line endings as they are in the file. A file that can't be opened gives an
// empty string, not an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CheckOptions Options() {
    CheckOptions options;
    options.contentDir = Content().string();
    options.roster = ReadRoster((Content() / "characters/roster.txt").string());
    return options;
}

// One expected finding. A file may have several rows, and says need only be part of the message.
struct LintCase {
    const char* file;
    int line;
    const char* says;
};

TEST(LevelLint, EachBadCaseIsFoundOnItsLine) {
    const std::set<std::string> roster = Options().roster;
    // Proves the roster was really read: "Grumbleface" is missing from an empty roster too, so its
    // case would otherwise mean little.
    ASSERT_TRUE(roster.count("Bloopy"));
    const LintCase cases[] = {
        {"UnknownHead.txt", 3, "unknown lane head 'Lava'"},
        {"IgnoredTokens.txt", 3, "Street ignores its tokens"},
        {"IgnoredTokens.txt", 4, "Grass ignores LIL (column 10)"},
        {"IgnoredTokens.txt", 5, "a river ignores token 'TR1' (column 1)"},
        {"IgnoredTokens.txt", 6, "Train ignores the speed digit"},
        {"IgnoredTokens.txt", 6, "Train ignores the spawn range"},
        {"PresentOnWater.txt", 4, "1 present(s) on a Water lane"},
        {"SpawnDigits.txt", 3, "speed digit 3 out of range 0-1 for Street"},
        {"SpawnDigits.txt", 5, "spawn digits -31 out of range 0-2"},
        {"UnknownCharacter.txt", 1, "character 'Grumbleface' is not in the roster"},
        {"OneLane.txt", 1, "only 1 lane line(s)"},
    };
    for (const LintCase& c : cases) {
        const fs::path path = Fixtures() / "lint" / c.file;
        const auto findings = Lint(path.string(), Read(path), roster);
        bool found = false;
        for (const auto& f : findings) {
            // Line and text must match in the same finding; further findings in the file are
            // allowed.
            if (f.line == c.line && f.message.find(c.says) != std::string::npos) found = true;
        }
        std::string all;
        for (const auto& f : findings) all += f.ToString() + "\n";
        EXPECT_TRUE(found) << c.file << ":" << c.line << " should say \"" << c.says << "\"; found:\n" << all;
        // Checks the printed form as well, a path, line and message as in "OneLane.txt:1: ", with
        // the full path in front.
        EXPECT_NE(all.find(path.string() + ":" + std::to_string(c.line) + ": "), std::string::npos) << all;
    }
}

TEST(LevelLint, ShippedLevelsAndPlayFixturesAreClean) {
    const std::set<std::string> roster = Options().roster;
    for (const auto& path : LevelFilesOf({(Content() / "levels").string(), (Fixtures() / "play").string()})) {
        const auto findings = Lint(path, Read(path), roster);
        // front() is evaluated only on failure, when there is at least one finding.
        EXPECT_TRUE(findings.empty()) << findings.front().ToString();
    }
}

// For a level that passes, reason is left empty and not looked at.
struct PlayCase {
    const char* file;
    bool passes;
    const char* reason;  // part of the reason a failing level gives
};

TEST(LevelBot, WinsWhatCanBeWonAndSaysWhyTheRestFails) {
    engine::Log::SetEcho(false);
    const PlayCase cases[] = {
        {"Mixed.txt", true, ""},
        {"TreeRow.txt", false, "no path to the gate"},
        {"FencedPresent.txt", false, "blocked present"},
        {"TooTight.txt", false, "over the perfect 5"},
    };
    for (const PlayCase& c : cases) {
        const LevelReport report = CheckLevel((Fixtures() / "play" / c.file).string(), Options());
        EXPECT_EQ(report.Passed(), c.passes) << c.file << ": " << report.Reason();
        if (c.passes) {
            EXPECT_TRUE(report.bot.won) << c.file;
            // Winning is not enough to pass here: the steps must stay within the level's perfect
            // count, the limit that TooTight.txt's reason names as 5.
            EXPECT_LE(report.bot.steps, report.bot.perfect) << c.file;
            EXPECT_EQ(report.bot.route.size(), static_cast<std::size_t>(report.bot.steps)) << c.file;
            // The gap is finite only if the bot met a cart or train, so this also shows that the
            // fixture put some in its way.
            EXPECT_TRUE(std::isfinite(report.bot.narrowestGap)) << c.file << " met no cart or train";
        } else {
            EXPECT_NE(report.Reason().find(c.reason), std::string::npos) << c.file << ": " << report.Reason();
        }
    }
}

TEST(LevelBot, ImpatientPlayerWinsOnlyAlongAWholeRoute) {
    CheckOptions options = Options();
    const fs::path level = Content() / "levels/Level01.txt";
    const LevelReport bot = CheckLevel(level.string(), options);
    // An ASSERT, because the route replayed below has to be one that wins.
    ASSERT_TRUE(bot.bot.won) << bot.Reason();

    PlayOptions child;
    child.contentDir = options.contentDir;
    child.impatient = true;
    child.route = bot.bot.route;
    // The fixed seed leaves the route's length as the only difference between the two plays.
    child.seed = 7;
    EXPECT_TRUE(Play("Level01.txt", Read(level), child).won);
    // Drops the final step, so the same player follows the same route and runs out just before the
    // gate.
    child.route.pop_back();
    const PlayResult shortOne = Play("Level01.txt", Read(level), child);
    EXPECT_FALSE(shortOne.won);
    EXPECT_EQ(shortOne.reason, "route ended short of the gate");
}

// The blind player has only an upper bound; the kerb-wise one has a range, so 16 and 16 means
// winning every try.
struct ImpatientCase {
    const char* file;
    int blindAtMost, wiseAtLeast, wiseAtMost;  // wins of 16
    const char* wiseLoss;                     // what the kerb-wise player loses to, if anything
};

// The kerb-wise player waits for a log that the blind one hops without, but
// looks no more at carts than the blind one does.
TEST(LevelBot, KerbWisePlayerWaitsForALogButNotForCarts) {
    engine::Log::SetEcho(false);
    const ImpatientCase cases[] = {
        {"LogRiver.txt", 4, 16, 16, ""},
        {"BusyStreets.txt", 8, 0, 8, "hit by a cart"},
    };
    CheckOptions options = Options();
    // The bounds in the table and the 16 in the loss count below assume this number; change them
    // together.
    options.impatientTries = 16;
    for (const ImpatientCase& c : cases) {
        const LevelReport report = CheckLevel((Fixtures() / "impatient" / c.file).string(), options);
        // The level must be winnable at all, or few wins would say nothing about the impatient
        // players.
        ASSERT_TRUE(report.bot.won) << c.file << ": " << report.Reason();
        EXPECT_LE(report.impatientWins, c.blindAtMost) << c.file;
        EXPECT_GE(report.kerbWiseWins, c.wiseAtLeast) << c.file;
        EXPECT_LE(report.kerbWiseWins, c.wiseAtMost) << c.file;
        // Each try that isn't a win leaves one loss: 6 wins need 10 entries.
        EXPECT_EQ(report.kerbWiseLosses.size(), static_cast<std::size_t>(16 - report.kerbWiseWins)) << c.file;
        // With 16 wins the list is empty and the empty wiseLoss is never compared; for
        // BusyStreets.txt at least 8 losses must all give the cart.
        for (const std::string& loss : report.kerbWiseLosses) EXPECT_EQ(loss, c.wiseLoss) << c.file;
    }
}

TEST(LevelCheck, ADirectoryGivesItsLevelFilesInNameOrder) {
    const auto files = LevelFilesOf({(Fixtures() / "play").string()});
    // An ASSERT, since files[3] is read below. The count covers the whole play folder, so adding a
    // fixture there changes it.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(fs::path(files[0]).filename(), "FencedPresent.txt");
    // "TooTight.txt" sorts before "TreeRow.txt", as 'o' comes before 'r', which leaves the latter
    // last.
    EXPECT_EQ(fs::path(files[3]).filename(), "TreeRow.txt");
}

} // namespace
