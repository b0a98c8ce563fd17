#pragma once
// A page that the main menu's manager switches: the character page and the
// draw's two pages. Showing one activates it, hiding it deactivates it, and
// its back action returns to the main page.
#include "engine/core/Component.h"

class MenuPage : public engine::Component {
public:
    virtual void Show();
    virtual void Hide();
    virtual void BackButtonPressed();
    bool shown() const;
};
