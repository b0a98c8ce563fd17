// Scene loading: immediate and background loads, objects kept across loads.
#include "engine/core/Engine.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Exercises scene loading through a list of event strings that the two scene builders and the
// Marker component append to, so a test can compare the order of building, waking, starting and
// destroying. The pointer here leads to the running fixture's own list, because builders and
// components have no other way to reach it. A load is requested first and takes effect while
// frames are stepped, so a test calls Frame before it looks at the result. The last tests search
// for objects by path, tag and component type.
std::vector<std::string>* g_log = nullptr;

struct Marker : Component {
    std::string label;
    void Awake() override { g_log->push_back(label + ".Awake"); }
    void Start() override { g_log->push_back(label + ".Start"); }
    void OnDestroy() override { g_log->push_back(label + ".OnDestroy"); }
};

class Scenes : public EngineTest {
protected:
    Scenes() {
        g_log = &events;
        SceneManager::RegisterScene("First", [] {
            auto& m = GameObject::Create("FirstRoot").AddComponent<Marker>();
            // The label is set after the component is added, yet the log reads "first.Awake".
            // Awake therefore has to wait until the builder has returned; run inside AddComponent
            // it would log ".Awake".
            m.label = "first";
            g_log->push_back("first.built");
        });
        SceneManager::RegisterScene("Second", [] {
            GameObject& root = GameObject::Create("SecondRoot");
            auto& m = root.AddComponent<Marker>();
            m.label = "second";
            g_log->push_back("second.built");
        });
    }
    ~Scenes() override { g_log = nullptr; }
    std::vector<std::string> events;
};

TEST_F(Scenes, LoadHappensAtTheStartOfTheNextFrame) {
    SceneManager::LoadScene("First");
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"first.built", "first.Awake", "first.Start"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    ASSERT_NE(GameObject::Find("FirstRoot"), nullptr);

    events.clear();
    SceneManager::LoadScene("Second");
    Frame();
    // The old scene's objects are destroyed before the new builder runs, so the two scenes do not
    // overlap in a plain load.
    EXPECT_EQ(events, (std::vector<std::string>{"first.OnDestroy", "second.built", "second.Awake", "second.Start"}));
    EXPECT_EQ(GameObject::Find("FirstRoot"), nullptr);
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurvive) {
    SceneManager::LoadScene("First");
    Frame();
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject& child = GameObject::Create("KeeperChild");
    child.transform().SetParent(&keeper.transform());
    DontDestroyOnLoad(child);  // keeps its whole root
    Ref<GameObject> ref(&keeper);
    SceneManager::LoadScene("Second");
    Frame();
    EXPECT_TRUE(ref);
    // A kept object moves to a scene of its own name, apart from the active one, which is why
    // replacing "First" leaves it alone.
    EXPECT_EQ(keeper.scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(GameObject::Find("KeeperChild"), &child);
}

TEST_F(Scenes, BackgroundLoadKeepsTheOldSceneUntilDone) {
    SceneManager::LoadScene("First");
    Frame();
    events.clear();
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    int frames = 0;
    // The limit of 20 frames ends the test if the load never completes.
    while (!op->isDone && frames < 20) {
        Frame();
        ++frames;
        // Asked again after the frame, because the frame that finishes the load is also the one
        // that may remove the old scene.
        if (!op->isDone) {
            EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
        }
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(Scenes, BackgroundLoadWaitsForActivationPermission) {
    auto op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FALSE(op->isDone);
    // Without permission the load parks at 0.9; one frame after permission is given it completes.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndIgnored) {
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    Frame();
    // One line from each of the two calls above.
    EXPECT_EQ(log.Count("Scene 'Nowhere' couldn't be loaded"), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(Scenes, FindSkipsInactiveObjectsAndFollowsPaths) {
    GameObject& canvas = GameObject::Create("Canvas");
    GameObject& panel = GameObject::Create("Panel");
    panel.transform().SetParent(&canvas.transform());
    panel.SetTag("Menu");
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), &panel);
    EXPECT_EQ(GameObject::FindWithTag("Menu"), &panel);
    // Just the parent is switched off; the panel drops out of both searches because an ancestor is
    // inactive.
    canvas.SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Menu"), nullptr);
}

TEST_F(Scenes, FindObjectOfTypeSeesActiveObjectsOnly) {
    GameObject& a = GameObject::Create("A");
    Marker* m = nullptr;
    events.clear();
    m = &a.AddComponent<Marker>();
    m->label = "m";
    EXPECT_EQ(FindObjectOfType<Marker>(), m);
    a.SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    // Passing true includes inactive objects.
    EXPECT_EQ(FindObjectOfType<Marker>(true), m);
}

} // namespace
