/*
 * Checks how CommandLine::Parse sorts arguments into engine options and a remainder for the game,
 * and how it reports bad input. Two tables drive two parameterised tests: one compares the parsed
 * fields with expected values, the other looks for a one-line error naming what was wrong. A new
 * option needs rows in the tables as well as an entry in the usage test, which lists the options
 * by hand. The last tests cover the argc/argv form and the usage text.
 */
#include "engine/host/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::CommandLine;

namespace {

// One accepted command line and the fields it must give. An empty optional means the option was
// absent, which differs from zero: "Nothing" expects no seed, while "ZeroSeed" expects 0.
struct GoodCase {
    // Becomes part of the gtest name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    std::vector<std::string> args;
    bool headless, tv;
    std::optional<int> frames;
    std::optional<float> dt;
    std::optional<std::uint32_t> seed;
    std::optional<std::string> dataDir, contentDir;
    // Arguments the parser does not claim, in their original order.
    std::vector<std::string> rest;
};

class GoodCommandLine : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLine, Parses) {
    const GoodCase& c = GetParam();
    const CommandLine cl = CommandLine::Parse(c.args);
    EXPECT_TRUE(cl.ok()) << cl.error;
    EXPECT_EQ(cl.headless, c.headless);
    EXPECT_EQ(cl.tv, c.tv);
    // Comparing optionals also checks absence: an empty one equals only another empty one.
    EXPECT_EQ(cl.frames, c.frames);
    EXPECT_EQ(cl.dt, c.dt);
    EXPECT_EQ(cl.seed, c.seed);
    EXPECT_EQ(cl.dataDir, c.dataDir);
    EXPECT_EQ(cl.contentDir, c.contentDir);
    EXPECT_EQ(cl.rest, c.rest);
}

// The rows pin down the rules for splitting. "--data-dir=a=b" is cut at the first equals sign,
// giving "a=b". A repeated option keeps its last value, so frames 1 then 7 gives 7. "--" itself is
// dropped and what follows goes to rest untouched, even "--frames x", which would otherwise be an
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodCommandLine,
    ::testing::Values(
        GoodCase{"Nothing", {}, false, false, {}, {}, {}, {}, {}, {}},
        GoodCase{"Everything",
                 {"--headless", "--frames", "120", "--dt", "0.02", "--seed", "42", "--data-dir", "/tmp/save",
                  "--content-dir", "content", "--tv"},
                 true, true, 120, 0.02f, 42u, std::string("/tmp/save"), std::string("content"), {}},
        GoodCase{"EqualsForm", {"--frames=5", "--dt=0.5", "--data-dir=a=b"}, false, false, 5, 0.5f, {},
                 std::string("a=b"), {}, {}},
        GoodCase{"GameOptionsPassOnInOrder",
                 {"--level", "3", "--headless", "--endless", "map.txt"},
                 true, false, {}, {}, {}, {}, {}, {"--level", "3", "--endless", "map.txt"}},
        GoodCase{"AfterDoubleDashNothingIsOurs", {"--tv", "--", "--frames", "x"}, false, true, {}, {}, {}, {}, {},
                 {"--frames", "x"}},
        GoodCase{"LargestSeed", {"--seed", "4294967295"}, false, false, {}, {}, 4294967295u, {}, {}, {}},
        GoodCase{"ZeroSeed", {"--seed", "0"}, false, false, {}, {}, 0u, {}, {}, {}},
        GoodCase{"LastOneWins", {"--frames", "1", "--frames", "7"}, false, false, 7, {}, {}, {}, {}, {}},
        GoodCase{"ExponentStep", {"--dt", "1e-3"}, false, false, {}, 0.001f, {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::string> args;
    const char* mentions;  // the error names the option (and the value when there is one)
};

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, GivesOneErrorLine) {
    const BadCase& c = GetParam();
    const CommandLine cl = CommandLine::Parse(c.args);
    EXPECT_FALSE(cl.ok());
    // A mention such as "\"0\"" includes the quotes, so the error must quote the rejected value
    // and not merely contain that digit.
    EXPECT_NE(cl.error.find(c.mentions), std::string::npos) << cl.error;
    EXPECT_EQ(cl.error.find('\n'), std::string::npos);
}

// Several rows sit just past a limit: 4294967296 is one more than the largest 32-bit seed, and a
// step of 0 is refused although a seed of 0 is accepted. "inf" and "nan" are refused even though
// common float parsers read them. "--data-dir --tv" counts as a missing value, not as a directory
// called "--tv".
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCommandLine,
    ::testing::Values(BadCase{"FramesMissing", {"--frames"}, "--frames"},
                      BadCase{"FramesZero", {"--frames", "0"}, "\"0\""},
                      BadCase{"FramesNegative", {"--frames", "-3"}, "\"-3\""},
                      BadCase{"FramesTrailingJunk", {"--frames", "12x"}, "\"12x\""},
                      BadCase{"FramesWord", {"--frames", "many"}, "\"many\""},
                      BadCase{"FramesTooBig", {"--frames", "99999999999"}, "\"99999999999\""},
                      BadCase{"FramesFraction", {"--frames=2.5"}, "\"2.5\""},
                      BadCase{"DtZero", {"--dt", "0"}, "--dt"},
                      BadCase{"DtNegative", {"--dt", "-0.1"}, "\"-0.1\""},
                      BadCase{"DtWord", {"--dt", "fast"}, "\"fast\""},
                      BadCase{"DtInfinite", {"--dt", "inf"}, "\"inf\""},
                      BadCase{"DtNotANumber", {"--dt", "nan"}, "\"nan\""},
                      BadCase{"DtEmpty", {"--dt="}, "--dt"},
                      BadCase{"DtLeadingSpace", {"--dt", " 0.1"}, "--dt"},
                      BadCase{"SeedNegative", {"--seed", "-1"}, "\"-1\""},
                      BadCase{"SeedTooBig", {"--seed", "4294967296"}, "\"4294967296\""},
                      BadCase{"SeedFraction", {"--seed", "1.5"}, "\"1.5\""},
                      BadCase{"DataDirMissing", {"--data-dir"}, "--data-dir"},
                      BadCase{"DataDirFollowedByOption", {"--data-dir", "--tv"}, "--data-dir"},
                      BadCase{"ContentDirEmpty", {"--content-dir="}, "--content-dir"},
                      BadCase{"FlagWithValue", {"--tv=yes"}, "--tv"},
                      BadCase{"HeadlessWithValue", {"--headless=1"}, "--headless"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineArgv, SkipsTheProgramName) {
    const char* argv[] = {"trinklets-hop", "--headless", "--frames", "3", "--endless"};
    // The count of 5 includes the program name, which must not turn up in rest.
    const CommandLine cl = CommandLine::Parse(5, argv);
    ASSERT_TRUE(cl.ok()) << cl.error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.frames, 3);
    EXPECT_EQ(cl.rest, std::vector<std::string>{"--endless"});
}

TEST(CommandLineArgv, UsageNamesEveryOption) {
    const std::string usage = CommandLine::Usage();
    for (const char* option : {"--headless", "--frames", "--dt", "--seed", "--data-dir", "--content-dir", "--tv"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace
