// The whole main menu as a player drives it: the characters page with a drag
// and the arrows, a draw paid from the coins, the reveal and back home, and the
// same pages reached by the d-pad alone and by the TV remote's swipes.
#include "MainMenuFixture.h"

#include "engine/core/Application.h"
#include "engine/input/RemoteSurface.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/menus/gatcha/CharacterUnlockMenu.h"
#include "game/menus/main/MenuPage.h"
#include "game/state/roster/CharacterDetails.h"

namespace {

class MenuFlowTest : public MainMenuTest {
protected:
    MenuFlowTest() { withRoster = true; }

    engine::GameObject& On(const engine::Ref<MenuPage>& page, const char* name) {
        engine::Transform* found = page ? page->transform().Find(name) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found->gameObject();
    }
    std::string Coins() {
        engine::GameObject* coins = engine::GameObject::Find("CoinText");
        return coins ? coins->GetComponent<engine::Text>()->text() : "<none>";
    }
    // A finger across the carousel's middle, `dx` pixels sideways over a few frames.
    void DragAcross(float dx) {
        const engine::Vec2 from{640, 360};
        engine.input().InjectTouch(0, engine::TouchPhase::Began, from);
        Frame();
        for (int i = 1; i <= 5; ++i) {
            engine.input().InjectTouch(0, engine::TouchPhase::Moved, from + engine::Vec2{dx * i / 5.0f, 0});
            Frame();
        }
        engine.input().InjectTouch(0, engine::TouchPhase::Ended, from + engine::Vec2{dx, 0});
        Frame();
        Frames(60);
    }
    // The draw from the main page: the unlock page, the draw control, then the reveal.
    void DrawFromTheMainPage(MenuManager& menu) {
        Tap("CharacterUnlockButton");
        Settle();
        ASSERT_TRUE(menu.characterUnlockMenu->shown());
        TapOn(On(menu.characterUnlockMenu, "GatchaButton/UnlockAvailableButton"));
        ASSERT_TRUE(RunUntil([&] { return menu.characterRevealMenu->shown(); }, 600)) << "the draw ends on the reveal";
        Settle();
    }
    engine::GameObject* Selected() { return engine::EventSystem::current()->currentSelectedGameObject(); }
    std::string SelectedName() { return Selected() ? Selected()->name() : "<nothing>"; }
    void Key(engine::KeyCode key) {
        engine.input().InjectKey(key, true);
        Frame();
        engine.input().InjectKey(key, false);
        Frame();
    }
    // Steps the selection one way (arrow keys, or remote swipes on the TV box) until `name` holds it.
    bool StepTo(engine::KeyCode way, const std::string& name) {
        for (int i = 0; i < 8 && SelectedName() != name; ++i) {
            if (tv) {
                engine::RemoteSurface::Press(engine.input(), way);
                Frames(6);
            } else {
                Key(way);
            }
        }
        return SelectedName() == name;
    }
    // The select key, or on the TV box the remote's click alone (the mouse's
    // button where the pointer rests, which must press the selection instead).
    void Submit() {
        if (!tv) return Key(engine::KeyCode::Return);
        engine::RemoteSurface::Press(engine.input(), engine::KeyCode::Return);
        Frames(3);
    }
};

TEST_F(MenuFlowTest, DrawWithOneHundredFiftyCoinsThenBackHomeWithTheChangeShown) {
    Catalogue(3, 0);
    engine::PlayerPrefs::SetInt("CurrentCoins", 150);
    MenuManager& menu = Open();
    ASSERT_EQ(Coins(), "150");
    const int owned = CharacterSelector::Instance()->GetSelectableCount();

    DrawFromTheMainPage(menu);
    EXPECT_EQ(master->CurrentMenu(), Menu::Main) << "the reveal hands the player back to the main flow";
    EXPECT_TRUE(menu.characterSelectPage->shown()) << "the drawn character stands on the row under the reveal";
    EXPECT_TRUE(menu.carouselCamera->activeInHierarchy());
    EXPECT_FALSE(menu.sceneCamera->enabled()) << "one camera draws the row, the backdrop's rests";
    EXPECT_EQ(CharacterSelector::Instance()->GetSelectableCount(), owned + 1) << "a first draw always brings a new one";

    TapOn(On(menu.characterRevealMenu, "BackButton"));
    Settle();
    EXPECT_TRUE(Shown(menu.mainMenu));
    EXPECT_FALSE(menu.characterRevealMenu->shown());
    EXPECT_FALSE(menu.characterSelectPage->shown());
    EXPECT_TRUE(menu.sceneCamera->enabled());
    EXPECT_EQ(Coins(), "50") << "the price left the counter";
    EXPECT_EQ(master->CurrentCoins(), 50);
}

TEST_F(MenuFlowTest, ChooseACharacterByDragAndArrowThenPlayStartsWithIt) {
    Catalogue(3, 0);
    engine::PlayerPrefs::SetInt("CurrentCoins", 200);
    MenuManager& menu = Open();
    DrawFromTheMainPage(menu);  // a second owned character to choose
    const std::string drawn = master->SelectedCharacterName();
    Back();
    Settle();
    ASSERT_TRUE(Shown(menu.mainMenu));

    Tap("CharactersButton");
    Settle();
    ASSERT_TRUE(menu.characterSelectPage->shown());
    CharacterSelector& carousel = *CharacterSelector::Instance();
    // Owned characters come first: the default at 0, the drawn one at 1.
    carousel.SetSelectedCharacterByName(MasterController::DefaultCharacter);
    carousel.GoToSelectedCharacter(nullptr);
    Frames(80);
    ASSERT_EQ(carousel.selectedCharacterIndex, 0);

    DragAcross(-250);  // toward smaller screen x: one stage along the row
    EXPECT_EQ(carousel.selectedCharacterIndex, 1);
    EXPECT_EQ(master->SelectedCharacterName(), drawn) << "the drag stores what it chose";
    TapOn(On(menu.characterSelectPage, "CarouselTouchArea/RightArrow"));
    Frames(60);
    EXPECT_EQ(carousel.selectedCharacterIndex, 2);
    TapOn(On(menu.characterSelectPage, "CarouselTouchArea/LeftArrow"));
    Frames(60);
    ASSERT_EQ(carousel.selectedCharacterIndex, 1);

    TapOn(On(menu.characterSelectPage, "PlayButton"));
    ASSERT_TRUE(InScene("LevelScene"));
    EXPECT_EQ(master->SelectedCharacterName(), drawn) << "the level plays with the chosen character";
    EXPECT_EQ(master->CurrentLevel(), 0);
}

TEST_F(MenuFlowTest, TheBackKeyOnTheCharacterAndDrawPages) {
    Catalogue(3, 0);
    engine::PlayerPrefs::SetInt("CurrentCoins", 40);
    MenuManager& menu = Open();
    struct Case {
        const char* button;
        engine::Ref<MenuPage> page;
    };
    for (const Case& c : {Case{"CharactersButton", menu.characterSelectPage}, Case{"CharacterUnlockButton", menu.characterUnlockMenu}}) {
        Tap(c.button);
        Settle();
        ASSERT_TRUE(c.page->shown()) << c.button;
        Back();
        Settle();
        EXPECT_FALSE(c.page->shown()) << c.button;
        EXPECT_TRUE(Shown(menu.mainMenu)) << "back from the page of " << c.button;
        EXPECT_EQ(master->CurrentMenu(), Menu::Main);
    }
    engine::PlayerPrefs::SetInt("CurrentCoins", 150);
    master->AddCoins(110);
    DrawFromTheMainPage(menu);
    Back();
    Settle();
    EXPECT_FALSE(menu.characterRevealMenu->shown());
    EXPECT_TRUE(Shown(menu.mainMenu)) << "back from the reveal";
}

// The menu driven by the arrow keys and Return alone, then by the remote's swipes and click.
class MenuByKeysTest : public MenuFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MenuByKeysTest, ReachesLevelSelectCharactersAndPlay) {
    tv = GetParam();
    // The box the game runs on, as its start-up sets it; the desktop's again after.
    struct Platform {
        explicit Platform(bool tv) {
            if (tv) engine::Application::SetPlatform(engine::RuntimePlatform::tvOS);
        }
        ~Platform() { engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer); }
    } platform(tv);
    engine.input().simulateTouchWithMouse = true;
    engine.input().InjectMouse({5, 5});  // the pointer rests in a corner, on no button
    Catalogue(3, 1);
    MenuManager& menu = Open();
    ASSERT_EQ(SelectedName(), "PlayButton") << "the main page offers play first";

    ASSERT_TRUE(StepTo(engine::KeyCode::DownArrow, "LevelSelectButton"));
    Submit();
    Settle();
    ASSERT_TRUE(menu.levelSelectMenu->gameObject().activeInHierarchy());
    Submit();  // the first group
    Settle();
    Back();  // to the groups
    Settle();
    Back();  // home
    Settle();
    ASSERT_TRUE(Shown(menu.mainMenu));

    ASSERT_TRUE(StepTo(engine::KeyCode::LeftArrow, "CharactersButton") ||
                StepTo(engine::KeyCode::DownArrow, "CharactersButton"))
        << "selected: " << SelectedName();
    Submit();
    Settle();
    ASSERT_TRUE(menu.characterSelectPage->shown());
    CharacterSelector& carousel = *CharacterSelector::Instance();
    const int before = carousel.selectedCharacterIndex;
    ASSERT_EQ(SelectedName(), "RightArrow");
    Submit();
    Frames(90);
    EXPECT_EQ(carousel.selectedCharacterIndex, before + 1) << "one submit, one step";
    Back();
    Settle();
    ASSERT_TRUE(Shown(menu.mainMenu));

    ASSERT_TRUE(StepTo(engine::KeyCode::UpArrow, "PlayButton"));
    Submit();
    EXPECT_TRUE(InScene(tv ? "LevelSceneTVOS" : "LevelScene"));
    EXPECT_EQ(master->CurrentLevel(), 1);
}

INSTANTIATE_TEST_SUITE_P(DPadAndRemote, MenuByKeysTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("TvRemote") : std::string("DPad"); });

} // namespace
