#pragma once
// The level builder's pointer: a quick tap (mouse click or touch) on a lane's
// tile or button reaches it through a ray cast from the main camera; a touch
// held longer and dragged moves the camera along the lanes, as the mouse wheel does.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class BuilderTouch : public engine::Component {
public:
    float touchStartTime = 0;
    engine::Vec2 touchStartPos{0, 0};
    float tapTime = 0.3f;
    float rayLength = 100;
    // Camera z moves by the drag's pixels divided by this (dragging up goes toward lane 0).
    float dragPixelsPerUnit = -50;
    float scrollUnitsPerStep = 1;
    // How far the camera may travel along z.
    float minCameraZ = -20;
    float maxCameraZ = 200;

    void Update() override;

    // A tap at a screen point: the tile or button under it turns or acts. False when nothing builder-tappable is hit.
    bool TapAt(engine::Vec2 screenPoint);

private:
    void MoveCamera(float dz);
    bool overUi_ = false;
};
