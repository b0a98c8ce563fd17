// The order of one frame, as the game relies on it.
#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Every hook writes through the borrowed `out` pointer without a null check. Setting it after
// AddComponent is early enough, since this kind has no Awake or OnEnable and first writes in
// Start. OnDestroy writes too, so the vector has to outlive the component, not just the last
// frame.
struct Recorder : Component {
    std::vector<std::string>* out = nullptr;
    std::string label;
    void Start() override { out->push_back(label + ".Start"); }
    void Update() override { out->push_back(label + ".Update"); }
    void LateUpdate() override { out->push_back(label + ".LateUpdate"); }
    void OnDestroy() override { out->push_back(label + ".OnDestroy"); }
};

// Nothing is recorded before the first wait, so starting the routine leaves no entry of its own.
// The vector is held by reference across both waits and must stay alive until the routine ends.
Routine NextFrameThenEnd(std::vector<std::string>& out) {
    co_await NextFrame();
    out.push_back("routine.NextFrame");
    co_await WaitForEndOfFrame();
    out.push_back("routine.EndOfFrame");
}

class FrameOrder : public EngineTest {
protected:
    std::vector<std::string> out;  // outlives the objects: they are torn down in TearDown
};

// The first frame shows that all Starts come before the first Update, rather than each component
// starting and updating in turn. The second adds a routine and a pending destruction, to place
// both among the regular steps.
TEST_F(FrameOrder, StepsRunInTheDocumentedOrder) {
    GameObject& a = GameObject::Create("A");
    auto& ra = a.AddComponent<Recorder>();
    ra.out = &out;
    ra.label = "A";
    GameObject& b = GameObject::Create("B");
    auto& rb = b.AddComponent<Recorder>();
    rb.out = &out;
    rb.label = "B";
    // The hook marks the point in the frame where drawing happens, so the test can order it
    // against LateUpdate and the end-of-frame wait.
    engine.renderHook = [&] { out.push_back("render"); };

    Frame();  // both start, then update in creation order
    EXPECT_EQ(out, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                             "B.LateUpdate", "render"}));
    out.clear();
    // The routine runs to its first wait right here, before the frame begins. Its NextFrame wait
    // therefore ends within the coming frame, after the Updates and before the LateUpdates.
    ra.StartCoroutine(NextFrameThenEnd(out));
    // Destruction is deferred: B still gets its Update and LateUpdate in the coming frame, and its
    // OnDestroy comes last, even after the routines that wait for the end of the frame.
    Destroy(b);
    Frame();
    EXPECT_EQ(out, (std::vector<std::string>{"A.Update", "B.Update", "routine.NextFrame", "A.LateUpdate",
                                             "B.LateUpdate", "render", "routine.EndOfFrame", "B.OnDestroy"}));
}

TEST_F(FrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        std::vector<std::string>* out = nullptr;
        bool spawned = false;
        // The new component is added while the Updates are running. The `spawned` flag keeps the
        // second frame from making another one, which would leave its own entries in later frames.
        void Update() override {
            if (spawned) return;
            spawned = true;
            auto& r = GameObject::Create("Late").AddComponent<Recorder>();
            r.out = out;
            r.label = "Late";
        }
    };
    GameObject::Create("S").AddComponent<Spawner>().out = &out;
    Frame();
    // Empty means that the newcomer got neither Start nor Update, and no LateUpdate either,
    // although that step came after it was added.
    EXPECT_TRUE(out.empty());
    Frame();
    EXPECT_EQ(out, (std::vector<std::string>{"Late.Start", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(FrameOrder, DisabledComponentSkipsUpdatesButKeepsItsRoutines) {
    auto& r = GameObject::Create("A").AddComponent<Recorder>();
    r.out = &out;
    r.label = "A";
    int ticks = 0;
    // The lambda captures nothing and takes the counter as a parameter. The closure is a temporary
    // that is gone after this statement, while the routine lives on; parameters are kept in the
    // coroutine's own frame, captures are not.
    r.StartCoroutine([](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    }(ticks));
    Frame();
    r.SetEnabled(false);
    out.clear();
    Frames(2);
    EXPECT_TRUE(out.empty());
    // The count is 0 when the routine first suspends, 1 after the frame with the component
    // enabled, and 3 after the two frames with it disabled.
    EXPECT_EQ(ticks, 3);  // only deactivating the object stops routines
}

TEST_F(FrameOrder, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Frames(10);
    const float game = Time::time();
    const float real = Time::realtimeSinceStartup();
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_FLOAT_EQ(Time::time(), game);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0);
    // The unscaled step still has its full length while the scaled one is zero, so code that must
    // run during a freeze can use it.
    EXPECT_NEAR(Time::unscaledDeltaTime(), kStep, 1e-6);
    // The tolerance is wider than for a single step because ten steps have been added up by now,
    // each with its own rounding.
    EXPECT_NEAR(Time::realtimeSinceStartup(), real + 10 * kStep, 1e-4);
    // Frames are counted whatever the time scale: 10 before the freeze and 10 during it.
    EXPECT_EQ(Time::frameCount(), 20);
    Time::SetTimeScale(0.5f);
    Frame();
    EXPECT_NEAR(Time::deltaTime(), kStep * 0.5f, 1e-6);
}

TEST_F(FrameOrder, ApplicationEventsReachAwakeActiveComponents) {
    struct Listener : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& on = GameObject::Create("On").AddComponent<Listener>();
    GameObject& offObject = GameObject::Create("Off");
    auto& off = offObject.AddComponent<Listener>();
    // The listener was added while its object was still active, so it has already been awake. What
    // keeps the events from it is the inactive object, not a missing Awake. No frame runs before
    // the events are sent, so they do not wait for Start either.
    offObject.SetActive(false);
    engine.SendApplicationFocus(false);
    engine.SendApplicationPause(true);
    engine.SendApplicationQuit();
    EXPECT_EQ(on.seen, (std::vector<std::string>{"blur", "pause", "quit"}));
    EXPECT_TRUE(off.seen.empty());
}

TEST_F(FrameOrder, DelayedDestroyWaitsForGameTime) {
    GameObject& go = GameObject::Create("A");
    // The Ref is what makes the check possible afterwards: it turns false once the object is gone,
    // while the plain reference `go` must no longer be used.
    Ref<GameObject> ref(&go);
    Destroy(go, 0.5f);
    // The checks stand on either side of the due time, after 29 and after 31 frames. The frame in
    // between is left unchecked, so rounding in the summed game time cannot decide the result.
    Frames(29);
    EXPECT_TRUE(ref);
    Frames(2);
    EXPECT_FALSE(ref);
}

} // namespace

namespace {

TEST_F(FrameOrder, ReEnabledAndReactivatedComponentsUpdateInCreationOrder) {
    std::vector<Recorder*> all;
    for (const char* label : {"A", "B", "C"}) {
        auto& r = GameObject::Create(label).AddComponent<Recorder>();
        r.out = &out;
        r.label = label;
        all.push_back(&r);
    }
    Frame();
    all[0]->SetEnabled(false);
    all[1]->gameObject().SetActive(false);
    Frame();
    // B comes back before A on purpose. A list that simply appended whatever returns would now run
    // C, B, A; the expected order is still A, B, C.
    all[1]->gameObject().SetActive(true);
    all[0]->SetEnabled(true);
    out.clear();
    Frame();
    EXPECT_EQ(out, (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate",
                                             "C.LateUpdate"}));
    // Destroyed ones drop out, and many holes later the order still holds.
    std::vector<std::string> ignored;
    // The fillers are still alive in the next frame, as Destroy is deferred, so they start and
    // update once. They need a valid vector for that, but a separate one, to keep their entries
    // out of the checked list.
    for (int i = 0; i < 40; ++i) {
        auto& filler = GameObject::Create("Filler").AddComponent<Recorder>();
        filler.out = &ignored;
        Destroy(filler.gameObject());
    }
    Destroy(all[1]->gameObject());
    // The first of these frames carries out the destructions, and the second runs with the gaps
    // they left behind.
    Frames(2);
    out.clear();
    Frame();
    EXPECT_EQ(out, (std::vector<std::string>{"A.Update", "C.Update", "A.LateUpdate", "C.LateUpdate"}));
}

} // namespace

namespace {

// Kinds that declare only some hooks: the frame leaves out the calls a kind
// cannot use, never ones it (or a class it derives from) declares.
struct CallLog {
    // One list shared by all kinds, so that the order between different kinds can be checked and
    // not just the calls within each.
    std::vector<std::string> calls;
};
struct UpdateOnly : Component {
    CallLog* log = nullptr;
    std::string label;
    void Update() override { log->calls.push_back(label + ".Update"); }
};
// Declares no hook itself. Its Update is found only if the check for hooks also looks at the base
// class.
struct InheritsUpdate final : UpdateOnly {};
struct LateOnly final : Component {
    CallLog* log = nullptr;
    void LateUpdate() override { log->calls.push_back("late.LateUpdate"); }
};
// Has no per-frame hook at all, yet its Start must still be called.
struct Neither final : Component {
    CallLog* log = nullptr;
    void Start() override { log->calls.push_back("neither.Start"); }
};
// Hides its hook from outside.
class PrivateHook final : public Component {
public:
    CallLog* log = nullptr;

private:
    // A virtual call through Component reaches this override although it is private here. Code
    // that named the member on this class from outside would not compile, so hooks cannot be
    // detected that way.
    void Update() override { log->calls.push_back("private.Update"); }
};

class FrameHooks : public EngineTest {
protected:
    CallLog log;
};

// All five sit on one object, so the order comes from the components and not from their objects.
// LateOnly is added second but reports last, because LateUpdate runs after every Update.
TEST_F(FrameHooks, KindsGetTheHooksTheyDeclareInCreationOrder) {
    GameObject& object = GameObject::Create("o");
    object.AddComponent<Neither>().log = &log;
    object.AddComponent<LateOnly>().log = &log;
    auto& inherits = object.AddComponent<InheritsUpdate>();
    inherits.log = &log;
    inherits.label = "inherits";
    object.AddComponent<PrivateHook>().log = &log;
    auto& own = object.AddComponent<UpdateOnly>();
    own.log = &log;
    own.label = "own";
    Frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"neither.Start", "inherits.Update", "private.Update", "own.Update",
                                                   "late.LateUpdate"}));
    log.calls.clear();
    inherits.SetEnabled(false);
    inherits.SetEnabled(true);  // back in its place, not at the end
    Frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"inherits.Update", "private.Update", "own.Update", "late.LateUpdate"}));
}

} // namespace
