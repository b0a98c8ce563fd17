#pragma once
// Phone and tablet input for the player character: a swipe turns it while the
// finger moves and the lift makes the hop; a tap hops forward; the game pad's
// direction buttons turn and hop at once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Touch.h"
#include "game/lanes/FaceDirection.h"

class Character;

class CharacterTouch : public engine::Component {
public:
    engine::Vec2 touchStartPos{0, 0};  // screen pixels
    bool touchStarted = false;
    bool touchSwiped = false;
    // Inches of finger travel before a touch counts as a swipe.
    float swipeMovementMin = 0.2f;
    engine::Ref<Character> character;
    // Setting: buttons only, the touch screen is ignored.
    bool noTouch = false;

    void Start() override;
    void Update() override;
    virtual void CheckForControllerInput();
    virtual void TouchBegan(const engine::Touch& touch);
    virtual void TouchMoved(const engine::Touch& touch);
    virtual void TouchEnded(const engine::Touch& touch, bool force);

    // The swipe direction for an angle in degrees clockwise from screen up (0 to 360).
    static FaceDirection DirectionForAngle(float degrees);

protected:
    // The first touch, dispatched by its phase, while the level runs.
    void ReadTouchScreen();
    // An on-screen button is under that point: its touch is the button's alone.
    static bool OverButton(engine::Vec2 position);
    static bool LevelRuns();
};
