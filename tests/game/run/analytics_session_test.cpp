// A short session as a player plays it - a level won, a level lost twice in
// the water, the first street level lost to a cart and an endless run - leaves an
// analytics log that the report tool turns into the per-level table.
#include "RunFixture.h"

#include <cstdio>
#include <cstdlib>

namespace {

class AnalyticsSessionTest : public GameRunTest {
protected:
    std::string Report() {
        const std::string command = "python3 \"" + std::string(TH_SOURCE_DIR) +
                                    "/tools/analytics-report/analytics_report.py\" \"" +
                                    (scratch / "data" / "analytics.jsonl").string() + "\" 2>&1";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            if (::pclose(pipe) != 0) out += "\n(exit status not zero)";
        }
        return out;
    }
    // The table's row for that level, its cells split on runs of spaces.
    static std::string Row(const std::string& table, const std::string& level) {
        std::istringstream lines(table);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(level + " ", 0) == 0) return line;
        return {};
    }
};

TEST_F(AnalyticsSessionTest, WinsLossesByCauseAndAnEndlessRunReachTheReport) {
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    ReturningPlayer();
    const std::string win = Write("win.txt", "130 start\n180 tap\n200 tap\n220 tap\n240 tap\n260 tap\n280 tap\n");
    ASSERT_EQ(Run({"--level", "0", "--frames", "400", "--input", win}), 0);
    // Off the lily pads, twice: each loss restarts the level at once.
    const std::string water = Write("water.txt",
                                    "130 start\n180 dpad left\n200 dpad left\n220 dpad up\n240 dpad up\n"
                                    "480 dpad left\n500 dpad left\n520 dpad up\n540 dpad up\n");
    ASSERT_EQ(Run({"--level", "4", "--frames", "700", "--input", water}), 0);
    // Standing in the street until a cart comes (the carts' gaps are random: a fixed seed).
    const std::string stand = Write("stand.txt", "130 start\n180 dpad up\n200 dpad up\n");
    ASSERT_EQ(Run({"--seed", "7", "--level", "7", "--frames", "800", "--input", stand}), 0);
    std::string taps = "130 start\n";
    for (int i = 0; i < 60; ++i) taps += std::to_string(180 + i * 20) + " tap\n";
    ASSERT_EQ(Run({"--seed", "7", "--endless", "--frames", "1500", "--input", Write("endless.txt", taps)}), 0);

    const std::string table = Report();
    SCOPED_TRACE(table);
    const auto cells = [](const std::string& row) {
        std::vector<std::string> out;
        std::istringstream in(row);
        for (std::string cell; in >> cell;) out.push_back(cell);
        return out;
    };
    // level, attempts, losses (and their causes), wins, perfect, median steps
    EXPECT_EQ(cells(Row(table, "Level1")), (std::vector<std::string>{"Level1", "1", "0", "1", "1", "6"}));
    // The third attempt was running when the run stopped: an attempt, not a loss.
    EXPECT_EQ(cells(Row(table, "Level5")),
              (std::vector<std::string>{"Level5", "3", "2", "(water", "2)", "0", "0", "-"}));
    EXPECT_EQ(cells(Row(table, "Level8")), (std::vector<std::string>{"Level8", "2", "1", "(cart", "1)", "0", "0", "-"}));
    const auto endless = cells(Row(table, "Endless"));
    ASSERT_GE(endless.size(), 5u);
    EXPECT_EQ(endless[1], "1");
    EXPECT_EQ(endless[2], "1");  // every endless run ends in a loss
    EXPECT_TRUE(endless[3] == "(cart" || endless[3] == "(train" || endless[3] == "(water" || endless[3] == "(log")
        << endless[3];
}

} // namespace
