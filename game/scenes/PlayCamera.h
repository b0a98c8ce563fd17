#pragma once
// How the play scenes' camera rig frames the field on each screen shape: where
// it sits behind the player, how far ahead of the player it looks, and per
// shape the field of view and sideways range. Every shape shows the ten
// columns and a cell either side on the player's row, and keeps the player
// below the corner counters and the pause key even when hopping as fast as
// the controls allow (the camera then trails by up to about four rows).
#include "engine/core/Math.h"

class FollowCamera;

namespace PlayCamera {

struct Shape {
    engine::Vec2 xBounds;  // minimum and maximum camera x
    float fov;             // vertical, in degrees
};

struct Settings {
    engine::Vec3 offset;     // camera position minus the followed position
    engine::Vec3 lookAhead;  // the rig looks at the followed position + this
    Shape threeFour, nineSixteen, nineNineteen, fourThree, sixteenNine, nineteenNine;
};

// The play scenes' settings.
const Settings& Play();

// Gives the follow camera the offset and every shape's settings.
void Configure(FollowCamera& follow, const Settings& settings = Play());

} // namespace PlayCamera
