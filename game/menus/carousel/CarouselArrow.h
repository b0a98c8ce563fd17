#pragma once
// A carousel arrow: the moment it is pressed it starts the carousel stepping
// (onPressedHandler), and the moment it lets go the stepping stops. A full
// click runs onClick as any button does.
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"

class CarouselArrow : public engine::Button {
public:
    engine::UiEvent<> onPressedHandler;
    bool wasPressed = false;

    void Update() override;
    // The submit key (d-pad, remote) steps once; only a held finger repeats.
    void OnSubmit() override;
};
