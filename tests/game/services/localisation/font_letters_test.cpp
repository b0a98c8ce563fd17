// The game's translations choose the letters its font atlases bake: every
// letter of every text in every language, in capitals too, and not the
// letters no text uses.
#include "engine/core/Engine.h"
#include "engine/external/localisation/Localization.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FontAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/LocalizedText.h"
#include "game/services/localisation/LocalizationSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// The set of letters to bake is static, so the fixture resets it both before and after the test,
// and no other test sees the narrowed set.
class FontLettersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Close();
        engine::FontAtlas::BakeOnly("");
        engine::Resources::SetContentRoot(std::string(TH_SOURCE_DIR) + "/content");
    }
    void TearDown() override { engine::FontAtlas::BakeOnly(""); }
    engine::Engine engine_;
};

TEST_F(FontLettersTest, TheAtlasesBakeTheLettersOfTheTextsAndNoOthers) {
    // Copied by value before the start-up narrows the set; a reference could change along with it
    // and leave nothing to compare.
    const std::vector<char32_t> full = engine::FontAtlas::Codepoints();
    LocalizationSetup::Start(std::string("en"));
    const std::vector<char32_t>& baked = engine::FontAtlas::Codepoints();
    const engine::LocalizationTable& table = engine::Localization::table();
    ASSERT_FALSE(table.terms().empty());

    std::set<char32_t> used;
    for (const std::string& term : table.terms())
        for (int l = 0; l < static_cast<int>(table.languages().size()); ++l) {
            // A term with no text in some language counts as empty and adds no letters.
            const std::string text = table.Text(term, l).value_or("");
            for (const std::string& shown : {text, engine::LocalizedText::ToUpper(text)})
                for (char32_t c : engine::FontAtlas::DecodeUtf8(shown))
                    if (c >= 32) used.insert(c);
        }
    std::string missing;
    // The binary search relies on the code points being sorted in ascending order. Missing letters
    // are gathered into one message, so a single failure names them all.
    for (char32_t c : used)
        if (!std::binary_search(baked.begin(), baked.end(), c)) missing += "U+" + std::to_string(unsigned(c)) + " ";
    EXPECT_TRUE(missing.empty()) << missing;

    int unusedLeftOut = 0;
    // Unused characters up to 126 are not checked, so plain ASCII may be baked whether or not a
    // text needs it.
    for (char32_t c : full)
        if (c > 126 && !used.count(c)) {
            EXPECT_FALSE(std::binary_search(baked.begin(), baked.end(), c)) << "U+" << unsigned(c);
            ++unusedLeftOut;
        }
    // Without this the loop above could pass by finding no unused letter to check.
    EXPECT_GT(unusedLeftOut, 0) << "the default set has letters no text uses";
    EXPECT_LT(baked.size(), full.size());
}

} // namespace
