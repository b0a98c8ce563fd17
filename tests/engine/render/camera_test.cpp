// Camera conventions: what is in front shows, right stays right, up stays up,
// the field of view scales the picture, and the main camera is found by tag.
#include "RenderTestSupport.h"
#include "engine/input/Screen.h"

#include <cmath>

using namespace engine;
using render_test::MakeCamera;
using render_test::RenderFixture;

namespace {

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, PointsProjectOnTheSideTheyLieOnWhicheverWayTheCameraTurns) {
    // The camera turned about y: its forward and right in the world, and a
    // point to its right, above and ahead must land right of, above and at the
    // centre of the picture.
    struct Case {
        float yaw;
        Vec3 forward, right;
    };
    const Case cases[] = {
        {0, {0, 0, 1}, {1, 0, 0}},
        {90, {1, 0, 0}, {0, 0, -1}},
        {180, {0, 0, -1}, {-1, 0, 0}},
        {-90, {-1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        Camera& camera = MakeCamera(Vec3(3, 1, -2), Vec3(0, c.yaw, 0));
        const Vec3 eye = camera.transform().position();
        const Vec3 ahead = camera.WorldToViewportPoint(eye + c.forward * 10.0f);
        EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
        EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
        EXPECT_NEAR(ahead.z, 10.0f, 1e-3f);
        const Vec3 right = camera.WorldToViewportPoint(eye + c.forward * 10.0f + c.right * 2.0f);
        // Two units aside at ten ahead, seen through 60 degrees (vertical) at the screen's aspect.
        const float halfHeight = 10 * std::tan(glm::radians(30.0f));
        EXPECT_NEAR(right.x, 0.5f + 0.5f * 2 / (halfHeight * camera.aspect()), 1e-4f);
        EXPECT_NEAR(right.y, 0.5f, 1e-4f);
        const Vec3 up = camera.WorldToViewportPoint(eye + c.forward * 10.0f + Vec3(0, 2, 0));
        EXPECT_NEAR(up.y, 0.5f + 0.5f * 2 / halfHeight, 1e-4f);
        EXPECT_NEAR(up.x, 0.5f, 1e-4f);
        EXPECT_LT(camera.WorldToViewportPoint(eye - c.forward * 5.0f).z, 0) << "behind the camera";
        camera.gameObject().SetActive(false);
    }
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndScalesThePicture) {
    Screen::SetResolution(1280, 720);
    Camera& camera = MakeCamera();
    for (float fov : {7.0f, 30.0f, 60.0f, 90.0f}) {
        SCOPED_TRACE(fov);
        camera.fieldOfView = fov;
        // A point at the top edge of the view: height = distance × tan(fov / 2).
        const float d = 20, h = d * std::tan(glm::radians(fov / 2));
        EXPECT_NEAR(camera.WorldToViewportPoint(Vec3(0, h, d)).y, 1.0f, 1e-3f);
        // Sideways the view is wider by the aspect ratio.
        EXPECT_NEAR(camera.WorldToViewportPoint(Vec3(h * 1280.0f / 720.0f, 0, d)).x, 1.0f, 1e-3f);
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheHeightAtAnyDistance) {
    Screen::SetResolution(800, 800);
    Camera& camera = MakeCamera();
    camera.orthographic = true;
    camera.orthographicSize = 4;
    for (float d : {1.0f, 10.0f, 100.0f}) {
        const Vec3 p = camera.WorldToViewportPoint(Vec3(-4, 2, d));
        EXPECT_NEAR(p.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.y, 0.75f, 1e-4f);
    }
}

TEST_F(CameraTest, ScreenPointsAndRaysAreInverses) {
    Screen::SetResolution(640, 480);
    Camera& camera = MakeCamera(Vec3(1, 5, -10), Vec3(25, 10, 0), 40);
    const Vec3 target(2.5f, 0.5f, 4);
    const Vec3 screen = camera.WorldToScreenPoint(target);
    const Ray ray = camera.ScreenPointToRay(Vec2(screen));
    const float along = glm::dot(target - ray.origin, ray.direction);
    EXPECT_LT(glm::length(ray.GetPoint(along) - target), 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The centre of the screen looks straight ahead.
    const Ray centre = camera.ScreenPointToRay(Vec2(320, 240));
    EXPECT_LT(glm::length(centre.direction - camera.transform().forward()), 1e-4f);
}

TEST_F(CameraTest, MainIsTheTaggedOneAndAllCamerasGoInDepthOrder) {
    Camera& overlay = MakeCamera();
    overlay.gameObject().SetTag("Untagged");
    overlay.depth = 5;
    Camera& main = MakeCamera();
    main.depth = -1;
    Camera& off = MakeCamera();
    off.depth = -10;
    off.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &main);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&main, &overlay}));
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&overlay}));
}

} // namespace
