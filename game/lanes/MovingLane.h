#pragma once
// A lane whose movers all travel one way at one speed and spawn at intervals
// drawn from a range: streets and rivers. What the level line gives (direction,
// speed index, spawn range) is kept here once; a lane draws what it was not given.
#include "game/lanes/Segment.h"

#include <vector>

class MovingLane : public Segment {
public:
    std::vector<float> laneSpeeds;  // world units per second, by speed index
    std::vector<float> spawnTimes;  // seconds between movers, by spawn index
    int laneSpeed = 0;
    int direction = 1;     // +1: movers travel toward +x
    int spawnTimeMin = 0;  // spawn indices drawn from [min, max)
    int spawnTimeMax = 3;

    void SetDirection(int newDir) override;
    // Clamped to the lane's speed table.
    void SetSpeed(int speed) override;
    // The level line's two digits, inclusive; kept inside the three spawn indices.
    void SetSpawnTimeRange(int min, int max) override;
    int GetLaneSpeed() const { return laneSpeed; }

protected:
    MovingLane(std::vector<float> speeds, std::vector<float> times)
        : laneSpeeds(std::move(speeds)), spawnTimes(std::move(times)) {}

    bool directionGiven_ = false;
    bool speedGiven_ = false;
};
