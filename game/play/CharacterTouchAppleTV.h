#pragma once
// TV-box input for the player character: the remote's touch surface is read in
// pixels (no inch conversion) and the remote's click hops too.
#include "game/play/CharacterTouch.h"

class CharacterTouchAppleTV : public CharacterTouch {
public:
    // The remote's raw horizontal and vertical axes when the touch began.
    engine::Vec2 touchPadStartPos{0, 0};

    void Start() override;
    void Update() override;
    void TouchBegan(const engine::Touch& touch) override;
    void TouchMoved(const engine::Touch& touch) override;
    void TouchEnded(const engine::Touch& touch, bool force) override;
};
