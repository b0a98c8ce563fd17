/*
 * Start picks a sideways range and field of view for the screen's shape, and LateUpdate then eases
 * the camera towards the followed object plus offset. The shape is read once, so a later change of
 * screen size has no effect on either. Easing runs in LateUpdate so that it sees where the object
 * stands after the frame's Update calls.
 */
#include "game/play/FollowCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

FollowCamera::ScreenShape FollowCamera::ShapeFor(int width, int height) {
    // A zero height counts as aspect 1, which ends up as FourThree.
    const float a = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    struct Candidate {
        float aspect;
        ScreenShape shape;
    };
    static constexpr Candidate kPortrait[] = {
        {0.75f, ScreenShape::ThreeFour}, {0.5625f, ScreenShape::NineSixteen}, {9.0f / 19.5f, ScreenShape::NineNineteen}};
    static constexpr Candidate kLandscape[] = {{1.3333334f, ScreenShape::FourThree},
                                               {1.7777778f, ScreenShape::SixteenNine},
                                               {19.5f / 9.0f, ScreenShape::NineteenNine}};
    // A square screen is not narrower than high, so it takes the landscape list.
    const Candidate* first = width < height ? kPortrait : kLandscape;
    const Candidate* best = first;
    // For 1080 by 2400 the aspect is 0.45, nearest to 9/19.5 (about 0.46), so NineNineteen wins.
    for (const Candidate* c = first + 1; c != first + 3; ++c)
        if (std::abs(a - c->aspect) <= std::abs(a - best->aspect)) best = c;
    return best->shape;
}

void FollowCamera::Start() {
    switch (ShapeFor(engine::Screen::width(), engine::Screen::height())) {
    case ScreenShape::ThreeFour: xBounds = xBoundsThreeFour, fov = fovThreeFour; break;
    case ScreenShape::NineSixteen: xBounds = xBoundsNineSixteen, fov = fovNineSixteen; break;
    case ScreenShape::FourThree: xBounds = xBoundsFourThree, fov = fovFourThree; break;
    case ScreenShape::SixteenNine: xBounds = xBoundsSixteenNine, fov = fovSixteenNine; break;
    case ScreenShape::NineNineteen: xBounds = xBoundsNineNineteen, fov = fovNineNineteen; break;
    case ScreenShape::NineteenNine: xBounds = xBoundsNineteenNine, fov = fovNineteenNine; break;
    }
    for (const auto& camera : cameras)
        if (camera) camera->fieldOfView = fov;
}

void FollowCamera::SetPositionInstantly() {
    if (followObject) transform().SetPosition(followObject->transform().position() + offset);
}

void FollowCamera::LateUpdate() {
    if (!followObject) return;
    engine::Vec3 target = followObject->transform().position() + offset;
    // With the default offset and range, the camera shifts sideways only while the followed x lies
    // between 1.8 and 6.3.
    target.x = std::clamp(target.x, xBounds.x, xBounds.y);
    // Covers 2.5% of the remaining gap in a frame of 1/60 s. The cap keeps a frame longer than two
    // thirds of a second from overshooting the target.
    const float blend = std::min(engine::Time::deltaTime() * 1.5f, 1.0f);
    const engine::Vec3 from = transform().position();
    transform().SetPosition(from + (target - from) * blend);
}

void FollowCamera::OnDisable() { engine::Log::Info("disabled"); }
