/*
 * Turns a camera's transform and lens settings into matrices, and converts between world, viewport
 * and screen positions with them. Points go through view, projection and the divide by w; rays go
 * back through the inverse of the same product, so the two directions agree. The matrices are
 * worked out afresh on each call, so changes to the transform, lens or screen size take effect at
 * once. The static lookups search the engine's set of cameras, which the constructor joins.
 */
#include "engine/render/Camera.h"

#include "engine/core/ComponentSet.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

// Inverts the camera's placement: with the camera unrotated at (0, 0, -10), the world origin lands
// at view z = 10.
Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return glm::inverse(glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Written as a negation so that NaN falls back to 1 too.
    if (!(aspect > 0)) aspect = 1;
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps the depth range from being empty, which would divide by zero: near 0.3 with far 0.1
    // gives far 0.3003.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    // The left-handed forms are the ones that look down +z.
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    const float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearPlane, farPlane);
}

// A 1920 by 1080 screen with a rect half as wide gives 960 / 1080, about 0.89.
float Camera::aspect() const {
    const float w = static_cast<float>(Screen::width()) * rect.z;
    const float h = static_cast<float>(Screen::height()) * rect.w;
    return h > 0 ? w / h : 1.0f;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    const Vec4 clip = ProjectionMatrix(aspect()) * view;
    // In perspective, w is the distance along forward, which is zero level with the camera. Behind
    // it w is negative and x and y come out flipped, so check that z is positive before using
    // them.
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    return {(rect.x + v.x * rect.z) * sw, (rect.y + v.y * rect.w) * sh, v.z};
}

// Unprojects the point on the near and far planes and joins them, which serves both projections.
// The origin therefore lies on the near plane, not at the camera's position.
Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Mat4 inverse = glm::inverse(ProjectionMatrix(aspect()) * worldToCameraMatrix());
    const Vec2 ndc = viewport * 2.0f - 1.0f;
    Vec4 nearPoint = inverse * Vec4(ndc, -1, 1);
    Vec4 farPoint = inverse * Vec4(ndc, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray ray;
    ray.origin = Vec3(nearPoint);
    const Vec3 d = Vec3(farPoint) - ray.origin;
    ray.direction = glm::length(d) > 0 ? glm::normalize(d) : transform().forward();
    return ray;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    const float rw = rect.z * sw, rh = rect.w * sh;
    // A rect with no width or height maps to the middle of the viewport instead of dividing by
    // zero.
    const Vec2 viewport{rw > 0 ? (screen.x - rect.x * sw) / rw : 0.5f, rh > 0 ? (screen.y - rect.y * sh) / rh : 0.5f};
    return ViewportPointToRay(viewport);
}

// Every camera for its whole life: a camera counts from the moment it is
// enabled on an active object, even inside a build that has not woken it yet.
Camera::Camera() { TrackIn(Engine::Current().Extension<ComponentSetOf<Camera>>(), false); }

Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    // The first in drawing order: the lowest depth, the earliest made among equals.
    Camera* best = nullptr;
    for (Component* c : Engine::Current().Extension<ComponentSetOf<Camera>>().items()) {
        auto* camera = static_cast<Camera*>(c);
        if (!camera->isActiveAndEnabled() || !camera->CompareTag("MainCamera")) continue;
        if (!best || camera->depth < best->depth) best = camera;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (!Engine::HasCurrent()) return out;
    for (Component* c : Engine::Current().Extension<ComponentSetOf<Camera>>().items())
        if (auto* camera = static_cast<Camera*>(c); camera->isActiveAndEnabled()) out.push_back(camera);
    // The stable sort keeps the set's order among equal depths, matching the strict comparison in
    // main().
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

} // namespace engine
