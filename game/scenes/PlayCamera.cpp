#include "game/scenes/PlayCamera.h"

#include "game/play/FollowCamera.h"

namespace PlayCamera {

const Settings& Play() {
    // High and a little to the right, looking four rows ahead: the player
    // stands low on the screen with the rows to come above it, and about four
    // rows of trailing (hopping flat out) still leave it clear of the corner
    // counters. The culling window (camera z + 44.5, 10 rows behind to 13
    // ahead) runs from 8 rows behind the player to 15 ahead. Lying screens
    // keep the view tight so the character is big; upright screens need a
    // wider view for the ten columns, and there the camera stays put sideways.
    static const Settings settings{
        {5.0f, 80.0f, -42.5f},
        {0.0f, 0.0f, 4.0f},
        {{9.1f, 9.9f}, 11.5f},   // 3:4
        {{9.5f, 9.5f}, 14.5f},   // 9:16
        {{9.5f, 9.5f}, 17.5f},   // 9:19.5
        {{8.7f, 10.3f}, 7.0f},   // 4:3
        {{6.0f, 12.5f}, 7.0f},   // 16:9
        {{4.0f, 14.5f}, 7.0f},   // 19.5:9
    };
    return settings;
}

void Configure(FollowCamera& follow, const Settings& settings) {
    follow.offset = settings.offset;
    follow.xBoundsThreeFour = settings.threeFour.xBounds;
    follow.fovThreeFour = settings.threeFour.fov;
    follow.xBoundsNineSixteen = settings.nineSixteen.xBounds;
    follow.fovNineSixteen = settings.nineSixteen.fov;
    follow.xBoundsNineNineteen = settings.nineNineteen.xBounds;
    follow.fovNineNineteen = settings.nineNineteen.fov;
    follow.xBoundsFourThree = settings.fourThree.xBounds;
    follow.fovFourThree = settings.fourThree.fov;
    follow.xBoundsSixteenNine = settings.sixteenNine.xBounds;
    follow.fovSixteenNine = settings.sixteenNine.fov;
    follow.xBoundsNineteenNine = settings.nineteenNine.xBounds;
    follow.fovNineteenNine = settings.nineteenNine.fov;
}

} // namespace PlayCamera
