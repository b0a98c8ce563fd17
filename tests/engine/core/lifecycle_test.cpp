/*
 * Checks when a component's hooks run over its life: waking, starting, updating, disabling and
 * destruction, and what happens to its routines. Probes append to one event list through a global
 * pointer that the fixture sets and clears, and each test compares that list with the expected
 * sequence. Waking happens inside the call that adds or activates a component, whereas Start waits
 * for a frame and destruction for the end of one. Tests therefore look at the list both before and
 * after running frames.
 */
#include "engine/core/Engine.h"
#include "engine/routine/Waits.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Global because Awake and OnEnable run inside AddComponent, before a test could hand the new
// component a pointer.
std::vector<std::string>* g_events = nullptr;

struct Probe : Component {
    std::string label = "probe";
    void Note(const std::string& what) {
        if (g_events) g_events->push_back(label + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class Lifecycle : public EngineTest {
protected:
    Lifecycle() { g_events = &events; }
    // Clearing the pointer makes Note do nothing from here on, so a probe that outlives the list
    // cannot write into it.
    ~Lifecycle() override { g_events = nullptr; }
    std::vector<std::string> events;
};

TEST_F(Lifecycle, AddComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject& go = GameObject::Create("A");
    go.AddComponent<Probe>();
    EXPECT_EQ(events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable", "probe.Start", "probe.Update",
                                                "probe.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiatedTemplateWakesAfterItsBuilderSetItsFields) {
    Template tpl("Thing", [] () -> GameObject& {
        GameObject& root = GameObject::Create("Thing");
        // The label is set after AddComponent returns, yet the events below read "root" and not
        // the default "probe". That works only because waking is held back until the builder is
        // done.
        root.AddComponent<Probe>().label = "root";
        GameObject& child = GameObject::Create("Child");
        child.transform().SetParent(&root.transform(), false);
        child.AddComponent<Probe>().label = "child";
        EXPECT_TRUE(g_events->empty());  // nothing wakes while the tree is being built
        return root;
    });
    GameObject& made = Instantiate(tpl, Vec3(1, 2, 3), Math::Identity);
    EXPECT_EQ(made.name(), "Thing(Clone)");
    EXPECT_EQ(made.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(events, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    GameObject& go = GameObject::Create("A");
    go.SetActive(false);
    go.AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(events.empty());
    go.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    Frame();
    // `at` throws if the third event is absent, where plain indexing would read past the end.
    EXPECT_EQ(events.at(2), "probe.Start");
}

TEST_F(Lifecycle, DestroyIsDeferredAndRefsGoNull) {
    GameObject& go = GameObject::Create("A");
    Probe& probe = go.AddComponent<Probe>();
    Ref<Probe> ref(&probe);
    Ref<GameObject> goRef(&go);
    Frame();
    events.clear();
    Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_TRUE(ref == nullptr);
    // The object went through a whole frame before it was destroyed. OnDisable comes before
    // OnDestroy, although nobody disabled the component.
    EXPECT_EQ(events, (std::vector<std::string>{"probe.Update", "probe.LateUpdate", "probe.OnDisable", "probe.OnDestroy"}));
}

// Counts before it waits, so after the start and k frames the value is 1 + k.
Routine Counter(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame();
    }
}

struct Host : Component {};

TEST_F(Lifecycle, DeactivationStopsRoutines) {
    GameObject& go = GameObject::Create("A");
    Host& host = go.AddComponent<Host>();
    int n = 0;
    host.StartCoroutine(Counter(n));
    EXPECT_EQ(n, 1);  // first step runs at once
    Frames(3);
    EXPECT_EQ(n, 4);
    // Off and on again with no frame in between. The routine is ended by the deactivation itself,
    // and activation does not bring it back: the count stays at 1 + 3 = 4 over three more frames.
    go.SetActive(false);
    go.SetActive(true);
    Frames(3);
    EXPECT_EQ(n, 4);
}

} // namespace
