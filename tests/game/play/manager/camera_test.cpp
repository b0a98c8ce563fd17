// The follow camera's screen shapes, limit and blend; the character's shadow;
// the stage marker; the fly-through control.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "game/play/Character.h"
#include "game/play/CharacterShadow.h"
#include "game/play/FollowCamera.h"
#include "game/play/GameCamera.h"
#include "game/play/StageMarkerMover.h"
#include "game/play/TranslateRotateControler.h"
#include "support/EngineTest.h"

#include <cmath>

using engine::GameObject;
using engine::Vec3;

namespace {

class CameraTest : public testing_support::EngineTest {
protected:
    // The screen size is static state that outlives a test, so it is put back for whichever test
    // runs next.
    ~CameraTest() override { engine::Screen::SetResolution(1280, 720); }

    // A camera rig following a target, woken on a screen of that size.
    FollowCamera& Rig(GameObject& target, int width = 1920, int height = 1080) {
        // The size is set before the rig exists, because the camera picks its shape from the
        // screen. Callers may still change the shape's settings after Rig returns, as long as they
        // do so before the first Frame.
        engine::Screen::SetResolution(width, height);
        GameObject& rig = GameObject::Create("Rig");
        auto& follow = rig.AddComponent<FollowCamera>();
        follow.cameras = {&rig.AddComponent<GameCamera>()};
        follow.followObject = &target;
        return follow;
    }
};

// Compares axis by axis within 1e-4, since blended positions carry float rounding.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

// Checks the shape chosen for a size, then that a rig woken at that size takes over the matching
// field of view and limit. The last two sizes fit no shape exactly: a square counts as FourThree,
// and 1200x1920, a ratio of 0.625 between 0.5625 and 0.75, counts as NineSixteen.
TEST_F(CameraTest, TheScreenShapeChoosesTheFieldOfViewAndTheSidewaysLimit) {
    struct Case {
        int width, height;
        FollowCamera::ScreenShape shape;
        float fov;
    };
    const std::vector<Case> cases{
        {1080, 1920, FollowCamera::ScreenShape::NineSixteen, 9}, {1536, 2048, FollowCamera::ScreenShape::ThreeFour, 9},
        {2048, 1536, FollowCamera::ScreenShape::FourThree, 7},   {1920, 1080, FollowCamera::ScreenShape::SixteenNine, 7},
        {1000, 1000, FollowCamera::ScreenShape::FourThree, 7},   {1200, 1920, FollowCamera::ScreenShape::NineSixteen, 9},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FollowCamera::ShapeFor(c.width, c.height), c.shape) << c.width << "x" << c.height;
        GameObject& target = GameObject::Create("Target");
        FollowCamera& follow = Rig(target, c.width, c.height);
        follow.fovThreeFour = 9.5f;  // tell the two portrait shapes apart by their settings
        follow.xBoundsThreeFour = {1, 2};
        Frame();
        const bool threeFour = c.shape == FollowCamera::ScreenShape::ThreeFour;
        // The table lists 9 for both portrait shapes; for ThreeFour the 9.5 set above replaces it,
        // so a mix-up of the two would show.
        EXPECT_EQ(follow.fov, threeFour ? 9.5f : c.fov);
        EXPECT_EQ(follow.cameras[0]->fieldOfView, follow.fov);
        EXPECT_EQ(follow.xBounds, threeFour ? engine::Vec2(1, 2) : engine::Vec2(21.3f, 25.8f));
    }
}

TEST_F(CameraTest, TheCameraBlendsTowardItsTargetAndNeverPassesTheSidewaysLimit) {
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({4, 0, 3});
    FollowCamera& follow = Rig(target);
    follow.transform().SetPosition({23, 40, -42});
    Frame();
    const Vec3 goal = Vec3(4, 0, 3) + follow.offset;
    const Vec3 start{23, 40, -42};
    // One frame covers the fraction kStep * 1.5 of the way from start to goal. The start x of 23
    // lies between the limits 21.3 and 25.8, so the limit does not disturb this first step.
    ExpectNear(follow.transform().position(), start + (goal - start) * (kStep * 1.5f));

    // The target goes far to the left, and the position is tested after every frame because a
    // brief overshoot would not show in the final value.
    target.transform().SetPosition({-10, 0, 3});
    for (int i = 0; i < 600; ++i) {
        Frame();
        ASSERT_GE(follow.transform().position().x, 21.3f - 1e-4f);
    }
    EXPECT_NEAR(follow.transform().position().x, 21.3f, 1e-3f);
    // The same for the upper limit: a target at 40 leaves the camera resting at 25.8.
    target.transform().SetPosition({40, 0, 3});
    Frames(600);
    EXPECT_NEAR(follow.transform().position().x, 25.8f, 1e-3f);
}

TEST_F(CameraTest, JumpingToTheTargetIgnoresTheLimitAndSwitchingOffStopsFollowing) {
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({-10, 0, 7});
    FollowCamera& follow = Rig(target);
    Frame();
    // The target x of -10 is one that the blended follow holds at 21.3, yet the jump lands on
    // target plus offset. It is checked before another frame can move the camera.
    follow.SetPositionInstantly();
    ExpectNear(follow.transform().position(), Vec3(-10, 0, 7) + follow.offset);

    follow.SetEnabled(false);
    EXPECT_TRUE(log.Contains("disabled"));
    const Vec3 held = follow.transform().position();
    target.transform().SetPosition({4, 0, 20});
    Frames(30);
    // Exact equality, as a camera that is switched off must not move at all, even with its target
    // now elsewhere.
    EXPECT_EQ(follow.transform().position(), held);
}

TEST_F(CameraTest, TheShadowStaysOnTheGroundUnderTheCharacterAndGoesWithIt) {
    engine.BeginBuild();
    GameObject& body = GameObject::Create("Character");
    body.AddComponent<Character>();
    body.transform().SetPosition({4, 0, 0});
    GameObject& shadowObject = GameObject::Create("Shadow");
    shadowObject.transform().SetParent(&body.transform(), false);
    // Parent and local position are set before the shadow component is added, so the 0.1 of height
    // is there to be taken as its initial offset.
    shadowObject.transform().SetLocalPosition({0, 0.1f, 0});
    auto& shadow = shadowObject.AddComponent<CharacterShadow>();
    engine.EndBuild();
    Frame();

    EXPECT_EQ(shadowObject.transform().parent(), nullptr) << "it neither hops nor turns with the character";
    EXPECT_EQ(shadow.initialOffset, Vec3(0, 0.1f, 0));
    body.transform().SetPosition({5.5f, 0.6f, 2.25f});
    body.transform().SetEulerAngles({0, 90, 0});
    Frame();
    // x and z come from the body, but the height stays 0.1 instead of rising to 0.7 with the 0.6
    // hop. The body's quarter turn leaves the shadow's angles at zero.
    ExpectNear(shadowObject.transform().position(), {5.5f, 0.1f, 2.25f});
    EXPECT_EQ(shadowObject.transform().eulerAngles(), Vec3(0));

    // Being detached, the shadow is not carried off as a child of the body and has to be removed
    // separately; the Ref turns false once that has happened.
    const engine::Ref<GameObject> kept(&shadowObject);
    engine::Destroy(body);
    Frame();
    Frame();
    EXPECT_FALSE(kept);
}

// The lift is 1 - |x| / 2, where x is the reference's sideways distance from the marker, and is
// held at zero beyond a distance of 2. A reference at 1.5 gives 0.25 and at 1.7 gives 0.15; the
// animator runs at the first and rests at the second, so its switching point lies between them.
TEST_F(CameraTest, TheStageMarkerLiftsAsTheReferencePassesAndAnimatesOnlyWhenNear) {
    GameObject& reference = GameObject::Create("Reference");
    engine.BeginBuild();
    GameObject& marker = GameObject::Create("Marker");
    marker.transform().SetPosition({0, 0.5f, 3});
    auto& mover = marker.AddComponent<StageMarkerMover>();
    mover.moveForwardWhenThisIsNear = &reference.transform();
    mover.movementEnabled = true;
    // The animator sits on a child and is never handed to the mover, which has to find it through
    // the hierarchy.
    GameObject& look = GameObject::Create("Look");
    look.transform().SetParent(&marker.transform(), false);
    auto controller = std::make_shared<engine::AnimatorController>("Marker");
    controller->AddState("Bounce", 1, true);
    auto& animator = look.AddComponent<engine::Animator>(controller);
    engine.EndBuild();

    struct Case {
        float referenceX;
        float lift;
        bool animating;
    };
    for (const Case& c : {Case{1, 0.5f, true}, Case{-1, 0.5f, true}, Case{2, 0, false}, Case{3, 0, false},
                          Case{0, 1, true}, Case{1.5f, 0.25f, true}, Case{1.7f, 0.15f, false}}) {
        reference.transform().SetPosition({c.referenceX, 0, 0});
        Frame();
        // The lift is added to the starting z of 3 and not to the last position, so the cases can
        // come in any order: 1 and then -1 both give 3.5.
        EXPECT_NEAR(marker.transform().position().z, 3 + c.lift, 1e-5f) << "reference at " << c.referenceX;
        EXPECT_EQ(marker.transform().position().x, 0);
        EXPECT_EQ(marker.transform().position().y, 0.5f);
        EXPECT_EQ(animator.enabled(), c.animating) << "reference at " << c.referenceX;
    }
    // The function itself goes below zero, 1 - 3 / 2 = -0.5; only the marker's movement is held at
    // zero.
    EXPECT_FLOAT_EQ(mover.GetDistanceToMove({3, 0, 0}), -0.5f) << "unclamped";
    EXPECT_FLOAT_EQ(mover.GetDistanceToMove({-0.5f, 0, 0}), 0.75f);
}

TEST_F(CameraTest, TheFlyThroughMovesAndTurnsPerFrameWhileKeysAreHeld) {
    GameObject& eye = GameObject::Create("Eye");
    auto& fly = eye.AddComponent<TranslateRotateControler>();
    fly.TranslateSpeed = 2;
    engine.input().InjectKey(engine::KeyCode::W, true);
    engine.input().InjectKey(engine::KeyCode::D, true);
    Frames(3);
    // Three frames at speed 2 make 6 along both axes, with no shortening of the diagonal.
    ExpectNear(eye.transform().position(), {6, 0, 6});
    engine.input().InjectKey(engine::KeyCode::W, false);
    engine.input().InjectKey(engine::KeyCode::D, false);
    engine.input().InjectKey(engine::KeyCode::P, true);
    // One long frame still moves exactly 2 up, so the frame's length plays no part. W and D were
    // released first to keep x and z at 6.
    Frame(0.5f);  // per frame, whatever the frame's length
    ExpectNear(eye.transform().position(), {6, 2, 6});
    engine.input().InjectKey(engine::KeyCode::P, false);
    engine.input().InjectKey(engine::KeyCode::RightArrow, true);
    Frames(10);
    // Turning goes one degree a frame and does not depend on TranslateSpeed.
    EXPECT_NEAR(eye.transform().eulerAngles().y, 10, 1e-3f);
    engine.input().InjectKey(engine::KeyCode::RightArrow, false);
    engine.input().InjectKey(engine::KeyCode::UpArrow, true);
    Frames(5);
    // Five frames of looking up turn x by -5 degrees, which reads back as 355.
    EXPECT_NEAR(eye.transform().eulerAngles().x, 355, 1e-3f);
}
