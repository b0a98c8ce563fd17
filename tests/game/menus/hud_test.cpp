// The play scenes' UI as the level manager sees it: every reference it is
// given, the canvas on landscape and portrait screens, the steps badge past
// the perfect count, the alert bubble over the end lane and the character
// picture when nothing can draw it.
#include "game/play/manager/PlaySceneFixture.h"

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/HudWidgets.h"
#include "game/menus/TrinkletPortrait.h"

#include <cmath>

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class HudTest : public PlaySceneTest {
protected:
    // The resolution is static and outlives the test, so the last shape tried would leak into
    // later tests; a destructor restores it even when an assertion ends the test early.
    ~HudTest() override { engine::Screen::SetResolution(1280, 720); }
};

TEST_F(HudTest, TheManagerGetsEveryPartOfTheUiInBothModes) {
    levels = {Level({}, 3)};
    // Each pass enters its scene afresh and takes a new manager, so nothing found in level mode
    // can stand in for a missing endless part.
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "level");
        GameManager& m = Enter(endless);
        EXPECT_TRUE(m.mainCanvas && m.toDoList && m.inGamePanel && m.pauseButton && m.pauseMenu && m.winPanel &&
                    m.endlessWinPanel);
        EXPECT_TRUE(m.countText && m.stepsText && m.bestText && m.trinkletNameText && m.highScoreText &&
                    m.uiPresentCountParams);
        // The size is asserted first because indexing an empty list below would be undefined.
        ASSERT_EQ(m.levelTitleParamsItems.size(), 1u);
        EXPECT_TRUE(m.levelTitleParamsItems[0]);
        ASSERT_EQ(m.trinkletImages.size(), 1u);
        EXPECT_TRUE(m.trinkletImages[0]);
        EXPECT_NE(m.endlessWinPanel->GetComponent<EndlessWinPanel>()->currentScore, nullptr);
        // Every part hangs under the canvas the manager was given.
        for (const engine::Ref<GameObject>& part : {m.toDoList, m.inGamePanel, m.pauseButton, m.winPanel})
            EXPECT_EQ(engine::RectTransform::Of(*part).rootCanvas(), m.mainCanvas.get()) << part->name();
    }
}

TEST_F(HudTest, TheCanvasKeepsTheCornersAndFitsThePanelsOnAnyScreenShape) {
    levels = {Level({}, 3)};
    struct Case {
        int width, height;
        Vec2 minCanvas;  // the canvas must span at least this
    };
    // The sizes are lower bounds in canvas units, not exact results. A 1280x720 screen has to
    // reach 1920 x 1080, while the upright one is only held to 1240 x 1080.
    const Case cases[] = {{1280, 720, {1920, 1080}}, {720, 1280, {1240, 1080}}, {2560, 1080, {1920, 1080}},
                          {1024, 768, {1240, 930}}};
    GameManager& m = Enter(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        // The canvas is measured after a frame at the new resolution.
        Frame();
        const Vec2 size = m.mainCanvas->size();
        EXPECT_GE(size.x, c.minCanvas.x - 1);
        EXPECT_GE(size.y, c.minCanvas.y - 1);
        // Being at least the minimum is not enough, as a huge canvas would shrink everything. One
        // side must sit at 1240 or 1080: at 16:9 a height of 1080 gives a width of 1920, so the
        // height is the tight side.
        EXPECT_TRUE(std::abs(size.x - 1240) < 1 || std::abs(size.y - 1080) < 1)
            << "as large as fits: one side at its minimum, " << size.x << " x " << size.y;
        // The pause button stays in the top-right corner, whole.
        const engine::Rect pause = engine::RectTransform::Of(*m.pauseButton).ScreenRect();
        EXPECT_LE(pause.x + pause.width, c.width);
        // Together with the check above, this keeps the right edge in the last tenth of the width:
        // past 1152 and up to 1280 on a 1280 screen. Screen y grows upwards, so the same band on y
        // means the top.
        EXPECT_GT(pause.x + pause.width, c.width - 0.1f * c.width);
        EXPECT_LE(pause.y + pause.height, c.height);
        EXPECT_GT(pause.y + pause.height, c.height - 0.1f * c.height);
        // The goal panel fits on the screen.
        const engine::Rect goal = engine::RectTransform::Of(*m.toDoList).ScreenRect();
        EXPECT_GE(goal.x, 0);
        EXPECT_LE(goal.x + goal.width, c.width);
    }
}

TEST_F(HudTest, TheStepsBadgeChangesOncePastThePerfectCount) {
    levels = {Level({}, 12)};
    GameManager& m = Play(false);
    // The level's own count is replaced so that the third hop is the first one past it.
    m.perfectSteps = 2;
    Frame();
    auto* badge = m.stepsText->transform().parent()->gameObject().GetComponent<StepsBadge>();
    ASSERT_NE(badge, nullptr);
    const auto* background = badge->background.get();
    ASSERT_NE(background, nullptr);
    // Both colours are copied before any hop, as the reference for the unchanged look.
    const engine::Vec4 calm = background->color;
    const engine::Vec4 calmText = m.stepsText->color;
    for (int hop = 1; hop <= 3; ++hop) {
        Landed(Vec3(4, 0, static_cast<float>(hop)));
        Frame();
        // Reaching the perfect count exactly still counts as perfect: hops 1 and 2 keep the calm
        // colours, hop 3 changes them.
        const bool over = hop > 2;
        EXPECT_EQ(badge->over(), over) << "hop " << hop;
        EXPECT_EQ(background->color == calm, !over) << "hop " << hop;
        EXPECT_EQ(m.stepsText->color == calmText, !over) << "hop " << hop;
    }
}

TEST_F(HudTest, TheAlertBubbleStandsOverTheEndLanesPopupAndGrowsWithIt) {
    levels = {Level({}, 3)};
    GameManager& m = Play(false);
    ASSERT_TRUE(m.alertPopup) << "the end lane hands its popup over";
    GameObject* bubble = nullptr;
    // If no bubble exists the pointer stays null and the assertion below stops the test.
    for (auto* b : engine::FindObjectsOfType<AlertBubble>()) bubble = &b->gameObject();
    ASSERT_NE(bubble, nullptr);
    Frame();
    // Hiding is done by scale, so the object can still be found and measured while nothing shows.
    EXPECT_EQ(bubble->transform().localScale().x, 0) << "hidden while the popup is";

    m.ShowAlertPopup();
    Frames(30);
    EXPECT_NEAR(bubble->transform().localScale().x, 1, 1e-3f);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // The popup is in the world and the bubble on the canvas, so the popup's position is projected
    // to pixels before the two are compared.
    const Vec3 at = camera->WorldToScreenPoint(m.alertPopup->transform().position());
    const engine::Rect shown = engine::RectTransform::Of(*bubble).ScreenRect();
    // The tested point lies a fifth of the bubble's height above the popup: 20 pixels up for a
    // bubble 100 pixels high.
    EXPECT_TRUE(shown.Contains(Vec2(at.x, at.y + shown.height * 0.2f))) << "the bubble stands over the popup's place";
    // The popup's own renderer must stay off even once the alert is shown, because the canvas
    // bubble draws in its place.
    EXPECT_FALSE(m.alertPopup->GetComponentInChildren<engine::Renderer>(true)->enabled())
        << "one bubble shows, not two";
}

TEST_F(HudTest, WithoutARendererTheCharacterPictureIsHiddenNotBlank) {
    levels = {Level({}, 3)};
    GameManager& m = Enter(false);
    Frames(5);
    const engine::Image* picture = m.trinkletImages[0].get();
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->GetComponent<TrinkletPortrait>(), nullptr);
    // The image component itself is switched off, since an enabled image without a picture could
    // show as a blank tile.
    EXPECT_FALSE(picture->enabled()) << "a headless run has nothing to draw the model with";
    EXPECT_FALSE(picture->GetComponent<TrinkletPortrait>()->showing());
}

} // namespace
