#include "game/play/FollowCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

FollowCamera::ScreenShape FollowCamera::ShapeFor(int width, int height) {
    const float a = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    if (width < height)
        return std::abs(a - 0.75f) < std::abs(a - 0.5625f) ? ScreenShape::ThreeFour : ScreenShape::NineSixteen;
    return std::abs(a - 1.3333334f) < std::abs(a - 1.7777778f) ? ScreenShape::FourThree : ScreenShape::SixteenNine;
}

void FollowCamera::Start() {
    switch (ShapeFor(engine::Screen::width(), engine::Screen::height())) {
    case ScreenShape::ThreeFour: xBounds = xBoundsThreeFour, fov = fovThreeFour; break;
    case ScreenShape::NineSixteen: xBounds = xBoundsNineSixteen, fov = fovNineSixteen; break;
    case ScreenShape::FourThree: xBounds = xBoundsFourThree, fov = fovFourThree; break;
    case ScreenShape::SixteenNine: xBounds = xBoundsSixteenNine, fov = fovSixteenNine; break;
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
    target.x = std::clamp(target.x, xBounds.x, xBounds.y);
    const float blend = std::min(engine::Time::deltaTime() * 1.5f, 1.0f);
    const engine::Vec3 from = transform().position();
    transform().SetPosition(from + (target - from) * blend);
}

void FollowCamera::OnDisable() { engine::Log::Info("disabled"); }
