/*
 * Covers text assets and folder listings read from real files below the content folder. Tests
 * write small files through the fixture, ask for them by a path that may lack its extension, and
 * compare the text, the file found and the log. One table fixes the order in which extensions are
 * tried, and another lists paths that must be refused before they can reach a file. Text
 * registered in memory takes precedence over files and works without a content folder.
 */
#include "ResourcesTestSupport.h"

#include <optional>
#include <vector>

using namespace engine;
using resources_test::ResourcesTest;

namespace {

struct LookupCase {
    const char* label;
    std::vector<std::string> files;  // content = the file's own name; a trailing "/" makes a folder
    const char* request;
    const char* expected;  // the file read, or "" for none
};

class TextLookup : public ResourcesTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(TextLookup, FindsTheFirstExtensionInOrder) {
    const LookupCase& c = GetParam();
    // Since each file holds its own relative path, the text that comes back tells which of several
    // candidates was read.
    for (const std::string& file : c.files) {
        if (file.back() == '/') MakeFolder(file);
        else Write(file, file);
    }
    const std::optional<std::string> text = Resources::LoadText(c.request);
    const std::optional<std::filesystem::path> file = Resources::FindTextFile(c.request);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(text.has_value());
        EXPECT_FALSE(file.has_value());
        // Two lookups missed but only one line is logged: LoadText reports the miss, FindTextFile
        // does not.
        EXPECT_EQ(log.Lines().size(), 1u);
    } else {
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(*file, root / c.expected);
        EXPECT_TRUE(log.Lines().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Order, TextLookup,
    ::testing::Values(
        LookupCase{"txt", {"Levels/Level1.txt"}, "Levels/Level1", "Levels/Level1.txt"},
        LookupCase{"json", {"Levels/Level1.json"}, "Levels/Level1", "Levels/Level1.json"},
        LookupCase{"xml", {"Levels/Level1.xml"}, "Levels/Level1", "Levels/Level1.xml"},
        LookupCase{"bare", {"Levels/Level1"}, "Levels/Level1", "Levels/Level1"},
        LookupCase{"txtBeforeJson", {"Levels/Level1.json", "Levels/Level1.txt"}, "Levels/Level1",
                   "Levels/Level1.txt"},
        LookupCase{"jsonBeforeXml", {"Levels/Level1.xml", "Levels/Level1.json"}, "Levels/Level1",
                   "Levels/Level1.json"},
        LookupCase{"xmlBeforeBare", {"Levels/Level1", "Levels/Level1.xml"}, "Levels/Level1", "Levels/Level1.xml"},
        LookupCase{"givenExtension", {"Levels/Level1.txt", "Levels/Level1.json"}, "Levels/Level1.json",
                   "Levels/Level1.json"},
        LookupCase{"otherExtension", {"Levels/Level1.csv"}, "Levels/Level1", ""},
        LookupCase{"folderIsNotText", {"Levels/Level1/"}, "Levels/Level1", ""},
        LookupCase{"caseSensitive", {"Levels/Level1.txt"}, "levels/level1", ""},
        LookupCase{"doubleSlash", {"Levels/Level1.txt"}, "Levels//Level1", "Levels/Level1.txt"},
        LookupCase{"dotSegment", {"Levels/Level1.txt"}, "./Levels/./Level1", "Levels/Level1.txt"},
        LookupCase{"trailingSlash", {"Levels/Level1.txt"}, "Levels/Level1/", "Levels/Level1.txt"}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.label); });

TEST_F(ResourcesTest, MissingTextLogsOneLineNamingItEachTime) {
    EXPECT_FALSE(Resources::LoadText("Levels/Level9").has_value());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Count("\"Levels/Level9\""), 1);
    EXPECT_FALSE(Resources::LoadText("Levels/Level9").has_value());
    // The line comes with each call and not once per path, so the count goes from 1 to 2.
    EXPECT_EQ(log.Count("\"Levels/Level9\""), 2);
}

TEST_F(ResourcesTest, RegisteredTextComesBeforeFilesAndNeedsNoFolder) {
    Write("Presets/Grass.txt", "from file");
    Resources::RegisterText("Presets/Grass", "registered");
    EXPECT_EQ(Resources::LoadText("Presets/Grass"), "registered");
    EXPECT_EQ(Resources::LoadText("Presets//Grass/"), "registered");
    // The file exists, but registered text hides it, so there is no file to name.
    EXPECT_FALSE(Resources::FindTextFile("Presets/Grass").has_value());

    // An empty path unsets the content folder. Registered text is still served, while
    // "Presets/River" would need a file and so reports the missing folder.
    Resources::SetContentRoot({});
    EXPECT_EQ(Resources::LoadText("Presets/Grass"), "registered");
    EXPECT_FALSE(Resources::LoadText("Presets/River").has_value());
    EXPECT_EQ(log.Count("no content folder"), 1);
}

TEST_F(ResourcesTest, TextIsReadAsBytesWithoutItsByteOrderMark) {
    // The first three bytes are the UTF-8 byte order mark and must be gone from the result. The
    // carriage return must survive, which rules out any newline translation.
    Write("Levels/Bom.txt", "\xEF\xBB\xBFline 1\r\nline 2\n");
    Write("Levels/Empty.txt", "");
    EXPECT_EQ(Resources::LoadText("Levels/Bom"), "line 1\r\nline 2\n");
    // An empty file is a success: the optional holds an empty string, and an optional without a
    // value would not compare equal to it.
    EXPECT_EQ(Resources::LoadText("Levels/Empty"), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, MissingContentFolderIsReportedWhenSet) {
    Resources::SetContentRoot(scratch / "nowhere");
    EXPECT_EQ(log.Count("does not exist"), 1);
    // The root is kept although the folder is missing; setting it only reports the problem.
    EXPECT_EQ(Resources::contentRoot(), scratch / "nowhere");
}

// ---- folders ---------------------------------------------------------------

TEST_F(ResourcesTest, ListFolderGivesFilesAndFoldersSortedByName) {
    for (const char* file : {"Levels/b.txt", "Levels/A.txt", "Levels/a", "Levels/Sub/x.txt", "Levels/.hidden",
                             "Levels/10.txt", "Levels/9.txt", "Levels/_under.txt"})
        Write(file, "x");
    MakeFolder("Levels/Empty");
    const std::vector<FolderEntry> entries = Resources::ListFolder("Levels/");
    std::vector<std::string> names;
    for (const FolderEntry& e : entries) {
        names.push_back(e.name);
        EXPECT_EQ(e.path, "Levels/" + e.name);
        EXPECT_EQ(e.isFolder, e.name == "Sub" || e.name == "Empty") << e.name;
    }
    // Names sort by byte value: digits, capitals, underscore, then lower case. "10.txt" comes
    // before "9.txt" because '1' is less than '9', and folders are mixed in with files. ".hidden"
    // is left out, and Sub/x.txt shows only through its folder, Sub, at index 4.
    EXPECT_EQ(names, (std::vector<std::string>{"10.txt", "9.txt", "A.txt", "Empty", "Sub", "_under.txt", "a", "b.txt"}));
    EXPECT_TRUE(log.Lines().empty());

    // Entry paths lead on into the folder and to its text assets.
    const std::vector<FolderEntry> sub = Resources::ListFolder(entries[4].path);
    ASSERT_EQ(sub.size(), 1u);
    EXPECT_EQ(sub[0].path, "Levels/Sub/x.txt");
    EXPECT_EQ(Resources::LoadText(sub[0].path), "x");
}

TEST_F(ResourcesTest, ListRootFolder) {
    Write("Levels/1.txt", "x");
    Write("Analytics.json", "{}");
    const std::vector<FolderEntry> entries = Resources::ListFolder("");
    ASSERT_EQ(entries.size(), 2u);
    // Entries of the top folder carry no leading slash, so their paths can be passed straight back
    // to Resources.
    EXPECT_EQ(entries[0].path, "Analytics.json");
    EXPECT_EQ(entries[1].path, "Levels");
    EXPECT_TRUE(entries[1].isFolder);
}

TEST_F(ResourcesTest, ListingSomethingThatIsNotAFolderLogsOnce) {
    Write("Levels/1.txt", "x");
    // A missing name, a file, and a real folder spelled in the wrong case. The log is cleared each
    // round so that the counts belong to one path.
    for (const char* path : {"Nowhere", "Levels/1.txt", "levels"}) {
        log.Clear();
        EXPECT_TRUE(Resources::ListFolder(path).empty()) << path;
        EXPECT_EQ(log.Lines().size(), 1u) << path;
        EXPECT_EQ(log.Count(std::string("\"") + path + "\""), 1) << path;
    }
}

// ---- paths that leave the content folder ---------------------------------------

class EscapingPath : public ResourcesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EscapingPath, IsRefusedWithOneLogLine) {
    // This file sits right beside the content folder, so "../secret" would find it through the
    // .txt extension if the path were followed.
    Write("secret.txt", "outside", /*outside=*/true);
    Write("Levels/x.txt", "inside");
    std::string path = GetParam();
    // The scratch folder is known only once the fixture is built, so the table holds a marker that
    // is replaced here.
    if (path == "<absolute>") path = (scratch / "secret").string();

    EXPECT_FALSE(Resources::LoadText(path).has_value());
    EXPECT_EQ(log.Count("refused path"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_FALSE(Resources::FindTextFile(path).has_value());

    log.Clear();
    EXPECT_TRUE(Resources::ListFolder(path).empty());
    EXPECT_EQ(Resources::LoadTemplate(path), nullptr);
    EXPECT_EQ(Resources::FindTemplate(path), nullptr);
    EXPECT_TRUE(Resources::LoadAllTemplates(path).empty());
    Resources::RegisterText(path, "sneaky");
    // Each of the five calls above logs a refusal. That includes FindTemplate, which is quiet
    // about an ordinary miss, and RegisterText, which must not accept such a path either.
    EXPECT_EQ(log.Count("refused path"), 5);
    EXPECT_EQ(log.Lines().size(), 5u);
}

// "Levels/.." would end at the content folder itself and is refused all the same. "Levels\\x"
// holds a single backslash; read as a separator it would lead to the existing Levels/x.txt.
INSTANTIATE_TEST_SUITE_P(Paths, EscapingPath,
                         ::testing::Values("../secret", "Levels/../../secret", "..", "Levels/..", "<absolute>",
                                           "/etc/passwd", "Levels\\x", "C:/secret"));

} // namespace
