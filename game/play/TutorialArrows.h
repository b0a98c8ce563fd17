#pragma once
// The tutorial hand shown over the character on the first levels when a
// forward hop is blocked: it follows the character on the canvas, presses and
// swipes to the right once (two seconds in all), then removes itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine {
class Canvas;
class Image;
class RectTransform;
struct Sprite;
} // namespace engine

class TutorialArrows : public engine::Component {
public:
    static constexpr float kGestureSeconds = 2.0f;
    // Where the swipe goes from the press, in canvas units: right and a little down.
    static constexpr engine::Vec2 kSwipe{350, -110};

    // Settings.
    engine::Ref<engine::RectTransform> hand;  // held at scale 0 until the gesture grows it
    std::shared_ptr<engine::Sprite> clickSprite, normalSprite;

    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::GameObject> followObject;
    engine::Ref<engine::Canvas> drawCanvas;

    // Called once by the level manager right after creating the hand.
    void ConfigureHand(engine::GameObject* follow, engine::Canvas* canvas);
    // The canvas position (origin at the canvas' centre) of a world position.
    static engine::Vec2 GetScreenPosition(const engine::Vec3& worldPos, const engine::Canvas& canvas);
    void MoveHand(engine::Vec2 newPos);

    void Awake() override;
    void Update() override;

private:
    engine::Routine GestureIE();
    void ShowSprite(const std::shared_ptr<engine::Sprite>& sprite);
    engine::Vec2 handTarget_{0, 0};
};
