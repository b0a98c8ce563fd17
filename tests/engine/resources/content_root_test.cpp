/*
 * Checks the search for the content folder against real directories built below the fixture's
 * scratch folder. A table of cases says which candidate folders exist and which one must be found;
 * one parameterized test builds that layout, searches once and judges both the returned path and
 * the log. Two plain tests cover relative inputs and a search given nothing at all.
 */
#include "ResourcesTestSupport.h"

#include <optional>

using namespace engine;
using resources_test::ResourcesTest;
namespace fs = std::filesystem;

namespace {

// Which of the three places exist, and which one the search must pick.
struct RootCase {
    const char* label;
    bool giveOverride;
    bool overrideExists;
    bool besideExecutable;
    bool inSourceTree;
    const char* expected;  // "override", "exe", "source" or "" for none
};

class ContentRootSearch : public ResourcesTest, public ::testing::WithParamInterface<RootCase> {};

TEST_P(ContentRootSearch, PrefersOverrideThenExecutableThenSourceTree) {
    const RootCase& c = GetParam();
    const fs::path overrideDir = scratch / "custom";
    const fs::path exe = scratch / "bin" / "trinklets";
    // None of the three candidates is scratch/content, the root the fixture has already set, so
    // the last check can tell a search that changed the root from one that only returned a path.
    const fs::path source = scratch / "src";
    fs::create_directories(exe.parent_path());
    fs::create_directories(source);
    if (c.overrideExists) fs::create_directories(overrideDir);
    if (c.besideExecutable) fs::create_directories(exe.parent_path() / "content");
    if (c.inSourceTree) fs::create_directories(source / "content");

    log.Clear();
    // An empty path means no override was given, and the search moves on to the other places. An
    // override naming a missing folder is different: it ends the search with an error, even when
    // both other places exist.
    const std::optional<fs::path> found =
        Resources::FindContentRoot(exe, c.giveOverride ? overrideDir : fs::path(), source);
    const std::string expected = c.expected;
    if (expected.empty()) {
        EXPECT_FALSE(found.has_value());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Count("Content folder not found"), 1);
        if (c.giveOverride) {
            EXPECT_EQ(log.Count(overrideDir.string()), 1) << "names the folder it was given";
        } else {
            EXPECT_EQ(log.Count((exe.parent_path() / "content").string()), 1);
            EXPECT_EQ(log.Count((source / "content").string()), 1);
        }
        return;
    }
    const fs::path want = expected == "override" ? overrideDir
                          : expected == "exe"    ? exe.parent_path() / "content"
                                                 : source / "content";
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, want);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_NE(Resources::contentRoot(), *found) << "searching does not set the root";
}

INSTANTIATE_TEST_SUITE_P(
    Places, ContentRootSearch,
    ::testing::Values(RootCase{"overrideWins", true, true, true, true, "override"},
                      RootCase{"missingOverrideDoesNotFallBack", true, false, true, true, ""},
                      RootCase{"executableBeforeSource", false, false, true, true, "exe"},
                      RootCase{"sourceTreeLast", false, false, false, true, "source"},
                      RootCase{"nothingFound", false, false, false, false, ""}),
    [](const ::testing::TestParamInfo<RootCase>& info) { return std::string(info.param.label); });

TEST_F(ResourcesTest, ContentRootSearchGivesAnAbsolutePath) {
    const fs::path previous = fs::current_path();
    // The relative arguments resolve against the working directory, so "content" becomes
    // scratch/content, the fixture's root. The old directory is restored before the assertions
    // because a failing ASSERT leaves the test at once, and the working directory belongs to the
    // whole process.
    fs::current_path(scratch);
    const std::optional<fs::path> found = Resources::FindContentRoot("bin/game", "content", "");
    fs::current_path(previous);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->is_absolute());
    EXPECT_EQ(*found, root);
}

TEST_F(ResourcesTest, ContentRootSearchWithNothingToGoOnLogsOnce) {
    EXPECT_FALSE(Resources::FindContentRoot("", "", "").has_value());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("--content-dir"), 1);
}

} // namespace
