#pragma once
// The lane kinds. Stored as 32-bit integers; NONE is the missing neighbour of
// the first and last lanes. Both street variants report Street at run time.
#include <cstdint>

enum class SegmentType : std::int32_t {
    Pavement = 0,
    Street = 1,
    StreetPawlets = 2,
    River = 3,
    Train = 4,
    Grass = 5,
    GrassPawlets = 6,
    NONE = 7,
};

const char* ToString(SegmentType type);
