/*
 * Checks a store of string, int and float values under text keys, its XML form, and the comparison
 * of two stores. Each kind has its own map, so one key may exist in several of them. The XML tests
 * go through a fixture that skips them when the build lacks that form, while the value and
 * comparison tests run in every build. Reading also writes to TavLog's static list, which one test
 * inspects and clears.
 */
#include "game/services/XMLDictionary.h"

#include "game/services/TavLog.h"
#include "support/EngineTest.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace engine;
using Tavrin::XMLDictionary;
using testing_support::EngineTest;

namespace {

class XMLDictionaryTest : public EngineTest {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, which a skip in the constructor
        // would not express as plainly.
        if (!XMLDictionary::kHasXMLForm) GTEST_SKIP() << "this build has no XML form";
    }
};

TEST(XMLDictionaryValues, TypedValuesAndKeys) {
    XMLDictionary dict;
    EXPECT_EQ(dict.GetString("name", "none"), "none");
    EXPECT_EQ(dict.GetInt("count", -1), -1);
    EXPECT_EQ(dict.GetFloat("volume", 0.5f), 0.5f);
    EXPECT_FALSE(dict.HasKey("name"));

    dict.SetString("name", "Alba");
    dict.SetInt("count", 3);
    dict.SetFloat("volume", 0.25f);
    dict.SetInt("name", 9);  // each kind keeps its own keys
    EXPECT_EQ(dict.GetString("name", "none"), "Alba");
    EXPECT_EQ(dict.GetInt("name"), 9);
    EXPECT_EQ(dict.GetInt("count", -1), 3);
    EXPECT_EQ(dict.GetFloat("volume"), 0.25f);
    EXPECT_TRUE(dict.HasKey("volume"));

    // The key is held as both a string and an int, and HasKey looks at every kind, so false here
    // means both entries are gone.
    dict.DeleteKey("name");
    EXPECT_FALSE(dict.HasKey("name"));
    EXPECT_TRUE(dict.HasKey("count"));
    dict.DeleteAll();
    EXPECT_FALSE(dict.HasKey("count"));
    EXPECT_FALSE(dict.HasKey("volume"));
}

TEST_F(XMLDictionaryTest, RoundTripKeepsEveryEntryExactly) {
    XMLDictionary dict;
    // Covers what a writer or parser tends to alter: markup characters, text that already looks
    // escaped, a CDATA end mark, leading and trailing spaces, text of nothing but whitespace, line
    // breaks, an empty string and non-ASCII letters.
    const std::vector<std::string> texts = {
        "<b>bold</b> & \"quoted\" 'single'", "a < b && c > d", "&amp; stays literal", "]]> ends nothing",
        "  padded  ", "   ", "\t", "line one\nline two", "", "Ünïcødé ✓"};
    for (std::size_t i = 0; i < texts.size(); ++i) dict.SetString("text" + std::to_string(i), texts[i]);
    dict.SetString("key with \"quotes\" & <angles>", "odd key");
    dict.SetInt("zero", 0);
    dict.SetInt("negative", -42);
    // The limits show that the whole int range survives being written as text and parsed again.
    dict.SetInt("max", std::numeric_limits<int>::max());
    dict.SetInt("min", std::numeric_limits<int>::min());
    dict.SetFloat("tenth", 0.1f);
    dict.SetFloat("third", 1.0f / 3.0f);
    dict.SetFloat("tiny", 1e-30f);
    dict.SetFloat("big", -3.4e38f);
    dict.SetFloat("nine digits", 0.0100000035f);  // eight digits read back as a different float

    const std::string xml = dict.ToXMLString();
    EXPECT_EQ(xml.find("<b>"), std::string::npos) << "text is escaped";
    const XMLDictionary back(xml);
    // Compared exactly, floats too, so the writer has to give enough digits for each float to read
    // back as the same value.
    EXPECT_EQ(back.stringValues, dict.stringValues);
    EXPECT_EQ(back.intValues, dict.intValues);
    EXPECT_EQ(back.floatValues, dict.floatValues);
    EXPECT_TRUE(XMLDictionary::ReturnChangedKeys(dict, back).empty());
}

TEST_F(XMLDictionaryTest, ReadingKeepsKnownElementsAtAnyDepthAndIgnoresTheRest) {
    // Mixes entries to keep with entries to pass over: an unknown bool element, a float nested in
    // a group, an int whose value is no number, an int with no name, and a string with no content,
    // which still counts as an entry.
    const std::string xml = R"(<?xml version="1.0"?>
<!-- saved by hand -->
<settings version="2">
  <string name="greeting">Hello &amp; welcome</string>
  <int name="lives" value="3"/>
  <bool name="sound" value="true"/>
  <group>
    <float name="speed" value="1.5"/>
    <note>ignored text</note>
  </group>
  <int name="broken" value="many"/>
  <int value="7"/>
  <string name="empty"/>
</settings>)";
    const XMLDictionary dict(xml);
    EXPECT_EQ(dict.stringValues, (std::map<std::string, std::string>{{"greeting", "Hello & welcome"}, {"empty", ""}}));
    // Only lives is left: "many" cannot be read as a number, and the element without a name has no
    // key to be stored under.
    EXPECT_EQ(dict.intValues, (std::map<std::string, int>{{"lives", 3}}));
    EXPECT_EQ(dict.floatValues, (std::map<std::string, float>{{"speed", 1.5f}}));
    EXPECT_TRUE(log.Contains("broken"));  // an unreadable value is reported, not stored
}

TEST_F(XMLDictionaryTest, ReadingLogsTheTextThenTheNumberOfNodes) {
    // The list is static, so lines from earlier tests would otherwise spoil the exact count below.
    Tavrin::TavLog::logs.clear();
    // Nodes: root, int, string, its text.
    const std::string xml = R"(<d><int name="a" value="1"/><string name="b">x</string></d>)";
    const XMLDictionary dict(xml);
    ASSERT_EQ(Tavrin::TavLog::logs.size(), 2u);
    EXPECT_EQ(Tavrin::TavLog::logs[0], "[XMLDictionary] " + xml);
    EXPECT_EQ(Tavrin::TavLog::logs[1], "[XMLDictionary] Nodes read: 4");
    Tavrin::TavLog::logs.clear();
}

TEST_F(XMLDictionaryTest, TextThatIsNotXMLGivesAnEmptyDictionaryAndAnError) {
    const XMLDictionary dict("<d><int name=\"a\" value=\"1\"></d>");
    // The int element is never closed, so the text is malformed as a whole. Key a must not be kept
    // even though it stands before the point of failure.
    EXPECT_FALSE(dict.HasKey("a"));
    bool error = false;
    for (const LogLine& line : log.Lines()) error |= line.level == LogLevel::Error;
    EXPECT_TRUE(error);
}

TEST(XMLDictionaryChanges, ReturnChangedKeysListsDifferingAndOneSidedKeysMapByMap) {
    XMLDictionary base;
    base.SetString("s.same", "x");
    base.SetString("s.diff", "x");
    base.SetString("s.onlyLeft", "x");
    base.SetInt("i.same", 1);
    base.SetInt("i.diff", 1);
    base.SetFloat("f.same", 1.5f);
    base.SetFloat("f.diff", 1.5f);
    base.SetFloat("shared", 1);

    // Starts as a copy, so the edits below are the only differences between the two.
    XMLDictionary other = base;
    other.SetString("s.diff", "y");
    other.stringValues.erase("s.onlyLeft");
    other.SetString("s.onlyRight", "x");
    other.SetInt("i.diff", 2);
    other.SetInt("i.onlyRight", 0);
    other.SetFloat("f.diff", 2.5f);
    other.SetInt("shared", 1);      // a new int under a key the floats also hold
    other.SetFloat("shared", 2);    // and a changed float: listed once

    struct Case {
        const char* label;
        const XMLDictionary* a;
        const XMLDictionary* b;
        std::vector<std::string> expected;
    };
    // Strings come first, then ints, then floats, and within a kind the keys are in sorted order
    // whichever side holds them, so swapping the arguments gives the same list. The key shared
    // stands before f.diff because the new int reports it first, and the changed float does not
    // repeat it.
    const std::vector<std::string> changes{"s.diff", "s.onlyLeft", "s.onlyRight", "i.diff", "i.onlyRight",
                                           "shared", "f.diff"};
    const XMLDictionary empty;
    const Case cases[] = {
        {"same", &base, &base, {}},
        {"changed", &base, &other, changes},
        {"changed, other way round", &other, &base, changes},
        {"against empty", &base, &empty,
         {"s.diff", "s.onlyLeft", "s.same", "i.diff", "i.same", "f.diff", "f.same", "shared"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(XMLDictionary::ReturnChangedKeys(*c.a, *c.b), c.expected);
    }
}

} // namespace
