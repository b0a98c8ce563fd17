#pragma once
// The base of the draw's two pages: showing one activates it, hiding it
// deactivates it, and its back action returns to the main page through the
// menu's hooks.
#include "engine/core/Component.h"

class GatchaPage : public engine::Component {
public:
    virtual void Show();
    virtual void Hide();
    virtual void BackButtonPressed();
};
