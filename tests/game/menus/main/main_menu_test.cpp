// The main menu under a finger: into a level and back, the continue page once
// every level is done, the level select's groups, locks and stars, the back key
// on every page, and presses that come too fast or too late.
#include "MainMenuFixture.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"
#include "engine/ui/Sprite.h"

#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/templates/ui/UiSprites.h"

#include <algorithm>

namespace {

std::string Label(const LevelButton& button) {
    const auto* text = button.gameObject().GetComponentInChildren<engine::Text>(true);
    return text ? text->text() : "<none>";
}

// How far the key's face is from grey, as drawn (after the button's own tint).
float FaceColourfulness(const LevelButton& button) {
    const auto* face = button.gameObject().GetComponent<engine::Image>();
    if (!face) return -1;
    const engine::Vec4 c = face->color;
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}

// A locked key is grey with the padlock and no number; an open one is coloured with its number.
void ExpectLockedLook(const LevelButton& button, bool locked) {
    const engine::Transform* lock = button.transform().Find("Lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->gameObject().activeInHierarchy(), locked) << "the padlock";
    const auto* picture = lock->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite, UiSprites::Get(UiSprites::Lock));
    const auto* number = button.gameObject().GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->gameObject().activeInHierarchy(), !locked) << "the number";
    if (locked)
        EXPECT_LT(FaceColourfulness(button), 0.1f) << "a locked face is grey";
    else
        EXPECT_GT(FaceColourfulness(button), 0.3f) << "an open face keeps its colour";
}

std::vector<const LevelButton*> ShownButtons(const SelectLevelMenu& menu) {
    std::vector<const LevelButton*> shown;
    for (const auto& b : menu.levelButtons)
        if (b && b->gameObject().activeInHierarchy()) shown.push_back(b.get());
    return shown;
}

TEST_F(MainMenuTest, PlayWinAndBackToTheMenuThenPlayTheNextLevel) {
    Catalogue(3, 0);
    MenuManager& menu = Open();
    ASSERT_TRUE(Shown(menu.mainMenu));
    EXPECT_EQ(TextOf(engine::Ref<engine::Text>(engine::GameObject::Find("CoinText")->GetComponent<engine::Text>())), "0");

    Tap("PlayButton");
    ASSERT_TRUE(InScene("LevelScene")) << "play goes through the loading screen into the level";
    EXPECT_EQ(master->CurrentLevel(), 0);
    GameManager* level = GameManager::Instance();
    ASSERT_NE(level, nullptr);
    // The win: the level is recorded and the panel's way out leaves for the menu.
    master->CompleteLevel(4, 0);
    level->ReturnToMenu();
    ASSERT_TRUE(InScene("MainMenu")) << "leaving the level comes back to the main menu";
    Settle();
    MenuManager* back = MenuManager::Instance();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(Shown(back->mainMenu));
    EXPECT_FALSE(Shown(back->continueMenu));
    EXPECT_EQ(master->LevelsComplete(), 1);

    Tap("PlayButton");
    ASSERT_TRUE(InScene("LevelScene"));
    EXPECT_EQ(master->CurrentLevel(), 1) << "play starts the first level not yet completed";
}

TEST_F(MainMenuTest, WithEveryLevelWonPlayShowsTheContinuePageAndLoadsNothing) {
    Catalogue(3, 3);
    MenuManager& menu = Open();
    const int loads = Loads();
    Tap("PlayButton");
    Frames(30);
    EXPECT_TRUE(Shown(menu.continueMenu));
    EXPECT_FALSE(Shown(menu.mainMenu));
    Frames(120);
    EXPECT_EQ(Loads(), loads) << "no level beyond the catalogue is loaded";
    EXPECT_EQ(Scene(), kMenuScene);

    // Its button offers the levels to play again.
    Settle();
    Tap("ContinueButton");
    Settle();
    EXPECT_TRUE(menu.levelSelectMenu->gameObject().activeInHierarchy());
}

TEST_F(MainMenuTest, LevelSelectOfSixtyLevelsWithTwentyThreeComplete) {
    // 0-9 all perfect; 10-19 complete with 15 not perfect; 20-22 complete, 23 next to play.
    std::vector<int> perfect;
    for (int i = 0; i < 20; ++i)
        if (i != 15) perfect.push_back(i);
    Catalogue(60, 23, perfect);
    MenuManager& menu = Open();
    Tap("LevelSelectButton");
    Settle();
    SelectLevelMenu& select = *menu.levelSelectMenu;
    ASSERT_TRUE(select.gameObject().activeInHierarchy());
    EXPECT_FALSE(Shown(menu.mainMenu));

    struct Row {
        const char* label;
        bool playable, star, greyStar;
    };
    const std::vector<Row> groups = {
        {"1–10", true, true, false},   {"11–20", true, false, true}, {"21–30", true, false, false},
        {"31–40", false, false, false}, {"41–50", false, false, false}, {"51–55", false, false, false},
        {"56–60", false, false, false},
    };
    auto shown = ShownButtons(select);
    ASSERT_EQ(shown.size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(groups[i].label);
        EXPECT_EQ(Label(*shown[i]), groups[i].label);
        EXPECT_EQ(shown[i]->button->interactable, groups[i].playable);
        EXPECT_EQ(shown[i]->perfectStepsImage->activeSelf(), groups[i].star);
        EXPECT_EQ(shown[i]->perfectStepsLockedImage->activeSelf(), groups[i].greyStar);
        ExpectLockedLook(*shown[i], !groups[i].playable);
    }

    // A locked group takes no press.
    TapOn(shown[3]->gameObject());
    Settle();
    EXPECT_TRUE(select.categories);

    // The group holding the next level: ten levels, up to 24 playable.
    TapOn(shown[2]->gameObject());
    Settle();
    EXPECT_FALSE(select.categories);
    shown = ShownButtons(select);
    ASSERT_EQ(shown.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Label(*shown[i]), std::to_string(21 + i));
        EXPECT_EQ(shown[i]->button->interactable, 20 + i <= 23) << "level " << 21 + i;
        // The same keys were groups a moment ago, the fourth one locked: nothing of that look stays.
        SCOPED_TRACE("level " + std::to_string(21 + i));
        ExpectLockedLook(*shown[i], 20 + i > 23);
    }
    const int loads = Loads();
    TapOn(shown[5]->gameObject());  // level 26: locked
    Frames(60);
    EXPECT_EQ(Loads(), loads);

    // Back: to the groups, then to the main page.
    Back();
    Settle();
    EXPECT_TRUE(select.categories);
    EXPECT_EQ(ShownButtons(select).size(), groups.size());

    // From 50 on a group is five levels.
    select.LevelButtonPressed(50);
    shown = ShownButtons(select);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(Label(*shown[0]), "51");
    EXPECT_EQ(Label(*shown[4]), "55");
    select.BackButtonPressed();

    Back();
    Settle();
    EXPECT_TRUE(Shown(menu.mainMenu));
    EXPECT_FALSE(select.gameObject().activeInHierarchy());

    // And a playable level in level mode loads that level.
    Tap("LevelSelectButton");
    Settle();
    TapOn(ShownButtons(select)[2]->gameObject());
    Settle();
    TapOn(ShownButtons(select)[3]->gameObject());  // level 24, the next to play
    ASSERT_TRUE(InScene("LevelScene"));
    EXPECT_EQ(master->CurrentLevel(), 23);
}

TEST_F(MainMenuTest, TheBackKeyOnEveryPage) {
    Catalogue(3, 3);
    MenuManager& menu = Open();

    Tap("PlayButton");  // every level done: the continue page
    Settle();
    ASSERT_TRUE(Shown(menu.continueMenu));
    Back();
    Settle();
    EXPECT_TRUE(Shown(menu.mainMenu)) << "back on the continue page: the main page";
    EXPECT_FALSE(Shown(menu.continueMenu));

    Tap("LevelSelectButton");
    Settle();
    Back();
    Settle();
    EXPECT_TRUE(Shown(menu.mainMenu)) << "back on the level groups: the main page";

    // The main page's back leaves the game, as a phone's back key does at home.
    EXPECT_FALSE(engine::Application::quitRequested());
    Back();
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(MainMenuTest, OnTheTvBoxBackOnTheMainPageDoesNotQuit) {
    tv = true;
    Catalogue(3, 0);
    MenuManager& menu = Open();
    Back();
    Frames(10);
    EXPECT_FALSE(engine::Application::quitRequested());
    EXPECT_TRUE(Shown(menu.mainMenu));
}

TEST_F(MainMenuTest, DoublePressesAndLatePressesLoadOnce) {
    Catalogue(3, 1);
    Open();
    const int loads = Loads();
    // Play pressed twice in a row, then endless and back while the cover closes.
    engine::GameObject* play = engine::GameObject::Find("PlayButton");
    ASSERT_NE(play, nullptr);
    TapOn(*play);
    TapOn(*play);
    Tap("EndlessButton");
    Back();
    EXPECT_FALSE(engine::Application::quitRequested()) << "back during a scene load does nothing";
    ASSERT_TRUE(InScene("LevelScene"));
    EXPECT_EQ(Loads(), loads + 1) << "one load for all those presses";
    EXPECT_EQ(master->CurrentLevel(), 1);
}

TEST_F(MainMenuTest, PressesDuringAPageSwitchAreIgnored) {
    Catalogue(3, 0);
    MenuManager& menu = Open();
    const int loads = Loads();
    menu.ShowLevelSelect();
    ASSERT_TRUE(menu.switching());
    menu.PlayButtonPressed();  // while the main page leaves
    menu.ShowLevelSelect();
    Settle();
    EXPECT_EQ(Loads(), loads);
    EXPECT_TRUE(menu.levelSelectMenu->gameObject().activeInHierarchy());
    EXPECT_FALSE(Shown(menu.mainMenu)) << "no half-shown main page";
    EXPECT_FALSE(Shown(menu.continueMenu));
}

TEST_F(MainMenuTest, ALevelSendsThePlayerBackToTheRememberedPage) {
    Catalogue(3, 0);
    Open();
    master->SetCurrentMenu(Menu::CharacterSelect);
    engine::SceneManager::LoadScene("MainMenu");
    Frame();
    MenuManager* menu = MenuManager::Instance();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(master->CurrentMenu(), Menu::CharacterSelect) << "the remembered page stays current";
    EXPECT_EQ(master->GetMainMenuAccessCount(), 1) << "a visit to another page is not a main-menu visit";
}

} // namespace

// The whole loop by touch alone: Play, the goal panel's start, taps that hop to
// the gate, the win panel's next level, the same again, and its menu key home.
TEST_F(MainMenuTest, ByTouchAloneMenuPlayWinNextLevelWinAndBackToTheMenu) {
    Catalogue(3, 0);
    Open();
    const auto playThrough = [&](int level) {
        ASSERT_TRUE(InScene("LevelScene"));
        EXPECT_EQ(master->CurrentLevel(), level);
        ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("StartButton") &&
                                          engine::GameObject::Find("StartButton")->activeInHierarchy(); },
                             kLoadFrames));
        Frames(60);  // the goal panel has dropped in
        Tap("StartButton");
        GameManager* manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(RunUntil([&] { return manager->gameRunning; }, kLoadFrames)) << "the start button starts play";
        // A tap on open ground hops forward: three grass lanes, then the end lane's gate.
        const engine::Vec2 ground(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.35f);
        for (int hop = 0; hop < 4 && !manager->haveWon; ++hop) {
            engine.input().InjectTouch(1, engine::TouchPhase::Began, ground);
            Frame();
            engine.input().InjectTouch(1, engine::TouchPhase::Ended, ground);
            Frames(20);
        }
        ASSERT_TRUE(RunUntil([] { return engine::GameObject::Find("NextButton") &&
                                          engine::GameObject::Find("NextButton")->activeInHierarchy(); },
                             240))
            << "four hops reach the gate and the win panel shows";
        EXPECT_EQ(master->LevelsComplete(), level + 1);
    };

    Tap("PlayButton");
    playThrough(0);
    Frames(60);  // the panel's entrance
    Tap("NextButton");
    playThrough(1);
    Frames(60);
    Tap("WinMenuButton");
    ASSERT_TRUE(InScene("MainMenu")) << "the win panel's menu key goes home";
    Settle();
    Tap("PlayButton");
    ASSERT_TRUE(InScene("LevelScene"));
    EXPECT_EQ(master->CurrentLevel(), 2) << "play goes on with the first level not yet won";
}

namespace {

TEST_F(MainMenuTest, ALevelButtonShowsItsCharactersPicture) {
    engine::Resources::AddLoader<engine::Texture>(engine::TextureFile::ContentLoader());
    levels = {Level({}, 3, "Robobo"), Level({}, 3, "Moonbeam"), Level({}, 3, "Nobody")};
    engine::PlayerPrefs::SetInt("LevelsComplete", 1);
    MenuManager& menu = Open();
    Tap("LevelSelectButton");
    Settle();
    std::vector<const LevelButton*> shown = ShownButtons(*menu.levelSelectMenu);
    if (!shown.empty() && Label(*shown[0]).find("–") != std::string::npos) {
        TapOn(shown[0]->gameObject());  // the group of the first ten
        Settle();
        shown = ShownButtons(*menu.levelSelectMenu);
    }
    ASSERT_EQ(shown.size(), 3u);
    const auto picture = [](const LevelButton& button) -> std::string {
        const engine::Image* image = button.trinkletImage.get();
        if (!image || !image->gameObject().activeInHierarchy() || !image->sprite || !image->sprite->texture) return "";
        return image->sprite->name;
    };
    EXPECT_EQ(picture(*shown[0]), "Picture Robobo");
    EXPECT_EQ(picture(*shown[1]), "Picture Moonbeam") << "a locked level shows its character too";
    EXPECT_EQ(picture(*shown[2]), "") << "no picture, no blank tile";
    EXPECT_EQ(shown[0]->trinkletImage->sprite->texture->width(), 128);
}

} // namespace
