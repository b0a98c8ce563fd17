// The localisation facility: reading the table (bad lines named, good ones
// kept), finding a language from a locale, the English fallback with one log
// line per term, the stored choice surviving into a new run, and the shipped
// table: whole, and drawable with the font atlas's glyphs.
#include "support/EngineTest.h"

#include "engine/core/GameObject.h"
#include "engine/external/localisation/Localization.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FontAtlas.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Localization;
using engine::LocalizationTable;

// Tests localisation from the parsing of a table to the text on screen. Small tables in the code
// feed the parser and the shared Localization state, which Get, the parameter substitution and the
// LocalizedText components then read. The fixture puts a preference store in memory under it,
// because choosing a language saves it. One test builds two engines in turn over the same store,
// to tell what ends with a run from what is saved. The last tests parse the shipped table and hold
// it against a list of required terms and the font atlas.
constexpr const char* kSmall =
    "Key,Description,English [en],French [fr],German [de],-Italian [it],Portuguese (Brazil) [pt-BR]\n"
    "End/Perfect,,Perfect!,Parfait !,Perfekt!,Perfetto!,Perfeito!\n"
    "Any/Play,,Play,Jouer,,Gioca,Jogar\n"
    "Any/LevelNumber,,Level {[NUMBER]},Niveau {[NUMBER]},Level {[NUMBER]},,Fase {[NUMBER]}\n";

class LocalizationTest : public testing_support::EngineTest {
protected:
    // Each test starts with an empty store in memory, so a language chosen by one test does not
    // carry over to the next, and the saved preferences of a real game stay untouched.
    LocalizationTest() { engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>()); }
    ~LocalizationTest() override { engine::PlayerPrefs::Close(); }
};

// Binary mode keeps the bytes and line ends as they are in the file. A file that cannot be opened
// gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LocalizationTableTest, EachBadLineIsNamedAndTheGoodOnesLoad) {
    const std::string csv =
        "# a comment\n"
        "Key,Description,English [en],French [fr]\n"
        "Any/Play,,Play,Jouer\n"                             // 3
        "NoSlash,,Oops,Oups\n"                               // 4
        ",,Nothing,Rien\n"                                   // 5
        "Any/Exit,,Exit,Quitter,Extra\n"                     // 6
        "Any/Play,,Again,Encore\n"                           // 7
        "Any/Bad,,\"Half\"way,Moitié\n"                      // 8
        "Any/Quote,\"note, with comma\",\"Say \"\"hi\"\"\",\"Deux\nlignes\"\n"  // 9-10
        "Any/Score,,Score,Score\n"                           // 11
        "Any/Open,,\"never closed,Jamais\n";                 // 12
    const LocalizationTable table = LocalizationTable::Parse(csv, "Terms.csv");

    const std::vector<std::string> expected{"Terms.csv:4:", "Terms.csv:5:", "Terms.csv:6:", "Terms.csv:7:",
                                            "Terms.csv:8:", "Terms.csv:12:"};
    // An assertion that stops the test, because the loop below indexes the problems by the
    // expected count.
    ASSERT_EQ(table.problems().size(), expected.size()) << ::testing::PrintToString(table.problems());
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    // The file and line are fixed by the test; the wording after them is free to change.
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(table.problems()[i].rfind(expected[i], 0), 0u) << table.problems()[i];

    EXPECT_EQ(table.terms(), (std::vector<std::string>{"Any/Play", "Any/Quote", "Any/Score"}));
    EXPECT_EQ(table.Text("Any/Play", 0), "Play");  // the first of a key seen twice
    // A doubled quote inside a quoted text stands for one quote. The second argument of Text is
    // the position of the language: 0 is English and 1 is French here.
    EXPECT_EQ(table.Text("Any/Quote", 0), "Say \"hi\"");
    EXPECT_EQ(table.Text("Any/Quote", 1), "Deux\nlignes");
    EXPECT_EQ(table.Text("Any/Score", 1), "Score");
}

TEST(LocalizationTableTest, AColumnThatIsNotALanguageIsLeftOutAndTheOthersStillLine) {
    const LocalizationTable table = LocalizationTable::Parse("Key,Description,English [en],Klingon,French [fr]\n"
                                                             "Any/Play,,Play,Qapla,Jouer\n",
                                                             "t.csv");
    ASSERT_EQ(table.languages().size(), 2u);
    EXPECT_EQ(table.Text("Any/Play", 1), "Jouer");
    ASSERT_EQ(table.problems().size(), 1u);
    EXPECT_EQ(table.problems()[0].rfind("t.csv:1:", 0), 0u);
}

TEST_F(LocalizationTest, ALocaleFindsItsLanguageWithOrWithoutTheRegion) {
    Localization::LoadText(kSmall, "small.csv");
    // The requests differ in separator, letter case, encoding suffix and modifier, and one is a
    // full language name. A region that is not in the table falls back to the language itself, in
    // both directions: fr_CA finds plain French, and pt_PT finds the Brazilian column.
    const struct {
        const char* asked;
        const char* found;  // empty: none
    } cases[] = {
        {"pt_BR.UTF-8", "Portuguese (Brazil)"},
        {"pt_PT", "Portuguese (Brazil)"},  // the only Portuguese there is
        {"fr_CA", "French"},
        {"fr-FR@euro", "French"},
        {"en_US.UTF-8", "English"},
        {"DE", "German"},
        {"German", "German"},
        {"it_IT", ""},  // disabled
        {"es_ES", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Localization::FindLanguage(c.asked), c.found) << c.asked;
    // With false the region is not dropped, so fr_CA no longer counts as French.
    EXPECT_FALSE(Localization::HasLanguage("fr_CA", false));
    EXPECT_EQ(Localization::GetAllLanguages(),
              (std::vector<std::string>{"English", "French", "German", "Portuguese (Brazil)"}));
    // The fifth is Italian, which the minus sign in its heading disables; it is still listed when
    // disabled languages are asked for.
    EXPECT_EQ(Localization::GetAllLanguages(false).size(), 5u);
}

TEST_F(LocalizationTest, AMissingTextFallsBackToEnglishWithOneLogLinePerTerm) {
    Localization::LoadText(kSmall, "small.csv");
    // German has an empty cell for Any/Play and a text for End/Perfect, so the loop meets both a
    // fallback and a normal lookup.
    ASSERT_TRUE(Localization::SetCurrentLanguage("de"));
    // Cleared after the switch, so the counts below cover just the lookups.
    log.Clear();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Localization::Get("Any/Play"), "Play");
        EXPECT_EQ(Localization::Get("End/Perfect"), "Perfekt!");
        // A term that is not in the table has no English to fall back to and gives an empty
        // string.
        EXPECT_EQ(Localization::Get("Nope/Nothing"), "");
    }
    EXPECT_EQ(log.Count("Any/Play"), 1);
    EXPECT_EQ(log.Count("Nope/Nothing"), 1);
    EXPECT_EQ(log.Count("End/Perfect"), 0);
}

TEST_F(LocalizationTest, ALocalizedTextShowsItsTermWithParametersAndFollowsTheLanguage) {
    Localization::LoadText(kSmall, "small.csv");
    Localization::SetCurrentLanguage("en");
    engine::GameObject& object = engine::GameObject::Create("Title");
    auto& text = object.AddComponent<engine::Text>();
    // Bind returns the component, so its parameter can be set in the same statement. The text is
    // already up to date when it is read below, without a frame in between.
    engine::LocalizedText::Bind(text, "Any/LevelNumber").SetParameter("NUMBER", "7");
    engine::GameObject& other = engine::GameObject::Create("Missing");
    auto& missing = other.AddComponent<engine::Text>();
    // The last argument asks for capitals, which is why the missing key is shown as SHOP/NOTHING.
    engine::LocalizedText::Bind(missing, "Shop/Nothing", true);
    EXPECT_EQ(text.text(), "Level 7");
    EXPECT_EQ(missing.text(), "SHOP/NOTHING");  // the key, never a blank

    Localization::SetCurrentLanguage("fr_CA");
    EXPECT_EQ(text.text(), "Niveau 7");
    // The language changes while the object is inactive, so the text has to catch up when it is
    // activated again. If it only listened for the change it would still read "Niveau 7".
    object.SetActive(false);
    Localization::SetCurrentLanguage("pt-BR");
    object.SetActive(true);
    EXPECT_EQ(text.text(), "Fase 7");
}

TEST_F(LocalizationTest, ParametersComeFromTheTextThenFromTheProvidersAndUnknownOnesStay) {
    // Answers NUMBER with 99 on purpose, so the test can tell whether the value given with the
    // text wins. Returning nullopt means the name is not known here.
    struct Provider : engine::LocalizationParameterProvider {
        std::optional<std::string> GetParameterValue(std::string_view name) override {
            if (name == "VERSION") return std::string("1.4");
            if (name == "NUMBER") return std::string("99");
            return std::nullopt;
        }
    } provider;
    Localization::AddParameterProvider(&provider);
    // VERSION comes from the provider. NUMBER is 3 from the call, not the provider's 99. WHO is
    // known to neither and stays as written, and the opening mark without an end is copied
    // through.
    EXPECT_EQ(Localization::ApplyParameters("v{[VERSION]} #{[NUMBER]} {[WHO]} {[", {{"NUMBER", "3"}}), "v1.4 #3 {[WHO]} {[");
    // The provider is a local object registered by its address, so it has to be taken out before
    // the test returns.
    Localization::RemoveParameterProvider(&provider);
    EXPECT_EQ(Localization::ApplyParameters("v{[VERSION]}"), "v{[VERSION]}");
}

TEST_F(LocalizationTest, UpperCaseKeepsTheAccents) {
    // The accented letters take more than one byte in UTF-8, so raising them byte by byte would
    // not work. The ß has no single capital in the expected text and stays as it is.
    EXPECT_EQ(engine::LocalizedText::ToUpper("très bien, ça déçoit à peine ñ ø ł ž ß"), "TRÈS BIEN, ÇA DÉÇOIT À PEINE Ñ Ø Ł Ž ß");
}

// A plain test without the fixture, because it has to create and end the engines itself.
TEST(LocalizationRunsTest, TheChosenLanguageOutlivesTheRunAndTheSystemOnlyDecidesWithoutAChoice) {
    engine::Log::SetEcho(false);
    // Set before the first engine and closed after the second, so the saved choice is the one
    // thing the two runs share.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
    const std::vector<std::string> german{"de_DE.UTF-8"};
    {
        engine::Engine first;
        Localization::LoadText(kSmall, "small.csv");
        // The first argument is a language asked for at launch, here none; the second holds the
        // system's locales.
        Localization::ChooseStartLanguage(std::nullopt, german);
        EXPECT_EQ(Localization::CurrentLanguage(), "German");  // the system's
        // Neither locale is in the table, so English is the last resort. It also shows that
        // German, taken from the system above, was not saved as a choice, or it would have come
        // back here.
        Localization::ChooseStartLanguage(std::nullopt, {"xx_XX", "es_ES"});
        EXPECT_EQ(Localization::CurrentLanguage(), "English");
        EXPECT_TRUE(Localization::SetCurrentLanguage("French"));
        // A refused language changes nothing: French stays current.
        EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
        EXPECT_EQ(Localization::CurrentLanguage(), "French");
    }
    {
        engine::Engine second;
        EXPECT_TRUE(Localization::GetAllLanguages().empty());  // a new run starts with no table
        Localization::LoadText(kSmall, "small.csv");
        // The system still says German, but the saved choice comes first.
        Localization::ChooseStartLanguage(std::nullopt, german);
        EXPECT_EQ(Localization::CurrentLanguage(), "French");
        Localization::ChooseStartLanguage(std::string("pt"), german);  // --lang for this run only
        EXPECT_EQ(Localization::CurrentLanguage(), "Portuguese (Brazil)");
        // The preference holds the language's code, not its name, and still reads French after the
        // launch language was applied.
        EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kLanguagePref), "fr");
    }
    engine::PlayerPrefs::Close();
    engine::Log::SetEcho(true);
}

class ShippedTableTest : public LocalizationTest {
protected:
    // Parsed anew for each test. The path is passed as the table's name as well, so a reported
    // problem points to the file itself.
    void SetUp() override {
        const std::string path = std::string(TH_SOURCE_DIR) + "/content/localisation/Terms.csv";
        table = LocalizationTable::Parse(ReadFile(path), path);
    }
    LocalizationTable table;
};

TEST_F(ShippedTableTest, HasEveryLanguageEveryTermAndNoBadLine) {
    EXPECT_TRUE(table.problems().empty()) << ::testing::PrintToString(table.problems());
    std::vector<std::string> codes;
    for (const auto& language : table.languages()) codes.push_back(language.code);
    // The order is checked along with the codes, because a language is addressed by its position
    // in this list.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "fr", "es", "de", "it", "pt-BR"}));

    // Kept by hand. A term listed here must have a text in each language; one that is in the table
    // but not listed goes unnoticed, so a new term needs a line here to be covered.
    std::vector<std::string> wanted{
        "Any/Continue", "Any/CurrentBest", "Any/DownloadNow", "Any/EndlessMode", "Any/Exit", "Any/LevelNumber",
        "Any/LevelsComingSoon", "Any/MoreGames", "Any/Paused", "Any/Play", "Any/Replay", "Any/Restart", "Any/Score",
        "Any/SelectLevel", "Any/Number", "Any/NumberRange", "End/GameOver", "End/NewRecord", "End/Perfect",
        "End/TryAgain", "End/WellDoneGate", "End/WellDone", "Font/Comic/LevelSelectTitleUnderneath",
        "Font/Comic/LevelSelectTitle", "Font/Comic/MenuItem", "Font/Rounded/CompleteMessage", "Font/Rounded/MenuItem",
        "Font/Rounded/ParentalGateway", "Font/Rounded/PrivacyPolicy", "Font/Rounded/White", "Goal/Collect",
        "Goal/Deliver", "Goal/PresentCount", "ParentGate/Color/Blue", "ParentGate/Color/Green", "ParentGate/Color/Pink",
        "ParentGate/Shape/Circle", "ParentGate/Shape/Square", "ParentGate/Shape/Star", "ParentGate/Shape/Triangle",
        "ParentGate/AdviceToParents", "ParentGate/Body", "ParentGate/Question", "RateUs/Button", "RateUs/Message",
        "Settings/GameCenterWarningBody", "Settings/GameCenterWarningTitle", "Settings/GameCenter", "Settings/Music",
        "Settings/PrivacyPolicyBody", "Settings/PrivacyPolicy", "Settings/SettingsTitle", "Settings/Sound",
        "VIP/Levels/Complete", "VIP/Levels/Description", "VIP/Levels/Perfect", "VIP/Settings/Button",
        "VIP/Settings/Description", "VIP/Status/Error", "VIP/Status/Progress", "VIP/Status/Redeemed",
        "VIP/Status/Requesting", "Notifications/FreeGift", "Notifications/RetentionDay0",
        "Notifications/RetentionDay1", "Notifications/RetentionDay3", "Notifications/RetentionDay7", "Language/Name",
        // The grown-ups' screens and the rewarded advert's outcomes.
        "ParentGate/Title", "Settings/Title", "Settings/Language", "Settings/Terms", "Settings/MoreGames",
        "Settings/Rate", "Settings/PrivacyPolicyTitle", "Settings/Redirect", "Settings/Continue",
        "Settings/ReturnToApp", "Settings/ReadOnline", "TOS/Title", "TOS/Body", "TOS/Accept", "MoreGames/Title",
        "Rate/Title", "Rate/Body", "Rate/Rate", "Rate/Later", "Notifications/Title", "Notifications/Body",
        "Notifications/Confirm", "Notifications/Decline", "Ads/Watched", "Ads/ClosedEarly", "Ads/Failed",
        "Ads/NotAvailable",
        // The in-play panels, the characters' carousel and the surprise draw.
        "Advert/Watch", "Any/Characters", "Any/Gatcha", "Any/Menu", "Any/Settings", "Carousel/Locked",
        "FreeGift/Claim", "FreeGift/Next", "FreeGift/Title", "Gatcha/Again", "Gatcha/Duplicate", "Gatcha/More",
        "Gatcha/New", "Gatcha/Unlock", "Reward/Title"};
    // Characters are not listed by hand: each roster line that is neither empty nor a # comment
    // asks for a term of its own, so "abc" would need "Trinklet/abc".
    std::ifstream roster(std::string(TH_SOURCE_DIR) + "/content/characters/roster.txt");
    for (std::string line; std::getline(roster, line);)
        if (!line.empty() && line[0] != '#') wanted.push_back("Trinklet/" + line);
    for (const std::string& term : wanted)
        for (std::size_t l = 0; l < table.languages().size(); ++l)
            EXPECT_TRUE(table.Text(term, static_cast<int>(l))) << term << " in " << table.languages()[l].name;
    // The policy has pages in every language, and the question both parameters.
    for (std::size_t l = 0; l < table.languages().size(); ++l) {
        EXPECT_NE(table.Text("Settings/PrivacyPolicyBody", static_cast<int>(l))->find("<page>"), std::string::npos);
        const std::string question = *table.Text("ParentGate/Question", static_cast<int>(l));
        EXPECT_NE(question.find("{[COLOR]}"), std::string::npos) << question;
        EXPECT_NE(question.find("{[SHAPE]}"), std::string::npos) << question;
        // A translation that drops the placeholder would show its sentence without the number, and
        // the substitution would not notice.
        const std::string best = *table.Text("Any/CurrentBest", static_cast<int>(l));
        EXPECT_NE(best.find("{[NUMBER]}"), std::string::npos) << best;
    }
}

TEST_F(ShippedTableTest, EveryCharacterOfEveryTextIsInTheFontAtlas) {
    // The binary searches below need these in ascending order.
    const std::vector<char32_t>& baked = engine::FontAtlas::Codepoints();
    // Gathers characters from both passes, the texts as written and their capitals. Being a set,
    // it names a character once however many texts use it. Line breaks are left out, since they
    // need no glyph.
    std::set<char32_t> missing;
    for (const std::string& term : table.terms())
        for (std::size_t l = 0; l < table.languages().size(); ++l)
            for (char32_t c : engine::FontAtlas::DecodeUtf8(table.Text(term, static_cast<int>(l)).value_or("")))
                if (c != U'\n' && !std::binary_search(baked.begin(), baked.end(), c)) missing.insert(c);
    // And the capitals the titles are shown in.
    for (const std::string& term : table.terms())
        for (std::size_t l = 0; l < table.languages().size(); ++l)
            for (char32_t c : engine::FontAtlas::DecodeUtf8(
                     engine::LocalizedText::ToUpper(table.Text(term, static_cast<int>(l)).value_or(""))))
                if (c != U'\n' && !std::binary_search(baked.begin(), baked.end(), c)) missing.insert(c);
    // Builds one message with the complete list, so a single run shows what has to be added to the
    // atlas.
    std::string shown;
    for (char32_t c : missing) shown += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
    EXPECT_TRUE(missing.empty()) << shown;
    // A Chinese character, which none of the table's languages uses.
    EXPECT_FALSE(std::binary_search(baked.begin(), baked.end(), U'\u4E00'));  // the check can fail
}

} // namespace
