#pragma once
// A point of view that the renderer draws the scene from. The camera looks down
// its transform's forward (+z) with its up (+y) at the top of the picture and
// its right (+x) on the right; scale on its transform is ignored.
//
// View space is the camera's own space (x right, y up, z forward, so distances
// in front of the camera are positive z). The projection maps it to OpenGL's
// clip space, whose normalised coordinates run -1 to 1 with z = -1 at the near
// plane and +1 at the far plane; x and y keep their directions, so nothing is
// mirrored between the scene and the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine {

enum class CameraClearFlags {
    SolidColor,  // clear to backgroundColor, then draw
    Depth,       // keep the picture drawn so far (an overlay camera), clear depth only
    Nothing,
};

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    Camera();
    float fieldOfView = 60;  // vertical, in degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the picture's height in world units
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1};
    // Cameras draw in rising depth; equal depths in creation order.
    float depth = 0;
    // Bit n set: objects on layer n are drawn.
    int cullingMask = -1;
    // The part of the target drawn into, as fractions of its size from the
    // bottom-left corner: x, y, width, height.
    Vec4 rect{0, 0, 1, 1};

    Mat4 worldToCameraMatrix() const;
    // For a target of that width / height (of the camera's rect within it).
    Mat4 ProjectionMatrix(float aspect) const;
    // The screen's aspect within the camera's rect.
    float aspect() const;

    // World point → viewport: x and y from 0 to 1 across the camera's rect from its
    // bottom-left corner, z the distance in front of the camera along its forward.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // As WorldToViewportPoint, in screen pixels from the screen's bottom-left corner.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // The ray from the camera through a viewport point (x, y as above).
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    // The first enabled camera tagged "MainCamera" on an active object, or null.
    static Camera* main();
    // Every enabled camera on an active object, in drawing order.
    static std::vector<Camera*> allCameras();
};

} // namespace engine
