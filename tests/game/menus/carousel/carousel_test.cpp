// The carousel under a finger: the owned characters first, held arrows that
// step and stop, drags across the row (also from an arrow), the selection
// stored at every change, and a long roster showing only the stages near the camera.
#include "CarouselFixture.h"


#include <chrono>
#include <cstdio>

namespace {

using engine::Vec2;

TEST_F(CarouselTest, OwnedCharactersComeFirstAndTheCounterCountsThem) {
    Tavrin::TavPlayerPrefs::SetStringArray("UnlockedCharacters", {"C4", "C2"}, "|");
    // Roster order is deliberately not sorted order.
    Roster(4);
    Build({"C3", "C4", MasterController::DefaultCharacter, "C1", "C2"});
    std::vector<std::string> order;
    for (const auto& c : carousel().myCharacters) order.push_back(c->ModelName());
    EXPECT_EQ(order, (std::vector<std::string>{MasterController::DefaultCharacter, "C2", "C4", "C1", "C3"}));
    EXPECT_EQ(page.detailsUI->countText->text(), "3/5");
    EXPECT_FALSE(carousel().AllCharactersUnlocked());
    EXPECT_FALSE(master->HaveUnlockedAllCharacters());
    // Character i stands on stage i, and stages run toward smaller x.
    for (int i = 0; i + 1 < 5; ++i) EXPECT_GT(StageX(i), StageX(i + 1));
    // The default is selected and owned: its name, no lock, the play control.
    EXPECT_EQ(page.detailsUI->nameText->text(), MasterController::DefaultCharacter);
    EXPECT_TRUE(Shown(page.detailsUI->playButton));
    EXPECT_FALSE(Shown(page.detailsUI->lockedIcon));
}

struct AllOwnedCase {
    const char* name;
    int others;
    std::vector<std::string> unlocked;
    bool allOwned;
};

class CarouselAllOwned : public CarouselTest, public ::testing::WithParamInterface<AllOwnedCase> {};

TEST_P(CarouselAllOwned, TheAllOwnedFlagIsSetWhenNothingIsLeftToDraw) {
    Tavrin::TavPlayerPrefs::SetStringArray("UnlockedCharacters", GetParam().unlocked, "|");
    Build(Roster(GetParam().others));
    EXPECT_EQ(carousel().AllCharactersUnlocked(), GetParam().allOwned);
    EXPECT_EQ(master->HaveUnlockedAllCharacters(), GetParam().allOwned);
    // The draw widget hides itself exactly when there is nothing to draw.
    pages.drawWidget->CheckCoins();
    EXPECT_EQ(pages.drawWidget->gameObject().activeSelf(), !GetParam().allOwned);
    page.selector->menuHooks.showCharacterUnlockMenu();
    Frame();
    EXPECT_EQ(pages.unlockMenu->gameObject().activeSelf(), !GetParam().allOwned)
        << "asking for the unlock page with everything owned shows the carousel instead";
}

INSTANTIATE_TEST_SUITE_P(Rosters, CarouselAllOwned,
                         ::testing::Values(AllOwnedCase{"OnlyTheDefault", 0, {}, true},
                                           AllOwnedCase{"EveryOneUnlocked", 2, {"C1", "C2"}, true},
                                           AllOwnedCase{"OneStillLocked", 2, {"C2"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarouselTest, AHeldArrowStepsEveryHalfSecondAndStopsOnRelease) {
    Build(Roster(6));
    ASSERT_EQ(carousel().selectedCharacterIndex, 0);
    const Vec2 right = Centre(page.rightArrow->gameObject());
    Down(right);
    Frame();
    EXPECT_EQ(carousel().selectedCharacterIndex, 1) << "the press itself steps once";
    Frames(30);  // half a second held
    EXPECT_EQ(carousel().selectedCharacterIndex, 2);
    Frames(30);
    EXPECT_EQ(carousel().selectedCharacterIndex, 3);
    Up(right);
    Frames(90);
    EXPECT_EQ(carousel().selectedCharacterIndex, 3) << "letting go stops the stepping";
    EXPECT_EQ(SavedSelection(), carousel().GetSelectedCharacter()->identifier) << "each step is stored";
    EXPECT_EQ(master->SelectedCharacterPrefabName(), carousel().GetSelectedCharacter()->ModelName());
    Frames(60);
    EXPECT_NEAR(RigX(), StageX(3), 1e-3f) << "the camera has slid to the selected stage";

    // A tap steps one; holding at the far end stays at the end.
    const Vec2 left = Centre(page.leftArrow->gameObject());
    Down(left);
    Up(left);
    EXPECT_EQ(carousel().selectedCharacterIndex, 2);
    carousel().SetSelectedCharacterByName(Id("C6"));
    const int last = carousel().GetTotalCharacterCount() - 1;
    ASSERT_EQ(carousel().selectedCharacterIndex, last);
    Down(right);
    Frames(100);
    EXPECT_EQ(carousel().selectedCharacterIndex, last);
    Up(right);
}

TEST_F(CarouselTest, ADragMovesTheCameraByAHundredthOfItsPixelsAndSelectsWhatItReaches) {
    Build(Roster(6));
    carousel().SetSelectedCharacterByName(Id("C3"));
    carousel().GoToSelectedCharacter(nullptr);
    Frames(90);
    ASSERT_EQ(carousel().selectedCharacterIndex, 3);
    const float start = StageX(3);

    // 250 pixels toward larger x: the camera heads 2.5 units that way, which
    // selects index 3 + trunc(2.5 / -1.5) = 2.
    Down({500, 500});
    for (int x = 520; x <= 750; x += 10) MoveTo({static_cast<float>(x), 500});
    EXPECT_NEAR(page.cameraRig->destination().x, start + 2.5f, 1e-3f);
    EXPECT_EQ(carousel().selectedCharacterIndex, 2);
    EXPECT_EQ(SavedSelection(), Id("C2")) << "a drag stores the selection as it goes";
    Up({750, 500});
    Frames(35);  // the settle takes half a second
    EXPECT_NEAR(RigX(), StageX(2), 1e-3f) << "letting go settles the camera on the selected stage";

    // Far past the end of the row: clamped to the first stage.
    Down({500, 500});
    for (int x = 600; x <= 1200; x += 100) MoveTo({static_cast<float>(x), 500});
    EXPECT_EQ(carousel().selectedCharacterIndex, 0);
    EXPECT_NEAR(page.cameraRig->destination().x, StageX(0), 1e-3f);
    Up({1200, 500});
}

TEST_F(CarouselTest, ADragThatStartsOnAnArrowStillDrags) {
    Build(Roster(6));
    carousel().SetSelectedCharacterByName(Id("C3"));
    Frames(70);
    const Vec2 left = Centre(page.leftArrow->gameObject());
    Down(left);
    Frame();
    ASSERT_EQ(carousel().selectedCharacterIndex, 2) << "the arrow's press steps once";
    for (int dx = 25; dx <= 250; dx += 25) MoveTo({left.x + static_cast<float>(dx), left.y});
    EXPECT_EQ(carousel().selectedCharacterIndex, 1) << "then the drag turns the row on from there";
    EXPECT_FALSE(carousel().IsMoving()) << "the drag let the arrow go, so it does not keep stepping";
    Frames(60);
    EXPECT_EQ(carousel().selectedCharacterIndex, 1);
    Up({left.x + 250, left.y});
}

TEST_F(CarouselTest, ALongRosterShowsOnlyTheStagesNearTheCamera) {
    const std::vector<std::string> roster = Roster(199);
    const auto begin = std::chrono::steady_clock::now();
    Build(roster);
    const auto built = std::chrono::steady_clock::now();
    Frames(60);
    const auto ran = std::chrono::steady_clock::now();
    // For the report, not a limit: a test never holds a clock to account.
    std::printf("%s\n", ("200 characters: built in " +
                      std::to_string(std::chrono::duration<double, std::milli>(built - begin).count()) + " ms, 60 frames in " +
                      std::to_string(std::chrono::duration<double, std::milli>(ran - built).count()) + " ms").c_str());
    ASSERT_EQ(carousel().GetTotalCharacterCount(), 200);
    const auto shownStages = [&] {
        std::vector<int> shown;
        for (int i = 0; i < 200; ++i)
            if (carousel().IsStageShown(i)) shown.push_back(i);
        return shown;
    };
    std::vector<int> shown = shownStages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    EXPECT_LE(shown.back(), carousel().visibleRange) << "stage " << shown.back() << " is far from the camera";

    // Dragged far along the row, the stages around the new place show instead.
    Down({1200, 500});
    for (int x = 1100; x >= 100; x -= 100) MoveTo({static_cast<float>(x), 500});
    Up({100, 500});
    const int at = carousel().selectedCharacterIndex;
    EXPECT_EQ(at, 7) << "11 units of drag at 1.5 per stage: trunc(7.3)";
    Frames(60);
    shown = shownStages();
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.front(), at);
    EXPECT_GE(shown.back(), at);
    EXPECT_LE(static_cast<int>(shown.size()), 2 * carousel().visibleRange + 1);
    // Jumping to the far end by name.
    carousel().SetSelectedCharacterByName(Id("C150"));
    carousel().GoToSelectedCharacter(nullptr);
    Frames(70);
    const int far = carousel().selectedCharacterIndex;
    EXPECT_TRUE(carousel().IsStageShown(far));
    EXPECT_FALSE(carousel().IsStageShown(0));
}

} // namespace
