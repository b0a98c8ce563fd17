// The panels' and the carousel's words: every key with a built-in English is in
// the shipped table with that same English, and a lookup gives the current
// language's text with its parameter filled, or the English, or the key.
#include "support/EngineTest.h"

#include "engine/external/localisation/Localization.h"
#include "game/menus/PanelTerms.h"
#include "game/menus/carousel/CarouselTexts.h"

#include <string>
#include <vector>

namespace {

using engine::Localization;

// Both helpers check with ASSERT_TRUE, which on failure leaves only the helper: the test that
// called it records the failure and runs on. LoadShippedTable goes before Speak, since the
// language code is looked up in what has been loaded.
class PanelTermsTest : public testing_support::EngineTest {
protected:
    void LoadShippedTable() {
        ASSERT_TRUE(Localization::LoadFile(std::string(TH_SOURCE_DIR) + "/content/localisation/Terms.csv"));
    }
    void Speak(const char* code) { ASSERT_TRUE(Localization::SetCurrentLanguage(Localization::FindLanguage(code), false)); }
};

// The built-in English writes a parameter {NAME}; the table {[NAME]}.
std::string AsTableWritesIt(std::string text) {
    // "Best: {NUMBER}" has its braces at 6 and 13 and becomes "Best: {[NUMBER]}". The closing end
    // is edited first, because inserting at 7 would shift it. The search resumes two places on,
    // past the new "{[", and a parameter already written with brackets is left alone.
    for (std::size_t at = text.find('{'); at != std::string::npos; at = text.find('{', at + 2))
        if (at + 1 < text.size() && text[at + 1] != '[') {
            const std::size_t end = text.find('}', at);
            // A brace that never closes ends the work, and the rest of the text stays as it was.
            if (end == std::string::npos) break;
            text.replace(end, 1, "]}");
            text.insert(at + 1, "[");
        }
    return text;
}

TEST_F(PanelTermsTest, EveryBuiltInTextIsInTheTableWithTheSameEnglish) {
    std::vector<std::string_view> keys = PanelTerms::BuiltInKeys();
    const std::vector<std::string_view> carousel = CarouselTexts::BuiltInKeys();
    // Taken before the carousel's keys are appended: an index below it belongs to PanelTerms, one
    // from it on to CarouselTexts.
    const std::size_t panelCount = keys.size();
    keys.insert(keys.end(), carousel.begin(), carousel.end());
    // Empty lists would let both loops pass without checking a thing.
    ASSERT_GT(panelCount, 0u);
    ASSERT_GT(carousel.size(), 0u);
    // Before the table: the built-in English.
    std::vector<std::string> english;
    // This has to run before the table loads, because from then on Term answers in the table's
    // words and the comparison would test the table against itself.
    for (std::size_t i = 0; i < keys.size(); ++i)
        english.push_back(i < panelCount ? PanelTerms::Term(keys[i]) : CarouselTexts::Term(keys[i]));
    LoadShippedTable();
    Speak("en");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(Localization::table().HasTerm(keys[i])) << keys[i] << " is not in the table";
        // Get is given no parameter, so the placeholder stays in its text and the English must be
        // converted to match.
        EXPECT_EQ(Localization::Get(keys[i]), AsTableWritesIt(english[i])) << keys[i];
    }
}

TEST_F(PanelTermsTest, ALookupGivesTheLanguageWithItsParameterThenTheEnglishThenTheKey) {
    struct Case {
        bool table;
        const char* language;
        const char* key;
        const char* parameter;  // nullptr: no parameter
        const char* panels;
        const char* carousel;
    };
    // The rows without a table stand first, as nothing in the loop unloads it again. There the two
    // classes differ: "Gatcha/New" is "New!" to the carousel but only a key to the panels. Once
    // the table is loaded, both give the same text.
    const Case cases[] = {
        {false, nullptr, "Any/CurrentBest", "NUMBER", "Best: 12", "Best: 12"},
        {false, nullptr, "Gatcha/New", nullptr, "Gatcha/New", "New!"},
        {false, nullptr, "End/TryAgain", nullptr, "Try again!", "End/TryAgain"},
        {false, nullptr, "Trinklet/mintabelle", nullptr, "mintabelle", "mintabelle"},
        {true, "fr", "Any/CurrentBest", "NUMBER", "Record : 12", "Record : 12"},
        {true, "de", "Gatcha/New", nullptr, "Neu!", "Neu!"},
        {true, "it", "End/NewRecord", nullptr, "Nuovo record!", "Nuovo record!"},
        {true, "es", "No/SuchTerm", nullptr, "No/SuchTerm", "No/SuchTerm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.language ? std::string(" in ") + c.language : " without a table"));
        if (c.table) {
            LoadShippedTable();
            Speak(c.language);
        }
        // The null parameter picks the one-argument Term; otherwise "12" fills the placeholder.
        if (c.parameter) {
            EXPECT_EQ(PanelTerms::Term(c.key, c.parameter, "12"), c.panels);
            EXPECT_EQ(CarouselTexts::Term(c.key, c.parameter, "12"), c.carousel);
        } else {
            EXPECT_EQ(PanelTerms::Term(c.key), c.panels);
            EXPECT_EQ(CarouselTexts::Term(c.key), c.carousel);
        }
    }
}

} // namespace
