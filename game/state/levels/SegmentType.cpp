/*
 * Gives each lane kind its enumerator's name as constant text, so the value 3 becomes "River".
 */
#include "game/state/levels/SegmentType.h"

const char* ToString(SegmentType type) {
    switch (type) {
    case SegmentType::Pavement: return "Pavement";
    case SegmentType::Street: return "Street";
    case SegmentType::StreetPawlets: return "StreetPawlets";
    case SegmentType::River: return "River";
    case SegmentType::Train: return "Train";
    case SegmentType::Grass: return "Grass";
    case SegmentType::GrassPawlets: return "GrassPawlets";
    case SegmentType::NONE: return "NONE";
    }
    // Reached only by a value cast from outside 0 to 7.
    return "NONE";
}
