// Finding components by type: exact classes, bases, interfaces a component
// implements, several of a kind, disabled and destroyed ones, and ones added
// while another wakes. Every answer is checked against dynamic_cast over the
// object's components, which is what the lookups are defined as; the casts an
// engine has learnt must stay right for later objects and for the next engine.
#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

struct Talker {
    virtual ~Talker() = default;
    virtual std::string Say() const = 0;
};
struct Weighted {
    virtual ~Weighted() = default;
    double weight = 1.5;
};

struct Base : Component {
    int value = 1;
};
struct Derived : Base {
    Derived() { value = 2; }
};
struct MoreDerived final : Derived {
    MoreDerived() { value = 3; }
};
// Component not first among the bases, so the interfaces sit at other offsets
// than the component.
struct Chatty final : Weighted, Base, Talker {
    std::string Say() const override { return "chatty " + std::to_string(value); }
};
struct Quiet final : Component {};
// Adds a Derived to its own object as it wakes.
struct Spawner final : Component {
    void Awake() override { gameObject().AddComponent<Derived>().value = 20; }
};

// The definition: the first (or every) live component dynamic_cast finds.
template <class T> std::vector<T*> Scan(const GameObject& object) {
    std::vector<T*> out;
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && IsAlive(c.get())) out.push_back(t);
    return out;
}

template <class T> void ExpectLookupsMatchScan(const GameObject& object, const std::string& what) {
    const std::vector<T*> want = Scan<T>(object);
    EXPECT_EQ(object.GetComponents<T>(), want) << what;
    EXPECT_EQ(object.GetComponent<T>(), want.empty() ? nullptr : want.front()) << what;
    for (const auto& c : object.components())
        if (IsAlive(c.get())) {
            EXPECT_EQ(ComponentCast<T>(c.get()), dynamic_cast<T*>(c.get())) << what;
        }
}

void ExpectAllLookupsMatch(const GameObject& object, const std::string& what) {
    ExpectLookupsMatchScan<Component>(object, what + ", Component");
    ExpectLookupsMatchScan<Transform>(object, what + ", Transform");
    ExpectLookupsMatchScan<Base>(object, what + ", Base");
    ExpectLookupsMatchScan<Derived>(object, what + ", Derived");
    ExpectLookupsMatchScan<MoreDerived>(object, what + ", MoreDerived");
    ExpectLookupsMatchScan<Chatty>(object, what + ", Chatty");
    ExpectLookupsMatchScan<Talker>(object, what + ", Talker");
    ExpectLookupsMatchScan<Weighted>(object, what + ", Weighted");
    ExpectLookupsMatchScan<Quiet>(object, what + ", Quiet");
}

class ComponentLookup : public EngineTest {};

TEST_F(ComponentLookup, EveryKindOfQueryAnswersAsDynamicCastDoes) {
    struct Case {
        std::string name;
        std::function<void(GameObject&)> build;
    };
    const std::vector<Case> cases = {
        {"nothing but a transform", [](GameObject&) {}},
        {"one exact", [](GameObject& o) { o.AddComponent<Base>(); }},
        {"derived found by base", [](GameObject& o) { o.AddComponent<MoreDerived>(); }},
        {"several of a kind, in order",
         [](GameObject& o) {
             o.AddComponent<Derived>();
             o.AddComponent<Quiet>();
             o.AddComponent<Base>();
             o.AddComponent<MoreDerived>();
             o.AddComponent<Chatty>();
             o.AddComponent<Derived>();
         }},
        {"interfaces at an offset",
         [](GameObject& o) {
             o.AddComponent<Quiet>();
             o.AddComponent<Chatty>().value = 7;
         }},
        {"disabled ones are found",
         [](GameObject& o) {
             o.AddComponent<Derived>().SetEnabled(false);
             o.AddComponent<Chatty>().SetEnabled(false);
         }},
        {"destroyed this frame are not",
         [](GameObject& o) {
             Destroy(&o.AddComponent<Derived>());
             Destroy(&o.AddComponent<Chatty>());
             o.AddComponent<MoreDerived>();
         }},
        {"added while another wakes", [](GameObject& o) { o.AddComponent<Spawner>(); }},
    };
    // Twice over: the second round runs on what the first taught the engine.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            GameObject& object = GameObject::Create(c.name);
            c.build(object);
            ExpectAllLookupsMatch(object, c.name + ", round " + std::to_string(round));
            Frame();
            ExpectAllLookupsMatch(object, c.name + " after a frame, round " + std::to_string(round));
        }
}

TEST_F(ComponentLookup, FoundThroughABaseOrAnInterfaceItIsTheWholeObject) {
    GameObject& object = GameObject::Create("talk");
    object.AddComponent<Quiet>();
    Chatty& chatty = object.AddComponent<Chatty>();
    chatty.value = 9;
    chatty.weight = 4.25;
    for (int i = 0; i < 3; ++i) {  // the first answer learns, the later ones use it
        Talker* talker = object.GetComponent<Talker>();
        ASSERT_NE(talker, nullptr);
        EXPECT_EQ(talker->Say(), "chatty 9");
        ASSERT_NE(object.GetComponent<Weighted>(), nullptr);
        EXPECT_EQ(object.GetComponent<Weighted>()->weight, 4.25);
        EXPECT_EQ(object.GetComponent<Base>(), static_cast<Base*>(&chatty));
        EXPECT_EQ(object.GetComponentInChildren<Talker>(), static_cast<Talker*>(&chatty));
        const Component* asConst = &chatty;
        EXPECT_EQ(ComponentCast<const Talker>(asConst), static_cast<const Talker*>(&chatty));
    }
    EXPECT_EQ(object.GetComponent<Derived>(), nullptr);
}

TEST_F(ComponentLookup, ChildrenAndParentsAndTheWholeWorld) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child");
    child.transform().SetParent(&root.transform());
    GameObject& grandchild = GameObject::Create("grandchild");
    grandchild.transform().SetParent(&child.transform());
    Chatty& deep = grandchild.AddComponent<Chatty>();
    MoreDerived& middle = child.AddComponent<MoreDerived>();
    root.AddComponent<Quiet>();

    EXPECT_EQ(root.GetComponentInChildren<Base>(), static_cast<Base*>(&middle));
    EXPECT_EQ(root.GetComponentInChildren<Talker>(), static_cast<Talker*>(&deep));
    EXPECT_EQ(root.GetComponentsInChildren<Base>(), (std::vector<Base*>{&middle, &deep}));
    EXPECT_EQ(grandchild.GetComponentInParent<Derived>(), static_cast<Derived*>(&middle));
    EXPECT_EQ(grandchild.GetComponentInParent<Quiet>(), root.GetComponent<Quiet>());
    EXPECT_EQ(FindObjectsOfType<Base>(), (std::vector<Base*>{&deep, &middle}));
    child.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Talker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Talker>(true), static_cast<Talker*>(&deep));
    EXPECT_EQ(FindObjectOfType<Base>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Base>(true), static_cast<Base*>(&deep));
}

TEST(ComponentLookupEngines, EachEngineLearnsForItself) {
    // What one engine learnt about a kind must not answer in the next one
    // for a kind that happens to be asked about in a different order.
    for (int run = 0; run < 2; ++run) {
        Engine engine;
        GameObject& object = GameObject::Create("o");
        if (run == 0) {
            object.AddComponent<Chatty>();
            EXPECT_NE(object.GetComponent<Talker>(), nullptr);
            EXPECT_EQ(object.GetComponent<Derived>(), nullptr);
        } else {
            object.AddComponent<MoreDerived>();
            EXPECT_EQ(object.GetComponent<Talker>(), nullptr);
            EXPECT_NE(object.GetComponent<Derived>(), nullptr);
            EXPECT_EQ(object.GetComponent<Chatty>(), nullptr);
        }
        engine.Shutdown();
    }
}

} // namespace
