#pragma once
// Where the player faces, and what lies one cell away in that direction.
#include "engine/core/Math.h"

#include <cstdint>

enum class FaceDirection : std::int32_t { Up = 0, Down = 1, Right = 2, Left = 3 };

enum class MoveType : std::int32_t { Free = 0, Log = 1, Lilly = 2, Drown = 3, Blocked = 4 };

// The yaw (degrees about +y) that faces a direction: Up 0, Down 180, Right 90, Left -90.
inline float FaceYaw(FaceDirection direction) {
    switch (direction) {
    case FaceDirection::Up: return 0;
    case FaceDirection::Down: return 180;
    case FaceDirection::Right: return 90;
    case FaceDirection::Left: return -90;
    }
    return 0;
}

// One cell in the facing direction: Up +z, Down -z, Right +x, Left -x.
inline engine::Vec3 FaceVector(FaceDirection direction) {
    switch (direction) {
    case FaceDirection::Up: return {0, 0, 1};
    case FaceDirection::Down: return {0, 0, -1};
    case FaceDirection::Right: return {1, 0, 0};
    case FaceDirection::Left: return {-1, 0, 0};
    }
    return {0, 0, 0};
}

const char* ToString(FaceDirection direction);
const char* ToString(MoveType type);
