#pragma once
// The player's piece on the lane grid: turns, hops one cell at a time, rides
// logs, reacts to what it touches, and plays out losing and winning.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/play/FaceDirection.h"

#include <functional>
#include <vector>

class Character : public engine::Component {
public:
    FaceDirection currentDirection = FaceDirection::Up;
    bool lockControl = false;
    bool lockAllMovement = false;
    float movePercentage = 1;

    FaceDirection GetCurrentFaceDirection() const { return currentDirection; }

    // Actions run once, in order, when the character object is destroyed
    // (its effects, probes and shadow go with it). Returns an id for removal.
    int AddOnDestroy(std::function<void()> action);
    void RemoveOnDestroy(int id);

protected:
    void OnDestroy() override;

private:
    struct Action {
        int id;
        std::function<void()> run;
    };
    std::vector<Action> onDestroy_;
    int nextActionId_ = 1;
};
