/*
 * Checks how a component type keeps one registered instance through waking, duplicate removal,
 * destruction, engine teardown and scene loads. Small types derived from the singleton templates
 * override hooks that bump the shared g_counts, and the assertions compare those counts with what
 * Instance() returns. Destruction takes effect at the end of a frame, so a test must call Frame()
 * between destroying an object and expecting it gone.
 */
#include "game/services/Singleton.h"
#include "support/EngineTest.h"

#include <string>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Kept outside the components so the counts outlive them. Manager and Service both add to
// initialized, so a test using both sees their sum.
struct Counts {
    int initialized = 0;
    int deinitialized = 0;
    int duplicates = 0;
};
Counts g_counts;

// Overrides Awake the documented way, to show the base still registers.
struct Manager : Tavrin::Singleton<Manager> {
    bool awoke = false;
    // The base call does the registering, so an override that drops it would leave Instance()
    // null.
    void Awake() override {
        Singleton::Awake();
        awoke = true;
    }
    void Initialize() override { ++g_counts.initialized; }
    void Deinitialize() override { ++g_counts.deinitialized; }
};

// Keeps its duplicates alive, so a test can destroy one by hand.
struct Keeper : Tavrin::Singleton<Keeper> {
    void RemoveDuplicate() override { ++g_counts.duplicates; }
};

struct Service : Tavrin::PersistentSingleton<Service> {
    void Initialize() override { ++g_counts.initialized; }
};

class SingletonTest : public EngineTest {
protected:
    // GoogleTest builds a new fixture for every TEST_F, so no count carries over from the previous
    // test.
    SingletonTest() { g_counts = {}; }
};

TEST_F(SingletonTest, FirstToWakeStaysAndTheDuplicateDestroysItsObject) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    Manager& first = GameObject::Create("First").AddComponent<Manager>();
    EXPECT_TRUE(first.awoke);
    EXPECT_EQ(Manager::Instance(), &first);

    GameObject& secondObject = GameObject::Create("Second");
    // A Ref compares equal to null once its object is destroyed, so the checks after Frame() need
    // not touch a dangling reference.
    Ref<Manager> second(&secondObject.AddComponent<Manager>());
    Ref<GameObject> secondRef(&secondObject);
    EXPECT_EQ(Manager::Instance(), &first);
    Frame();

    EXPECT_EQ(secondRef, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(Manager::Instance(), &first);
    // One and not two: the duplicate was turned away before Initialize, and its removal did not
    // run Deinitialize either.
    EXPECT_EQ(g_counts.initialized, 1);
    EXPECT_EQ(g_counts.deinitialized, 0);
}

TEST_F(SingletonTest, RegisteringTheRegisteredInstanceAgainDoesNothing) {
    Manager& first = GameObject::Create("First").AddComponent<Manager>();
    Ref<GameObject> object(&first.gameObject());
    // If the instance were taken for its own duplicate here, its object would be destroyed by the
    // Frame() that follows.
    first.Register();
    Frame();
    EXPECT_NE(object, nullptr);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(g_counts.initialized, 1);
}

TEST_F(SingletonTest, DestroyingADuplicateNeverClearsTheRegistration) {
    Keeper& first = GameObject::Create("First").AddComponent<Keeper>();
    GameObject& second = GameObject::Create("Second");
    second.AddComponent<Keeper>();
    EXPECT_EQ(g_counts.duplicates, 1);

    Destroy(second);
    Frame();
    EXPECT_EQ(Keeper::Instance(), &first);
}

TEST_F(SingletonTest, DestroyingTheInstanceDeinitializesItAndALaterOneRegisters) {
    Manager& first = GameObject::Create("First").AddComponent<Manager>();
    Destroy(first.gameObject());
    EXPECT_EQ(Manager::Instance(), &first);  // destruction waits for the end of the frame
    Frame();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(g_counts.deinitialized, 1);

    Manager& later = GameObject::Create("Later").AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), &later);
    EXPECT_EQ(g_counts.initialized, 2);
}

// Plain TEST, because the case has to create and end its own engines. Instance() takes no engine
// argument, so a registration left behind by the first engine would show up in the second.
TEST(SingletonLifetime, RegistrationEndsWithItsEngine) {
    Log::SetEcho(false);
    {
        Engine first;
        GameObject::Create("First").AddComponent<Manager>();
        ASSERT_NE(Manager::Instance(), nullptr);
    }
    Engine next;
    EXPECT_EQ(Manager::Instance(), nullptr);
    Log::SetEcho(true);
}

TEST_F(SingletonTest, PersistentInstanceSurvivesSceneLoadsAndLaterCopiesAreRemoved) {
    SceneManager::RegisterScene("Menu", [] {
        GameObject& holder = GameObject::Create("Holder");
        GameObject& child = GameObject::Create("Service");
        // The service sits on a child so that the test can show its parent moving to the
        // persistent scene with it.
        child.transform().SetParent(&holder.transform(), false);
        child.AddComponent<Service>();
        GameObject::Create("SceneOnly").AddComponent<Manager>();
    });
    SceneManager::RegisterScene("Play", [] { GameObject::Create("Board"); });

    SceneManager::LoadScene("Menu");
    Frame();
    Ref<Service> service(Service::Instance());
    ASSERT_NE(service, nullptr);
    Ref<GameObject> holder(&service->transform().parent()->gameObject());
    EXPECT_EQ(holder->scene(), &engine.scenes().persistentScene());
    EXPECT_NE(Manager::Instance(), nullptr);

    SceneManager::LoadScene("Play");
    Frame();
    EXPECT_NE(service, nullptr);
    EXPECT_NE(holder, nullptr);
    EXPECT_EQ(Service::Instance(), service.get());
    EXPECT_EQ(Manager::Instance(), nullptr);  // the plain singleton went with its scene

    // This load builds a second Holder and Service. The registered service has to win over the new
    // copy.
    SceneManager::LoadScene("Menu");
    Frame();
    EXPECT_EQ(Service::Instance(), service.get());
    EXPECT_EQ(FindObjectsOfType<Service>(true).size(), 1u);
    // First Menu load: Service and Manager, 2. Play: none. Second Menu load: a new Manager, 3,
    // while the duplicate Service is never initialized.
    EXPECT_EQ(g_counts.initialized, 3);  // the service once, the scene's Manager twice
}

} // namespace
