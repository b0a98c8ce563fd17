// The catalogue gives each level the picture of its character: one sprite per
// character, shared by its levels; none (and one warning) for a character
// without a picture; a sprite set beforehand is kept.
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Sprite.h"
#include "game/state/levels/LevelsController.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class LevelPicturesTest : public testing_support::EngineTest {
protected:
    LevelPicturesTest() {
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(std::filesystem::path(TH_SOURCE_DIR) / "content");
        engine::Resources::AddLoader<engine::Texture>(engine::TextureFile::ContentLoader());
    }
    ~LevelPicturesTest() override { engine::Resources::Clear(); }

    LevelsController& Catalogue(const std::vector<std::string>& characters) {
        auto& levels = engine::GameObject::Create("Levels").AddComponent<LevelsController>();
        for (std::size_t i = 0; i < characters.size(); ++i)
            levels.levelFiles.push_back({"Level" + std::to_string(i) + ".txt", characters[i] + ",0,0\nPavement\nGrass\n"});
        return levels;
    }
};

TEST_F(LevelPicturesTest, EachLevelShowsItsCharactersPicture) {
    LevelsController& levels = Catalogue({"Mintabelle", "Robobo", "Mintabelle", "Nobody"});
    auto preset = std::make_shared<engine::Sprite>();
    levels.levelTrinkletSprites = {nullptr, preset};
    levels.LoadLevels();

    const auto mintabelle = levels.GetLevelTrinkletSprite(0);
    ASSERT_NE(mintabelle, nullptr);
    ASSERT_NE(mintabelle->texture, nullptr);
    EXPECT_EQ(mintabelle->texture->width(), 128);
    EXPECT_EQ(mintabelle->width, 128);
    EXPECT_EQ(levels.GetLevelTrinkletSprite(1), preset) << "a sprite given by the scene stays";
    EXPECT_EQ(levels.GetLevelTrinkletSprite(2), mintabelle) << "one sprite per character";
    EXPECT_EQ(levels.GetLevelTrinkletSprite(3), nullptr);
    EXPECT_EQ(log.Count("No picture of the character 'Nobody'"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    // Robobo's own picture, not Mintabelle's.
    const auto robobo = levels.LoadTrinkletPicture("Robobo");
    ASSERT_NE(robobo, nullptr);
    EXPECT_NE(robobo->texture, mintabelle->texture);
    EXPECT_NE(robobo->texture->pixels(), mintabelle->texture->pixels());
}

// Pictures are read when a level's sprite is first asked for, not when the
// levels load: a start-up reads none of them.
TEST_F(LevelPicturesTest, APictureIsReadWhenItsLevelIsFirstShown) {
    LevelsController& levels = Catalogue({"Nobody", "Mintabelle"});
    levels.LoadLevels();
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    for (int ask = 0; ask < 2; ++ask) EXPECT_EQ(levels.GetLevelTrinkletSprite(0), nullptr);
    EXPECT_EQ(log.Count("No picture of the character 'Nobody'"), 1) << "one warning however often it is asked for";
    const auto mintabelle = levels.GetLevelTrinkletSprite(1);
    ASSERT_NE(mintabelle, nullptr);
    EXPECT_EQ(levels.GetLevelTrinkletSprite(1), mintabelle);
    EXPECT_EQ(levels.GetLevelTrinkletSprite(2), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

} // namespace
