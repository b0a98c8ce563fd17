/*
 * Maps facing directions and move outcomes to fixed names. The return after each switch catches a
 * value outside the enumerators, which reads as "Up" or "Free".
 */
#include "game/lanes/FaceDirection.h"

const char* ToString(FaceDirection direction) {
    switch (direction) {
    case FaceDirection::Up: return "Up";
    case FaceDirection::Down: return "Down";
    case FaceDirection::Right: return "Right";
    case FaceDirection::Left: return "Left";
    }
    return "Up";
}

const char* ToString(MoveType type) {
    switch (type) {
    case MoveType::Free: return "Free";
    case MoveType::Log: return "Log";
    case MoveType::Lilly: return "Lilly";
    case MoveType::Drown: return "Drown";
    case MoveType::Blocked: return "Blocked";
    }
    return "Free";
}
