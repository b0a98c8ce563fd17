/*
 * Turns touches and direction buttons into a TurnToDirection followed by a Move on the character.
 * A touch runs through TouchBegan, TouchMoved and TouchEnded, which share touchStartPos,
 * touchStarted and touchSwiped. Moving only turns the character; the hop waits for the finger to
 * lift. Buttons skip that state and do both steps in one frame.
 */
#include "game/play/CharacterTouch.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "game/play/Character.h"
#include "game/play/GameManager.h"

#include <algorithm>
#include <cmath>

using engine::Input;
using engine::Touch;
using engine::TouchPhase;

void CharacterTouch::Start() { character = GetComponent<Character>(); }

bool CharacterTouch::LevelRuns() {
    GameManager* manager = GameManager::Instance();
    return manager && manager->GameRunning();
}

void CharacterTouch::Update() {
    if (!noTouch) ReadTouchScreen();
    CheckForControllerInput();
}

void CharacterTouch::ReadTouchScreen() {
    if (!LevelRuns() || Input::touchCount() < 1) return;
    // With two fingers down only the first is followed.
    const Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
    // A press over a button never reaches TouchBegan, so it does not set touchStarted, which the
    // later phases require.
    case TouchPhase::Began:
        // A press of an on-screen button (pause) is not also a hop.
        if (!OverButton(touch.position)) TouchBegan(touch);
        break;
    case TouchPhase::Moved: TouchMoved(touch); break;
    case TouchPhase::Ended: TouchEnded(touch, false); break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
    }
}

bool CharacterTouch::OverButton(engine::Vec2 position) {
    engine::GameObject* hit = engine::EventSystem::RaycastAt(position);
    return hit && engine::FindHandler<engine::IPointerClickHandler>(hit);
}

void CharacterTouch::CheckForControllerInput() {
    if (!character) return;
    FaceDirection direction;
    if (Input::GetButtonDown("DPadUp")) direction = FaceDirection::Up;
    else if (Input::GetButtonDown("DPadDown")) direction = FaceDirection::Down;
    else if (Input::GetButtonDown("DPadLeft")) direction = FaceDirection::Left;
    else if (Input::GetButtonDown("DPadRight")) direction = FaceDirection::Right;
    else return;
    // The turn comes first because Move steps in the direction the character faces.
    character->TurnToDirection(direction);
    character->Move(true);
}

void CharacterTouch::TouchBegan(const Touch& touch) {
    touchStarted = true;
    touchStartPos = touch.position;
    touchSwiped = false;
}

FaceDirection CharacterTouch::DirectionForAngle(float a) {
    // Sectors of 91°, 89°, 89° and 91°, turned about 20° clockwise from the
    // screen axes, the way a thumb sweeps.
    if (a <= 65 || a > 334) return FaceDirection::Up;
    if (a <= 154) return FaceDirection::Right;
    if (a <= 243) return FaceDirection::Down;
    return FaceDirection::Left;
}

void CharacterTouch::TouchMoved(const Touch& touch) {
    if (!touchStarted || engine::Time::timeScale() == 0) return;
    const engine::Vec2 delta = touch.position - touchStartPos;
    const float length = glm::length(delta);
    // The threshold is in inches: at 400 dpi, 0.2 means 80 pixels. The length test keeps a zero
    // movement out of the division below.
    if (length / engine::Screen::dpi() < swipeMovementMin || length <= 0) return;
    // Stays set until the next touch begins, so a finger that returns to its start still hops the
    // way it last turned.
    touchSwiped = true;
    const float cosine = std::clamp(delta.y / length, -1.0f, 1.0f);  // against screen up (0, 1)
    float angle = std::acos(cosine) * engine::Math::Rad2Deg;
    // acos gives only 0 to 180, so leftward drags are mirrored. A drag of (-30, 40) has length 50
    // and cosine 0.8, about 37°, which becomes 323° and so Left.
    if (delta.x < 0) angle = 360 - angle;
    if (character) character->TurnToDirection(DirectionForAngle(angle));
}

void CharacterTouch::TouchEnded(const Touch& touch, bool) {
    if (!touchStarted || engine::Time::timeScale() == 0) return;
    // Takes in the lift position first, so a quick flick with no Moved phase can still count as a
    // swipe.
    TouchMoved(touch);
    if (character) {
        if (!touchSwiped) character->TurnToDirection(FaceDirection::Up);  // a tap hops forward
        character->Move(true);
    }
    touchStarted = false;
}
