#include "game/play/CharacterTouchAppleTV.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/play/Character.h"

#include <cmath>

using engine::Input;
using engine::Touch;

void CharacterTouchAppleTV::Start() {
    CharacterTouch::Start();
    swipeMovementMin = 100;  // pixels of the remote's surface
}

void CharacterTouchAppleTV::Update() {
    if (!noTouch) ReadTouchScreen();
    // The remote's click: a hop, also without a touch being followed.
    if (Input::GetMouseButtonUp(0) && LevelRuns()) TouchEnded(Touch{}, true);
}

void CharacterTouchAppleTV::TouchBegan(const Touch& touch) {
    CharacterTouch::TouchBegan(touch);
    touchPadStartPos = {Input::GetAxisRaw("Horizontal"), Input::GetAxisRaw("Vertical")};
}

void CharacterTouchAppleTV::TouchMoved(const Touch& touch) {
    if (!touchStarted) return;
    const engine::Vec2 delta = touch.position - touchStartPos;
    if (glm::length(delta) < swipeMovementMin && !touchSwiped) return;
    touchSwiped = true;
    FaceDirection direction;
    if (std::fabs(delta.y) > std::fabs(delta.x)) direction = delta.y > 0 ? FaceDirection::Up : FaceDirection::Down;
    else direction = delta.x > 0 ? FaceDirection::Right : FaceDirection::Left;
    if (character) character->TurnToDirection(direction);
}

void CharacterTouchAppleTV::TouchEnded(const Touch&, bool force) {
    if (engine::Time::timeScale() == 0) return;
    if (!touchStarted && !force) return;
    if (character) {
        if (!touchSwiped) character->TurnToDirection(FaceDirection::Up);
        character->Move(true);
    }
    touchStarted = false;
    touchSwiped = false;
}
