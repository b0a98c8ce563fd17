#include "game/play/CharacterTouchAppleTV.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/play/Character.h"

#include <cmath>

using engine::Input;
using engine::Touch;

void CharacterTouchAppleTV::Start() {
    CharacterTouch::Start();
    swipeMovementMin = 100;  // pixels of the remote's surface
}

void CharacterTouchAppleTV::Update() {
    const bool runs = LevelRuns();
    HoldRemote(runs);
    if (!noTouch) ReadTouchScreen();
    // The remote's click: a hop, also without a touch being followed; only a
    // click that went down in play, not the one that pressed start or resume.
    if (Input::GetMouseButtonDown(0)) clickDownInPlay_ = runs;
    if (Input::GetMouseButtonUp(0)) {
        if (clickDownInPlay_ && runs) TouchEnded(Touch{}, true);
        clickDownInPlay_ = false;
    }
}

// Again after every Update of the frame: the event system reads the remote in
// its own Update, before or after this one.
void CharacterTouchAppleTV::LateUpdate() { HoldRemote(LevelRuns()); }

void CharacterTouchAppleTV::OnDisable() { HoldRemote(false); }

void CharacterTouchAppleTV::HoldRemote(bool hold) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    events->sendNavigationEvents = !hold;
    if (hold && events->currentSelectedGameObject()) events->SetSelectedGameObject(nullptr);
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
