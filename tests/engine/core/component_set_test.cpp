// The sets of cameras, lights and drawn renderers follow every way a component
// comes and goes: enable and disable, activity of its object or of one above
// it, moving under an inactive parent, destruction (also in the middle of an
// update) and scene loads. Each step is checked against a scan of every
// component, which is what the frame used to do.
#include "engine/core/ComponentSet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Destroys its target in its Update, before the later components update.
struct Wrecker : Component {
    GameObject* target = nullptr;
    void Update() override {
        if (target) Destroy(target);
        target = nullptr;
    }
};

class ComponentSets : public EngineTest {
protected:
    ComponentSets() {
        SceneManager::RegisterScene("Other", [] {
            GameObject& cam = GameObject::Create("OtherCamera");
            cam.SetTag("MainCamera");
            cam.AddComponent<Camera>();
            GameObject::Create("OtherPiece").AddComponent<MeshRenderer>();
        });
    }

    // What a frame drew before the sets: every live renderer enabled on an active object.
    std::vector<Component*> ScannedRenderers() {
        std::vector<Component*> out;
        for (Component* c : engine.components())
            if (auto* r = dynamic_cast<MeshRenderer*>(c); r && IsAlive(r) && r->isActiveAndEnabled()) out.push_back(r);
        return out;
    }
    std::vector<Component*> SetRenderers() {
        std::vector<Component*> out;
        for (Component* c : engine.Extension<ComponentSetOf<MeshRenderer>>().items())
            if (c->isActiveAndEnabled()) out.push_back(c);
        return out;
    }
    // Camera::main as the scan defined it: the first tagged one in drawing order.
    Camera* ScannedMain() {
        Camera* best = nullptr;
        for (Component* c : engine.components())
            if (auto* cam = dynamic_cast<Camera*>(c);
                cam && IsAlive(cam) && cam->isActiveAndEnabled() && cam->CompareTag("MainCamera") &&
                (!best || cam->depth < best->depth))
                best = cam;
        return best;
    }
    Light* ScannedLight() {
        for (Component* c : engine.components())
            if (auto* l = dynamic_cast<Light*>(c); l && IsAlive(l) && l->isActiveAndEnabled()) return l;
        return nullptr;
    }

    MeshRenderer& Piece(const std::string& name, Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(name);
        if (parent) o.transform().SetParent(parent, false);
        return o.AddComponent<MeshRenderer>();
    }
    Camera& MakeCamera(const std::string& name, float depth, bool tagged) {
        GameObject& o = GameObject::Create(name);
        if (tagged) o.SetTag("MainCamera");
        Camera& c = o.AddComponent<Camera>();
        c.depth = depth;
        return c;
    }
};

TEST_F(ComponentSets, FollowEveryWayAComponentComesAndGoes) {
    GameObject& lane = GameObject::Create("Lane");
    MeshRenderer& a = Piece("A", &lane.transform());
    MeshRenderer& b = Piece("B", &lane.transform());
    MeshRenderer& c = Piece("C");
    GameObject& parked = GameObject::Create("Parked");
    parked.SetActive(false);
    MeshRenderer& d = Piece("D", &parked.transform());
    Camera& low = MakeCamera("Low", 1, true);
    Camera& high = MakeCamera("High", 5, true);
    MakeCamera("Untagged", -3, false);
    Light& sun = GameObject::Create("Sun").AddComponent<Light>();
    Light& moon = GameObject::Create("Moon").AddComponent<Light>();
    Wrecker& wrecker = GameObject::Create("Wrecker").AddComponent<Wrecker>();
    MeshRenderer& late = Piece("Late");  // updates (never) after the wrecker: made later
    Frame();

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Step> steps = {
        {"disable a renderer", [&] { b.SetEnabled(false); }},
        {"enable it again: back in creation order", [&] { b.SetEnabled(true); }},
        {"deactivate the lane", [&] { lane.SetActive(false); }},
        {"enable a renderer on the inactive lane", [&] { a.SetEnabled(false); a.SetEnabled(true); }},
        {"activate the lane", [&] { lane.SetActive(true); }},
        {"move a piece under an inactive parent", [&] { c.transform().SetParent(&parked.transform()); }},
        {"activate that parent", [&] { parked.SetActive(true); }},
        {"move it back out", [&] { c.transform().SetParent(nullptr); }},
        {"the main camera goes: the next depth takes over", [&] { low.SetEnabled(false); }},
        {"it comes back", [&] { low.SetEnabled(true); }},
        {"its object goes inactive", [&] { low.gameObject().SetActive(false); }},
        {"the first light goes", [&] { sun.gameObject().SetActive(false); }},
        {"destroy a renderer's object during an update", [&] { wrecker.target = &d.gameObject(); }},
        {"destroy a camera", [&] { Destroy(high.gameObject()); }},
        {"destroy the lane", [&] { Destroy(lane); }},
        {"a renderer made inside a build wakes at its end",
         [&] {
             engine.BeginBuild();
             Piece("Built");
             engine.EndBuild();
         }},
        {"destroy a lone renderer component", [&] { Destroy(late); }},
    };
    for (const Step& step : steps) {
        step.act();
        Frame();
        EXPECT_EQ(SetRenderers(), ScannedRenderers()) << step.what;
        EXPECT_EQ(Camera::main(), ScannedMain()) << step.what;
        EXPECT_EQ(Light::main(), ScannedLight()) << step.what;
    }
    EXPECT_EQ(Light::main(), &moon);
    // A set holds only live members: what left was taken out, not kept as a husk.
    EXPECT_EQ(engine.Extension<ComponentSetOf<MeshRenderer>>().size(), ScannedRenderers().size());
}

TEST_F(ComponentSets, ASceneLoadLeavesOnlyTheNewScenesMembers) {
    MakeCamera("Old", 0, true);
    Piece("OldPiece");
    GameObject& kept = GameObject::Create("Kept");
    kept.AddComponent<MeshRenderer>();
    DontDestroyOnLoad(kept);
    Frame();
    SceneManager::LoadScene("Other");
    Frame();
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->name(), "OtherCamera");
    EXPECT_EQ(Camera::main(), ScannedMain());
    EXPECT_EQ(SetRenderers(), ScannedRenderers());
    ASSERT_EQ(SetRenderers().size(), 2u);
    EXPECT_EQ(engine.Extension<ComponentSetOf<Camera>>().size(), 1u);
}

TEST_F(ComponentSets, ASetNobodyReadsDoesNotKeepAHoleForEveryoneWhoLeft) {
    // A headless run draws nothing, so the renderers' set is never read, while
    // movers come and go for hours.
    ComponentSet& renderers = engine.Extension<ComponentSetOf<MeshRenderer>>();
    GameObject& stays = GameObject::Create("Stays");
    stays.AddComponent<MeshRenderer>();
    for (int i = 0; i < 20000; ++i) {
        GameObject& mover = GameObject::Create("Mover");
        mover.AddComponent<MeshRenderer>();
        engine.DestroyImmediate(mover);
    }
    EXPECT_EQ(renderers.size(), 1u);
    EXPECT_LT(renderers.slots(), 200u) << "a hole kept for every renderer that ever left";
    ASSERT_EQ(renderers.items().size(), 1u);
    EXPECT_EQ(&renderers.items().front()->gameObject(), &stays);
}

} // namespace
