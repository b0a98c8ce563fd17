/*
 * Runs tweens in a live engine by stepping frames of fixed length, then compares transforms,
 * handle state and the order of callbacks. A typical test makes its objects and tweens, calls
 * Frame or Frames, and works out the expected value from the seconds gone by; a linear ease makes
 * that a plain fraction. Record funnels a handle's callbacks into the fixture's events list, so
 * their order can be compared as a whole. The later tests cover lifetime: destroyed targets, kills
 * from inside callbacks, tweens made during a frame, and shutdown.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Steps that add up exactly in binary and stay under the engine's largest frame time.
constexpr float kQuarter = 0.25f;
// Half a kQuarter, for tests that must look inside a loop of 0.25 or 0.5 seconds.
constexpr float kEighth = 0.125f;

void ExpectVec(const Vec3& actual, const Vec3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Compares quaternions, not Euler angles, because one rotation has many Euler forms (-270 and 90
// about y are the same). q and -q also turn alike, so the absolute dot product is 1 when the
// rotations match.
void ExpectRotation(const Quat& actual, const Vec3& expectedEuler, const std::string& what = "") {
    EXPECT_NEAR(std::abs(glm::dot(actual, Math::Euler(expectedEuler))), 1.0f, 1e-5f)
        << what << ": got " << Math::EulerAngles(actual).x << ", " << Math::EulerAngles(actual).y << ", "
        << Math::EulerAngles(actual).z;
}

long Count(const std::vector<std::string>& events, const std::string& what) {
    return std::count(events.begin(), events.end(), what);
}

class Tweens : public EngineTest {
protected:
    GameObject& Make(const std::string& name, const Vec3& position = Vec3(0)) {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition(position);
        return go;
    }
    // Every callback of h writes its name into events.
    TweenHandle& Record(TweenHandle& h) {
        // The lambdas hold this, so they write into the fixture's own events. Setting a callback
        // again on the same handle replaces the one given here, which
        // DestroyedInsideItsOwnCallbackStopsAtOnce relies on.
        return h.OnStart([this] { events.push_back("start"); })
            .OnUpdate([this] { events.push_back("update"); })
            .OnStepComplete([this] { events.push_back("step"); })
            .OnComplete([this] { events.push_back("complete"); })
            .OnKill([this] { events.push_back("kill"); });
    }
    std::vector<std::string> events;
};

// The delay of 0.5 takes two quarter frames and the move itself four more. The object is shifted
// during the delay to show that the start position is read when the delay ends, not when the tween
// is made.
TEST_F(Tweens, DelayWaitsThenMovesFromWhereTheObjectIsWhenItStarts) {
    GameObject& go = Make("Coin");
    TweenHandle h = Tween::Move(go.transform(), Vec3(10, 0, 0), 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Record(h);

    Frame(kQuarter);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(h.IsActive());
    // Waiting out a delay counts as playing; Pause is what makes IsPlaying false.
    EXPECT_TRUE(h.IsPlaying());
    EXPECT_EQ(h.Elapsed(), 0);
    go.transform().SetPosition(Vec3(4, 0, 0));  // moved while the tween waits

    Frame(kQuarter);  // the delay runs out: the start is taken now
    // The delay is used up exactly, so OnStart fires with no progress made and the object stays at
    // 4.
    EXPECT_EQ(Count(events, "start"), 1);
    ExpectVec(go.transform().position(), Vec3(4, 0, 0));

    Frames(2, kQuarter);
    // Half way from 4 to 10 is 7; a start taken at creation, from 0, would give 5.
    ExpectVec(go.transform().position(), Vec3(7, 0, 0));
    // One second of frames has passed, but the 0.5 of delay is not counted.
    EXPECT_FLOAT_EQ(h.Elapsed(), 0.5f);

    Frames(2, kQuarter);
    ExpectVec(go.transform().position(), Vec3(10, 0, 0));
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Count(events, "start"), 1);
    EXPECT_EQ(Count(events, "complete"), 1);
}

TEST_F(Tweens, DefaultEaseIsExponentialEaseOut) {
    GameObject& go = Make("Rig");
    // The returned handle is dropped at once; the tween runs on without it.
    Tween::Move(go.transform(), Vec3(0, 0, 8), 1);
    Frames(2, kQuarter);
    // OutExpo at 0.5 is 0.96875, so z is 7.75.
    EXPECT_NEAR(go.transform().position().z, 8 * Evaluate(Ease::OutExpo, 0.5f), 1e-4f);
    EXPECT_GT(go.transform().position().z, 7.5f);  // well past half way at half time
}

TEST_F(Tweens, PositionAndScaleTweensAbsoluteAndRelative) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> make;
        // Chooses the space that is compared, world or local, to match the tween made beside it.
        std::function<Vec3(const Transform&)> read;
        Vec3 start, end;  // of what read returns
    };
    // The child sits at local (1, 2, 3) below a parent at (10, 0, 0).
    const Vec3 world(11, 2, 3);
    // In the relative rows the given vector is added to the start: world (11, 2, 3) plus (0, -2,
    // 0) ends at (11, 0, 3). In the absolute rows the vector is the end itself.
    const std::vector<Case> cases = {
        {"Move", [](Transform& t) { return Tween::Move(t, Vec3(21, 2, 3), 1); },
         [](const Transform& t) { return t.position(); }, world, Vec3(21, 2, 3)},
        {"Move relative", [](Transform& t) { return Tween::Move(t, Vec3(0, -2, 0), 1).SetRelative(); },
         [](const Transform& t) { return t.position(); }, world, world + Vec3(0, -2, 0)},
        {"LocalMove", [](Transform& t) { return Tween::LocalMove(t, Vec3(3, 2, 3), 1); },
         [](const Transform& t) { return t.localPosition(); }, Vec3(1, 2, 3), Vec3(3, 2, 3)},
        {"LocalMove relative", [](Transform& t) { return Tween::LocalMove(t, Vec3(0, 0, -4), 1).SetRelative(); },
         [](const Transform& t) { return t.localPosition(); }, Vec3(1, 2, 3), Vec3(1, 2, -1)},
        {"Scale", [](Transform& t) { return Tween::Scale(t, Vec3(3), 1); },
         [](const Transform& t) { return t.localScale(); }, Vec3(1), Vec3(3)},
        {"Scale relative", [](Transform& t) { return Tween::Scale(t, Vec3(1, 0, 0), 1).SetRelative(); },
         [](const Transform& t) { return t.localScale(); }, Vec3(1), Vec3(2, 1, 1)},
    };
    for (const Case& c : cases) {
        GameObject& parent = Make(std::string(c.name) + " parent", Vec3(10, 0, 0));
        GameObject& child = Make(c.name);
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition(Vec3(1, 2, 3));
        TweenHandle h = c.make(child.transform()).SetEase(Ease::Linear);
        Frames(2, kQuarter);
        // The ease is linear, so half the time is the plain average: Move from x = 11 to 21 must
        // read 16.
        ExpectVec(c.read(child.transform()), (c.start + c.end) * 0.5f, std::string(c.name) + " half way");
        Frames(2, kQuarter);
        ExpectVec(c.read(child.transform()), c.end, std::string(c.name) + " at the end");
        EXPECT_FALSE(h.IsActive()) << c.name;
    }
}

TEST_F(Tweens, RotationTweensWorldLocalAndRelative) {
    struct Case {
        const char* name;
        std::function<TweenHandle(Transform&)> make;
        bool world;       // compare the world rotation, else the local one
        // For "Rotate relative" the start is 90, half of 270 more makes 225, and the full turn
        // reaches 360, which is 0 again. The short way back from 90 to 0 has the same end but
        // passes 45, so mid is the value that proves the direction.
        Vec3 mid, end;    // Euler angles
    };
    // The child starts with no rotation of its own below a parent turned 90 degrees about y.
    const std::vector<Case> cases = {
        {"Rotate", [](Transform& t) { return Tween::Rotate(t, Vec3(0, 180, 0), 1); }, true, Vec3(0, 135, 0),
         Vec3(0, 180, 0)},
        {"LocalRotate", [](Transform& t) { return Tween::LocalRotate(t, Vec3(0, 0, 60), 1); }, false,
         Vec3(0, 0, 30), Vec3(0, 0, 60)},
        // Relative turns go the long way when asked: 270 degrees, not 90 back.
        {"Rotate relative", [](Transform& t) { return Tween::Rotate(t, Vec3(0, 270, 0), 1).SetRelative(); }, true,
         Vec3(0, 225, 0), Vec3(0, 0, 0)},
        {"LocalRotate relative",
         [](Transform& t) { return Tween::LocalRotate(t, Vec3(0, -270, 0), 1).SetRelative(); }, false,
         Vec3(0, -135, 0), Vec3(0, 90, 0)},
    };
    for (const Case& c : cases) {
        GameObject& parent = Make(std::string(c.name) + " parent");
        parent.transform().SetEulerAngles(Vec3(0, 90, 0));
        GameObject& child = Make(c.name);
        child.transform().SetParent(&parent.transform(), false);
        c.make(child.transform()).SetEase(Ease::Linear);
        // Reads the rotation afresh at every call, in the space the case asks for.
        auto read = [&] { return c.world ? child.transform().rotation() : child.transform().localRotation(); };
        Frames(2, kQuarter);
        ExpectRotation(read(), c.mid, std::string(c.name) + " half way");
        Frames(2, kQuarter);
        ExpectRotation(read(), c.end, std::string(c.name) + " at the end");
    }
}

TEST_F(Tweens, LoopTypes) {
    struct Case {
        LoopType type;
        // Five eighths of a second is 0.125 into the second loop of 0.5. Restart runs 0 to 4 again
        // and reads 1, Yoyo comes down from 4 to 3, and Incremental runs from 4 to 8 and reads 5.
        float inSecondLoop;  // a quarter into the second loop
        float atEnd;
    };
    const Case cases[] = {
        {LoopType::Restart, 1, 4},
        {LoopType::Yoyo, 3, 0},        // the second loop runs back to the start
        {LoopType::Incremental, 5, 8},  // the second loop carries on from 4
    };
    for (const Case& c : cases) {
        // A value outside the tween's range, so a setter that never ran would show. The lambdas
        // below refer to these locals, so the tween must end before this pass of the loop does.
        float x = -1;
        int steps = 0, completes = 0;
        TweenHandle h = Tween::Value(0.0f, 4.0f, 0.5f, [&](float v) { x = v; })
                            .SetEase(Ease::Linear)
                            .SetLoops(2, c.type)
                            .OnStepComplete([&] { ++steps; })
                            .OnComplete([&] { ++completes; });
        // 0.375 of 0.5 seconds is three quarters of the way from 0 to 4.
        Frames(3, kEighth);
        EXPECT_FLOAT_EQ(x, 3) << "first loop, type " << static_cast<int>(c.type);
        EXPECT_EQ(steps, 0);
        // The first of these two frames finishes loop one and fires the step; the second moves
        // into loop two.
        Frames(2, kEighth);
        EXPECT_EQ(steps, 1);
        EXPECT_FLOAT_EQ(x, c.inSecondLoop) << "type " << static_cast<int>(c.type);
        Frames(3, kEighth);
        EXPECT_FLOAT_EQ(x, c.atEnd) << "type " << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(h.IsActive());
        // Further frames must not complete an ended tween again.
        Frames(2, kEighth);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(Tweens, YoyoTransformTweenComesBackToItsStart) {
    GameObject& go = Make("Pad", Vec3(2, 0, 5));
    Tween::Move(go.transform(), Vec3(0, -0.06f, 0), 0.25f).SetRelative().SetLoops(2, LoopType::Yoyo);
    // One quarter frame is exactly one loop, so the pad is at its lowest point here, and the two
    // eighths after it make up the way back.
    Frame(kQuarter);
    ExpectVec(go.transform().position(), Vec3(2, -0.06f, 5));
    Frame(kEighth);
    // The default ease shapes this stretch, so just the sign is checked: the pad is still below
    // its start.
    EXPECT_LT(go.transform().position().y, 0);
    Frame(kEighth);
    ExpectVec(go.transform().position(), Vec3(2, 0, 5));
}

TEST_F(Tweens, EndlessLoopKeepsGoingUntilKilled) {
    float x = 0;
    TweenHandle h =
        Tween::Value(0.0f, 1.0f, 0.25f, [&](float v) { x = v; }).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    Record(h);
    Frames(40, kEighth);  // 5 s: twenty loops
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(h.CompletedLoops(), 20);
    EXPECT_EQ(Count(events, "step"), 20);
    EXPECT_EQ(Count(events, "complete"), 0);
    EXPECT_FLOAT_EQ(x, 0);  // an even number of yoyo loops: back at the start
    // Elapsed adds up across loops and does not start over with each one.
    EXPECT_FLOAT_EQ(h.Elapsed(), 5);
    // An endless tween never completes by itself, but Kill(true) still fires OnComplete before
    // OnKill.
    h.Kill(true);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Count(events, "complete"), 1);
    EXPECT_EQ(events.back(), "kill");
}

TEST_F(Tweens, UnscaledTweenRunsWhileTimeStandsStill) {
    float scaled = -1, unscaled = -1;
    // The time scale is set before the tweens are made, so their first frames already run at zero.
    Time::SetTimeScale(0);
    Tween::Value(0.0f, 1.0f, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tween::Value(0.0f, 1.0f, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    Frames(2, kQuarter);
    // 0 and not -1: the scaled tween has started and written its first value, though no scaled
    // time has passed.
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::SetTimeScale(1);
    Frame(kQuarter);
    // The scaled tween goes on from where it stood, without catching up on the half second it
    // missed.
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(Tweens, KillWithAndWithoutCompleting) {
    struct Case {
        const char* name;
        float delay;
        bool complete;
        std::vector<std::string> expected;
        float x;
    };
    // A running tween has two updates from its two frames; completing adds a third, from the jump
    // to the end, before step, complete and kill. A waiting tween has not started, so a plain kill
    // reports nothing but kill, while completing it first fires its start and goes straight to 10.
    const std::vector<Case> cases = {
        {"running, kill", 0, false, {"start", "update", "update", "kill"}, 5},
        {"running, complete", 0, true, {"start", "update", "update", "update", "step", "complete", "kill"}, 10},
        {"waiting, kill", 1, false, {"kill"}, 0},
        {"waiting, complete", 1, true, {"start", "update", "step", "complete", "kill"}, 10},
    };
    for (const Case& c : cases) {
        events.clear();
        GameObject& go = Make(c.name);
        TweenHandle h = Tween::Move(go.transform(), Vec3(10, 0, 0), 1).SetEase(Ease::Linear).SetDelay(c.delay);
        Record(h);
        Frames(2, kQuarter);
        h.Kill(c.complete);
        EXPECT_EQ(events, c.expected) << c.name;
        // After half of the one second a linear move stands at 5, and a plain kill leaves it
        // there.
        EXPECT_FLOAT_EQ(go.transform().position().x, c.x) << c.name;
        EXPECT_FALSE(h.IsActive()) << c.name;
        h.Kill(true);  // a second kill finds nothing
        // Another second, long enough for a tween that had survived its kill to move the object
        // and add events, even the one with the delay.
        Frames(4, kQuarter);
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_FLOAT_EQ(go.transform().position().x, c.x) << c.name;
    }
}

TEST_F(Tweens, StartOnceCompleteOnceAfterTheLastLoop) {
    TweenHandle h = Tween::Value(0.0f, 1.0f, 0.25f, [](float) {}).SetLoops(3);
    Record(h);
    // Three loops of 0.25 need six of these frames; the other six show that nothing fires
    // afterwards.
    Frames(12, kEighth);
    // An assert, because front() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "start");
    EXPECT_EQ(Count(events, "start"), 1);
    EXPECT_EQ(Count(events, "step"), 3);
    EXPECT_EQ(Count(events, "complete"), 1);
    EXPECT_EQ(Count(events, "kill"), 1);
    // The order at the very end matters: the last loop's step comes first, then complete, then
    // kill.
    const std::vector<std::string> tail(events.end() - 3, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"step", "complete", "kill"}));
}

// Gives tweens a component to be bound to, and memory that goes away with the object.
struct Owner : Component {
    int calls = 0;
};

TEST_F(Tweens, DestroyedTargetEndsItsTweensWithoutCallbacks) {
    GameObject& go = Make("Log");
    // A plain pointer, kept past the object's destruction so that a late callback would write
    // through it.
    Owner* o = &go.AddComponent<Owner>();
    int calls = 0;
    // Each callback also writes into the component: a call after it is freed is a
    // use after free (AddressSanitizer stops there), besides counting one too many.
    auto touch = [o, &calls] {
        ++o->calls;
        ++calls;
    };
    // Four ways for a tween to depend on the object: moving its transform, SetTarget and SetLink
    // on its component, and a tween still waiting in its delay. No OnKill or OnComplete may run
    // for them once the object is destroyed.
    std::vector<TweenHandle> handles = {
        Tween::Move(go.transform(), Vec3(0, 1, 0), 1).OnUpdate(touch).OnComplete(touch).OnKill(touch),
        Tween::Value(0.0f, 1.0f, 1, [touch](float) { touch(); }).SetTarget(o).OnKill(touch),
        Tween::Value(Vec3(0), Vec3(1), 1, [](const Vec3&) {}).SetLink(o).OnUpdate(touch).OnKill(touch),
        Tween::Scale(go.transform(), Vec3(2), 1).SetDelay(5).OnStart(touch).OnKill(touch),
    };
    Frame(kQuarter);
    Destroy(go);
    Frame(kQuarter);  // the object lives until the end of this frame, after the tweens
    const int callsWhileAlive = calls;
    // The move's OnUpdate, the value's setter and the linked tween's OnUpdate make three calls a
    // frame. The scale tween is in its five-second delay and adds none.
    EXPECT_EQ(callsWhileAlive, 2 * 3);  // three updating tweens, two frames
    for (const TweenHandle& h : handles) EXPECT_FALSE(h.IsActive());
    // 7.5 seconds, past the point where the delayed scale tween would have started and finished.
    Frames(30, kQuarter);
    EXPECT_EQ(calls, callsWhileAlive);
    EXPECT_EQ(Tween::ActiveCount(), 0);
    for (TweenHandle h : handles) h.SetEase(Ease::Linear).Kill(true);  // harmless on ended tweens
    EXPECT_EQ(calls, callsWhileAlive);
}

TEST_F(Tweens, DestroyedInsideItsOwnCallbackStopsAtOnce) {
    GameObject& go = Make("Cart");
    TweenHandle h = Tween::Move(go.transform(), Vec3(5, 0, 0), 1);
    Record(h);
    // Replaces the update callback set by Record, so "update" is logged once a frame and the
    // object is gone before the callback returns.
    h.OnUpdate([&] {
        events.push_back("update");
        engine.DestroyImmediate(go);
    });
    Frame(kQuarter);
    // No "kill" follows: losing the target ends a tween silently, even from inside its own
    // callback.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update"}));
    EXPECT_FALSE(h.IsActive());
    Frames(4, kQuarter);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Tweens, KillByTarget) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    Owner& owner = b.AddComponent<Owner>();
    TweenHandle a1 = Tween::Move(a.transform(), Vec3(4, 0, 0), 1);
    TweenHandle a2 = Tween::Scale(a.transform(), Vec3(3), 1);
    TweenHandle b1 = Tween::Move(b.transform(), Vec3(4, 0, 0), 1);
    TweenHandle v = Tween::Value(0.0f, 1.0f, 1, [](float) {}).SetTarget(&owner);
    Frame(kQuarter);

    // Kill returns how many tweens it ended. Both tweens on a's transform match, and true takes
    // them to their end values first.
    EXPECT_EQ(Tween::Kill(&a.transform(), true), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    ExpectVec(a.transform().position(), Vec3(4, 0, 0));
    ExpectVec(a.transform().localScale(), Vec3(3));
    // Left are the move of b and the value tween bound to owner.
    EXPECT_EQ(Tween::ActiveCount(), 2);

    // Matches the component alone: the move of b goes on, although owner sits on the same object.
    EXPECT_EQ(Tween::Kill(&owner), 1);
    EXPECT_FALSE(v.IsActive());
    EXPECT_EQ(Tween::Kill(&b), 1);  // a GameObject stands for its transform
    EXPECT_FALSE(b1.IsActive());
    // Killed without completing after a quarter of its time, so b stays short of its goal, at
    // about 3.3.
    EXPECT_LT(b.transform().position().x, 4);
    EXPECT_EQ(Tween::Kill(&b), 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

// Makes a value tween from the step named in when.
struct Starter : Component {
    enum When { InUpdate, InLateUpdate } when = InUpdate;
    TweenHandle made;
    // The hooks below call Make in every frame; this keeps it to a single tween, so the handle and
    // its elapsed time stay those of the first one.
    bool done = false;
    void Make() {
        if (done) return;
        made = Tween::Value(0.0f, 1.0f, 10, [](float) {});
        done = true;
    }
    void Update() override {
        if (when == InUpdate) Make();
    }
    void LateUpdate() override {
        if (when == InLateUpdate) Make();
    }
};

// Tweens advance between Update and LateUpdate. One made before that step gains the current
// frame's time; one made during or after it waits for the next frame and still reads 0.
TEST_F(Tweens, FirstAdvanceIsInTheFrameStepAfterItWasMade) {
    GameObject& go = Make("Starters");
    Starter& early = go.AddComponent<Starter>();
    Starter& late = go.AddComponent<Starter>();
    late.when = Starter::InLateUpdate;
    TweenHandle between = Tween::Value(0.0f, 1.0f, 10, [](float) {});
    TweenHandle chained;
    // Lasts exactly one frame, so its OnComplete makes the chained tween while the tweens are
    // being advanced.
    Tween::Value(0.0f, 1.0f, kQuarter, [](float) {}).OnComplete([&] {
        chained = Tween::Value(0.0f, 1.0f, 10, [](float) {});
    });

    Frame(kQuarter);
    EXPECT_FLOAT_EQ(between.Elapsed(), kQuarter);    // made before the frame
    EXPECT_FLOAT_EQ(early.made.Elapsed(), kQuarter);  // made in Update, before step 4
    EXPECT_TRUE(late.made.IsActive());
    EXPECT_EQ(late.made.Elapsed(), 0);                // made in LateUpdate, after it
    EXPECT_TRUE(chained.IsActive());
    EXPECT_EQ(chained.Elapsed(), 0);                  // made by a tween callback during step 4

    // Both latecomers now have one frame behind them, not two.
    Frame(kQuarter);
    EXPECT_FLOAT_EQ(late.made.Elapsed(), kQuarter);
    EXPECT_FLOAT_EQ(chained.Elapsed(), kQuarter);
}

TEST_F(Tweens, PausedTweenWaitsAndPlayResumes) {
    float x = 0;
    TweenHandle h = Tween::Value(0.0f, 1.0f, 1, [&](float v) { x = v; }).SetEase(Ease::Linear);
    Frame(kQuarter);
    h.Pause();
    EXPECT_TRUE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    // These three frames would have finished the tween had it not been paused.
    Frames(3, kQuarter);
    EXPECT_FLOAT_EQ(x, 0.25f);
    h.Play();
    Frame(kQuarter);
    // Play carries on from 0.25 and adds one frame; the paused time is not made up.
    EXPECT_FLOAT_EQ(x, 0.5f);
}

TEST_F(Tweens, CallbacksMayKillTheirTweenOrChainTheNext) {
    GameObject& go = Make("Log");
    // The dip-and-rise of a log: one relative move after the other.
    Tween::Move(go.transform(), Vec3(0, -0.06f, 0), kQuarter).SetRelative().OnComplete([&] {
        // Relative to where the first move ended, so the log goes from -0.06 up to -0.05. The new
        // tween first advances in the next frame.
        Tween::Move(go.transform(), Vec3(0, 0.01f, 0), kQuarter).SetRelative();
    });
    Frames(3, kQuarter);
    EXPECT_NEAR(go.transform().position().y, -0.05f, 1e-5f);

    int kills = 0, completes = 0;
    // Declared before the tween is made, so the callback can capture it by reference. It is
    // assigned by the time the callback first runs, in the first frame below.
    TweenHandle self;
    self = Tween::Value(0.0f, 1.0f, 1, [](float) {})
               .OnUpdate([&] { self.Kill(); })
               .OnComplete([&] { ++completes; })
               .OnKill([&] { ++kills; });
    Frames(3, kQuarter);
    // Kill without an argument ends the tween in its first update: OnKill runs once and OnComplete
    // does not.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(Tweens, ColourAndSnappedValues) {
    Vec4 colour(0);
    // A quarter of the way, green has gone from 1 down to 0.75 and alpha from 0 up to 0.25; the
    // channels move independently.
    Tween::Value(Vec4(1, 1, 1, 0), Vec4(1, 0, 0, 1), 1, [&](const Vec4& c) { colour = c; }).SetEase(Ease::Linear);
    GameObject& go = Make("Rig");
    Tween::Move(go.transform(), Vec3(10, 0, 0), 1).SetEase(Ease::Linear).SetSnapping();
    Frame(kQuarter);
    EXPECT_FLOAT_EQ(colour.g, 0.75f);
    EXPECT_FLOAT_EQ(colour.a, 0.25f);
    EXPECT_FLOAT_EQ(go.transform().position().x, 2);  // 2.5 rounds to the even neighbour
}

TEST_F(Tweens, EmptyHandleAndEngineShutdownAreSafe) {
    TweenHandle none;
    EXPECT_FALSE(none.IsActive());
    // Setters on an empty handle do nothing and can still be chained.
    none.SetDelay(1).Kill(true);
    EXPECT_EQ(none.Elapsed(), 0);
    // Tweens still running when the engine goes are dropped without their callbacks.
    GameObject& go = Make("Leftover");
    // The tween has three quarters of a second left when the test body ends. OnKill would then run
    // during teardown, where ADD_FAILURE still fails this test.
    Tween::Move(go.transform(), Vec3(1), 1).OnKill([] { ADD_FAILURE() << "OnKill at shutdown"; });
    Frame(kQuarter);
}

} // namespace
