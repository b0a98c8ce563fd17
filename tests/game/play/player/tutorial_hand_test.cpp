// The tutorial hand: it grows, presses, swipes right and a little down, lets
// go and shrinks away in two seconds, and glides after the character.
#include "game/play/manager/PlaySceneFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/Character.h"
#include "game/play/TutorialArrows.h"

using engine::Vec2;

namespace {

// Steps the tutorial hand through its gesture by frame count, 60 frames to a second, and checks
// what shows at each point. Two things move separately: the hand carries the press, the swipe and
// the change of sprite, while the TutorialArrows object glides toward the character's place on the
// canvas. The first test reads the hand's own position and the second that of the object.
class TutorialHandTest : public PlaySceneTest {};

TEST_F(TutorialHandTest, OneGestureThenItGoes) {
    levels = {Level({}, 4)};
    GameManager& m = Play(false);
    m.ShowTutorial();
    auto hands = engine::FindObjectsOfType<TutorialArrows>();
    ASSERT_EQ(hands.size(), 1u);
    TutorialArrows& arrows = *hands[0];
    // Null sprites could match an empty picture and let the sprite checks below pass for nothing.
    ASSERT_TRUE(arrows.hand && arrows.clickSprite && arrows.normalSprite);
    engine::RectTransform& hand = *arrows.hand;
    const auto* picture = hand.GetComponent<engine::Image>();
    // Taken before any frame runs, because the swipe is measured as an offset from here.
    const Vec2 start = hand.anchoredPosition;
    EXPECT_EQ(hand.transform().localScale().x, 0) << "held at nothing until the gesture grows it";

    Frames(30);  // 0.5 s: grown and pressing
    EXPECT_NEAR(arrows.transform().localScale().x, 1, 1e-3f);
    EXPECT_NEAR(hand.transform().localScale().x, 1, 1e-3f);
    EXPECT_EQ(picture->sprite, arrows.clickSprite);
    EXPECT_EQ(hand.anchoredPosition, start) << "it presses before it moves";

    Frames(30);  // 1.0 s: swiped
    EXPECT_NEAR(hand.anchoredPosition.x, start.x + TutorialArrows::kSwipe.x, 0.5f);
    EXPECT_NEAR(hand.anchoredPosition.y, start.y + TutorialArrows::kSwipe.y, 0.5f);
    Frames(24);  // 1.4 s: let go
    EXPECT_EQ(picture->sprite, arrows.normalSprite);

    // That makes 30 + 30 + 24 + 40 = 124 frames, four past the two seconds. The hand is looked up
    // afresh because the references taken above may no longer be valid.
    Frames(40);
    EXPECT_TRUE(engine::FindObjectsOfType<TutorialArrows>().empty()) << "gone after two seconds";
}

TEST_F(TutorialHandTest, ItGlidesAfterTheCharacter) {
    levels = {Level({}, 4)};
    GameManager& m = Play(false);
    m.ShowTutorial();
    TutorialArrows& arrows = *engine::FindObjectsOfType<TutorialArrows>().at(0);
    Frames(30);  // from wherever it was made to over the character
    const Vec2 settled = engine::RectTransform::Of(arrows.gameObject()).anchoredPosition;
    // Turns the character's world position into canvas coordinates, so it can be compared with an
    // anchored position.
    const Vec2 onCharacter = TutorialArrows::GetScreenPosition(m.character->transform().position(), *m.mainCanvas);
    EXPECT_NEAR(settled.x, onCharacter.x, 30) << "it sits over the character";
    EXPECT_NEAR(settled.y, onCharacter.y, 30);

    // Set directly rather than by a hop, so the distance to the new target opens up in one step.
    m.character->transform().SetPosition(m.character->transform().position() + engine::Vec3(2, 0, 0));
    Frame();
    const Vec2 target = TutorialArrows::GetScreenPosition(m.character->transform().position(), *m.mainCanvas);
    const Vec2 now = engine::RectTransform::Of(arrows.gameObject()).anchoredPosition;
    EXPECT_GT(glm::length(target - now), 1) << "not a jump";
    // Together the two bounds describe a glide: after one frame some distance is left, yet less
    // than from the settled place.
    EXPECT_LT(glm::length(target - now), glm::length(target - settled)) << "but on its way";
}

} // namespace
