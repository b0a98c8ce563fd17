/*
 * Turns the mouse wheel and the first touch into camera moves and lane taps. The Began phase
 * records the start time and whether the press landed on UI; Moved and Ended then judge by those
 * two values. A short press goes through TapAt to a tile or button, a longer one through
 * MoveCamera.
 */
#include "game/builder/BuilderTouch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/builder/LevelBuilderSegment.h"

#include <algorithm>

using engine::Input;
using engine::TouchPhase;

void BuilderTouch::Update() {
    // Stands before the touch check so the wheel works with no finger or button down.
    if (const float wheel = Input::mouseScrollDelta().y; wheel != 0) MoveCamera(wheel * scrollUnitsPerStep);
    if (Input::touchCount() < 1) return;
    const engine::Touch touch = Input::GetTouch(0);
    const float now = engine::Time::time();
    switch (touch.phase) {
    case TouchPhase::Began:
        touchStartTime = now;
        touchStartPos = touch.position;
        // A press on the builder's buttons or field belongs to them, not to the lane behind.
        overUi_ = engine::EventSystem::RaycastAt(touch.position) != nullptr;
        break;
    case TouchPhase::Moved:
        // With the default of -50, dragging 100 pixels up moves the camera by -2 along z. Movement
        // within the first 0.3 seconds is ignored, so a slightly shaky tap does not shift the
        // view.
        if (now - touchStartTime > tapTime && !overUi_) MoveCamera(touch.deltaPosition.y / dragPixelsPerUnit);
        break;
    case TouchPhase::Ended:
        if (now - touchStartTime < tapTime && !overUi_) TapAt(touch.position);
        break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled: break;
    }
}

bool BuilderTouch::TapAt(engine::Vec2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    // Just the one reported hit is considered, so another collider in front of a tile would take
    // its tap.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, rayLength, hit) || !hit.gameObject) return false;
    engine::GameObject& object = *hit.gameObject;
    engine::Log::Info("HIT: " + object.name());
    if (object.tag() == "BuilderTile") {
        if (auto* tile = object.GetComponent<LevelBuilderTile>()) {
            tile->RotateTile();
            return true;
        }
    } else if (object.tag() == "BuilderTileButton") {
        if (auto* button = object.GetComponent<LevelBuilderButtonTile>()) {
            button->ButtonTapped();
            return true;
        }
    }
    return false;
}

void BuilderTouch::MoveCamera(float dz) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform& t = camera->transform();
    engine::Vec3 at = t.position();
    // Limits the result, not the step: from z 199 a step of 3 stops at 200.
    at.z = std::clamp(at.z + dz, minCameraZ, maxCameraZ);
    t.SetPosition(at);
}
