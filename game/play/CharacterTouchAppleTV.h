#pragma once
// TV-box input for the player character: the remote's touch surface is read in
// pixels (no inch conversion) and the remote's click hops too. While play runs
// the remote is the character's alone: no HUD button is selected and the event
// system sends no submit, so one click is a hop and never also a press; the
// click that presses a panel's button (start, resume) is not a hop either.
#include "game/play/CharacterTouch.h"

class CharacterTouchAppleTV : public CharacterTouch {
public:
    // The remote's raw horizontal and vertical axes when the touch began.
    engine::Vec2 touchPadStartPos{0, 0};

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void TouchBegan(const engine::Touch& touch) override;
    void TouchMoved(const engine::Touch& touch) override;
    void TouchEnded(const engine::Touch& touch, bool force) override;

protected:
    void OnDisable() override;

private:
    // Takes the remote from the event system while play runs, gives it back otherwise.
    void HoldRemote(bool hold);
    bool clickDownInPlay_ = false;
};
