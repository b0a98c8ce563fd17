#pragma once
// The device's back key as a press of one button: while the button is shown
// and takes presses, the back key clicks it (the result panels' way out).
#include "engine/core/Component.h"

class BackKeyButton : public engine::Component {
protected:
    void Update() override;
};
