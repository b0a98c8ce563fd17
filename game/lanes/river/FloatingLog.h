#pragma once
// A log floating along a river lane; the player can ride it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/play/FaceDirection.h"

class FloatingLog : public engine::Component {
public:
    void ConfigureLog(float speed, int direction);
    // This frame's displacement: speed × direction × frame time along x.
    engine::Vec3 GetMovementVector() const;
    // The cell of the log nearest to where the player lands on it.
    engine::Vec3 GetNearestSegmentsPosition(const engine::Vec3& characterPos, FaceDirection characterDirection) const;
    void PlayerMoveToLog();
    void PlayerMoveOffLog();

    float speed = 0;
    int direction = 1;
};
