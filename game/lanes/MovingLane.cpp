/*
 * Stores the direction, speed index and spawn range given for a lane, fitting the speed to its
 * table and marking direction and speed as given.
 */
#include "game/lanes/MovingLane.h"

#include <algorithm>

void MovingLane::SetDirection(int newDir) {
    direction = newDir;
    directionGiven_ = true;
}

void MovingLane::SetSpeed(int speed) {
    laneSpeed = std::clamp(speed, 0, std::max(0, static_cast<int>(laneSpeeds.size()) - 1));
    speedGiven_ = true;
}

void MovingLane::SetSpawnTimeRange(int min, int max) {
    spawnTimeMin = std::max(0, min);
    // The inclusive upper digit becomes an exclusive bound: 0 and 2 give [0, 3), 1 and 1 give [1,
    // 2). With the digits reversed, as in 2 and 1, the range shrinks to the single index 2.
    int top = max + 1;
    if (top < min + 1) top = min + 1;
    else if (top > 3) top = 3;
    spawnTimeMax = top;
}
