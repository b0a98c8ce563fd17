#pragma once
// Trails the player character with a fixed offset, a field of view chosen by
// the screen's shape and a sideways limit on the camera's x.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {
class Camera;
}

class FollowCamera : public engine::Component {
public:
    // The tall phones (9:19.5 upright, 19.5:9 on their side) have shapes of their own.
    enum class ScreenShape { ThreeFour, NineSixteen, NineNineteen, FourThree, SixteenNine, NineteenNine };

    // Settings.
    std::vector<engine::Ref<engine::Camera>> cameras;  // their field of view follows the screen shape
    engine::Ref<engine::GameObject> followObject;
    // Behind (-z), above and to the right of the followed cell. The lane culling
    // window is centred on camera z + 44.5: with this offset, the player's own row.
    engine::Vec3 offset{19.5f, 40.0f, -44.5f};
    engine::Vec2 xBoundsThreeFour{21.3f, 25.8f};
    float fovThreeFour = 9;
    engine::Vec2 xBoundsNineSixteen{21.3f, 25.8f};
    float fovNineSixteen = 9;
    engine::Vec2 xBoundsFourThree{21.3f, 25.8f};
    float fovFourThree = 7;
    engine::Vec2 xBoundsSixteenNine{21.3f, 25.8f};
    float fovSixteenNine = 7;
    engine::Vec2 xBoundsNineNineteen{21.3f, 25.8f};
    float fovNineNineteen = 9;
    engine::Vec2 xBoundsNineteenNine{21.3f, 25.8f};
    float fovNineteenNine = 7;

    // Chosen when the camera starts: minimum and maximum camera x, and the field of view.
    engine::Vec2 xBounds{21.3f, 25.8f};
    float fov = 7;

    // Jump to the followed position + offset, with no sideways limit.
    void SetPositionInstantly();

    // Portrait screens take the nearest of 3:4, 9:16 and 9:19.5, the others the
    // nearest of 4:3, 16:9 and 19.5:9; a tie goes to the later in that order.
    static ScreenShape ShapeFor(int width, int height);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
};
