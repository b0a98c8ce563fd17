// Routines: waits, nesting, stopping and their interplay with time scale and activity.
#include "engine/core/Engine.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/Waits.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Has no behaviour of its own; it only gives the routines an owner.
struct Host : Component {};

class Routines : public EngineTest {
protected:
    // Initialized after the EngineTest base is constructed, so the fixture is set up before the
    // object is created. The reference does not own the component.
    Host& host = GameObject::Create("Host").AddComponent<Host>();
};

// The coroutine frame keeps only a reference to done, so the flag must outlive the routine.
Routine WaitScaled(float s, bool& done) {
    co_await WaitForSeconds(s);
    done = true;
}
Routine WaitReal(float s, bool& done) {
    co_await WaitForSecondsRealtime(s);
    done = true;
}

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsGoOn) {
    bool scaled = false, real = false;
    host.StartCoroutine(WaitScaled(0.5f, scaled));
    host.StartCoroutine(WaitReal(0.5f, real));
    Time::SetTimeScale(0);
    // 40 frames of 1/60 s are about 0.67 s, enough for the real wait of 0.5 s. The scaled wait has
    // not moved at all, so it still needs its full 30 frames afterwards; the 31 below leave one to
    // spare for rounding.
    Frames(40);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    Frames(31);
    EXPECT_TRUE(scaled);
}

TEST_F(Routines, SecondsWaitResumesOnTheFrameTheTimeIsReached) {
    bool done = false;
    host.StartCoroutine(WaitScaled(0.1f, done));  // 6 frames of 1/60
    Frames(5);
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
}

Routine Child(std::vector<std::string>& out) {
    out.push_back("child.begin");
    co_await NextFrame();
    out.push_back("child.end");
}

Routine Parent(std::vector<std::string>& out) {
    out.push_back("parent.begin");
    co_await Child(out);
    out.push_back("parent.after");
    co_await Child(out);
    out.push_back("parent.end");
}

TEST_F(Routines, NestedRoutineRunsInlineAndResumesItsCaller) {
    std::vector<std::string> out;
    Coroutine c = host.StartCoroutine(Parent(out));
    // Starting runs the routine at once up to its first suspension, which here lies inside the
    // child.
    EXPECT_EQ(out, (std::vector<std::string>{"parent.begin", "child.begin"}));
    EXPECT_FALSE(c.finished());
    Frame();
    // The end of a child costs no extra frame: the parent goes on in the same step and runs the
    // second child up to its wait.
    EXPECT_EQ(out, (std::vector<std::string>{"parent.begin", "child.begin", "child.end", "parent.after",
                                             "child.begin"}));
    Frame();
    EXPECT_EQ(out.back(), "parent.end");
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Routines, StoppingTheParentDestroysTheSuspendedChild) {
    // Lives inside the child's coroutine frame, so its destructor reports the moment that frame is
    // destroyed.
    struct Guard {
        bool* flag;
        ~Guard() { *flag = true; }
    };
    bool childFrameGone = false;
    auto child = [](bool* gone) -> Routine {
        Guard guard{gone};
        co_await WaitForSeconds(100);
    };
    // A coroutine lambda's captures live in the closure and not in the coroutine frame, so this
    // closure and the child it refers to must outlive the routine. Both are named locals for that
    // reason.
    auto parent = [&](bool* gone) -> Routine { co_await child(gone); };
    Coroutine c = host.StartCoroutine(parent(&childFrameGone));
    Frame();
    EXPECT_FALSE(childFrameGone);
    host.StopCoroutine(c);
    EXPECT_TRUE(childFrameGone);
    EXPECT_TRUE(c.finished());
}

TEST_F(Routines, AwaitingAStartedRoutineWaitsForItsEnd) {
    bool done = false;
    std::vector<std::string> out;
    Coroutine worker = host.StartCoroutine(WaitScaled(0.05f, done));
    // This closure is a temporary that is gone after the statement, so it captures nothing and
    // takes its state as parameters, which the coroutine frame keeps.
    host.StartCoroutine([](Coroutine w, std::vector<std::string>& o) -> Routine {
        co_await w;
        o.push_back("after worker");
    }(worker, out));
    // The worker's 0.05 s are 3 frames of 1/60 s, so after two it is still waiting.
    Frames(2);
    EXPECT_TRUE(out.empty());
    Frame();  // the worker ends in this frame's routine step and its waiter goes on at once
    EXPECT_TRUE(done);
    EXPECT_EQ(out.size(), 1u);
}

TEST_F(Routines, UntilAndWhileAreTestedFromTheNextFrame) {
    bool flag = true;
    int resumed = 0;
    host.StartCoroutine([](bool& f, int& r) -> Routine {
        co_await WaitUntil([&] { return f; });
        ++r;
        co_await WaitWhile([&] { return f; });
        ++r;
    }(flag, resumed));
    EXPECT_EQ(resumed, 0);  // even a condition that already holds waits a frame
    Frame();
    // The first wait ended in this frame, and the second is now pending. It holds for as long as
    // the flag stays true, so the three frames that follow change nothing.
    EXPECT_EQ(resumed, 1);
    Frames(3);
    EXPECT_EQ(resumed, 1);
    flag = false;
    Frame();
    EXPECT_EQ(resumed, 2);
}

TEST_F(Routines, StartingOnAnInactiveObjectDoesNothingAndLogs) {
    bool done = false;
    host.gameObject().SetActive(false);
    Coroutine c = host.StartCoroutine(WaitScaled(0, done));
    // The handle refers to no routine, which differs from a valid handle to one that has finished.
    EXPECT_FALSE(c.valid());
    EXPECT_EQ(log.Count("Coroutine couldn't be started"), 1);
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Routines, DestroyingTheOwnerStopsItsRoutines) {
    int n = 0;
    host.StartCoroutine([](int& count) -> Routine {
        for (;;) {
            ++count;
            co_await NextFrame();
        }
    }(n));
    Destroy(host.gameObject());
    Frame();  // still runs this frame: destruction happens at its end
    // Taken after the frame that carried out the destruction, so any later increase would mean the
    // routine outlived its owner.
    const int atDestroy = n;
    Frames(3);
    EXPECT_EQ(n, atDestroy);
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Routines, ARoutineMayStopItselfAndOthers) {
    int a = 0;
    std::function<void()> stopAll = [&] { host.StopAllCoroutines(); };
    host.StartCoroutine([](int& count, std::function<void()>& stop) -> Routine {
        for (;;) {
            co_await NextFrame();
            // On the second pass the routine stops itself from within its own running code. The
            // count staying at 2 over five frames shows that it is not resumed after its next
            // wait.
            if (++count == 2) stop();
        }
    }(a, stopAll));
    Frames(5);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(engine.routines().ActiveCount(), 0u);
}

TEST_F(Routines, EndOfFrameYieldedAtEndOfFrameWaitsForTheNextFrame) {
    std::vector<int> frames;
    host.StartCoroutine([](std::vector<int>& f) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await WaitForEndOfFrame();
            f.push_back(Time::frameCount());
        }
    }(frames));
    Frames(3);
    // One entry per frame. If a wait begun at the end of a frame were served in that same pass,
    // the frame numbers would repeat.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3}));
}

} // namespace

namespace {

// Ended routines leave their place to the next ones: a handle kept to an ended
// one must keep telling it has ended, and never reach the routine after it.
TEST_F(Routines, AHandleToAnEndedRoutineNeverReachesTheRoutinesStartedAfterIt) {
    bool first = false;
    Coroutine ended = host.StartCoroutine(WaitScaled(0.05f, first));
    // The wait of 0.05 s takes 3 frames, so five are more than enough.
    Frames(5);
    ASSERT_TRUE(first);
    ASSERT_TRUE(ended.finished());
    Frames(2);  // the scheduler has tidied the ended one away

    bool later[4] = {false, false, false, false};
    std::vector<Coroutine> running;
    for (bool& done : later) running.push_back(host.StartCoroutine(WaitScaled(0.5f, done)));
    EXPECT_TRUE(ended.finished());
    // Whichever of the four new routines has taken the ended one's place, stopping through the old
    // handle must leave all of them running.
    host.StopCoroutine(ended);
    for (const Coroutine& c : running) EXPECT_FALSE(c.finished());
    // 0.5 s are 30 frames, plus one to spare for rounding.
    Frames(31);
    for (bool done : later) EXPECT_TRUE(done);
}

} // namespace
