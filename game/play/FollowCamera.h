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
    enum class ScreenShape { ThreeFour, NineSixteen, FourThree, SixteenNine };

    // Settings.
    std::vector<engine::Ref<engine::Camera>> cameras;  // their field of view follows the screen shape
    engine::Ref<engine::GameObject> followObject;
    // Behind (-z), above and to the right of the followed cell: the lane culling
    // window is centred on camera z + 44.5, which is then the player's own row.
    engine::Vec3 offset{19.5f, 40.0f, -44.5f};
    engine::Vec2 xBoundsThreeFour{21.3f, 25.8f};
    float fovThreeFour = 9;
    engine::Vec2 xBoundsNineSixteen{21.3f, 25.8f};
    float fovNineSixteen = 9;
    engine::Vec2 xBoundsFourThree{21.3f, 25.8f};
    float fovFourThree = 7;
    engine::Vec2 xBoundsSixteenNine{21.3f, 25.8f};
    float fovSixteenNine = 7;

    // Chosen when the camera starts: minimum and maximum camera x, and the field of view.
    engine::Vec2 xBounds{21.3f, 25.8f};
    float fov = 7;

    // Jump to the followed position + offset, with no sideways limit.
    void SetPositionInstantly();

    // Portrait screens pick between 3:4 and 9:16, the others between 4:3 and
    // 16:9; a tie goes to the second.
    static ScreenShape ShapeFor(int width, int height);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
};
