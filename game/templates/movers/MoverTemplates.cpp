// The moving lanes' templates and their movers. Sections: shared shapes and
// volumes; riders; street (carts, their animator); river (logs, lily pads);
// train (cars, wheels, signals).

#include "game/templates/movers/MoverTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/river/RiverSegment.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/street/StreetSegment.h"
#include "game/lanes/train/ShoppingCart.h"
#include "game/lanes/train/TrafficLight.h"
#include "game/lanes/train/TrainSegment.h"
#include "game/lanes/ContactTags.h"
#include "game/state/models/PropLibrary.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// A lane child's local position from the world cell it stands over.
Vec3 Cell(float worldX, float y, float z) { return {worldX - MoverTemplates::LaneOriginX, y, z}; }

// The shapes and the one palette are content (props/): the builders below add
// the wiring, finding the props file's parts by name.
using Props = PropLibrary;

GameObject& Child(GameObject& parent, const std::string& name, const Vec3& local, const Vec3& euler = {0, 0, 0}) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(local);
    object.transform().SetLocalEulerAngles(euler);
    return object;
}

// The node of that name in root's tree (depth first); an empty child of that
// name when the props file could not be read, so the wiring still holds something.
GameObject* FindNode(GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* found = FindNode(child->gameObject(), name)) return found;
    }
    return nullptr;
}

GameObject& Node(GameObject& root, const std::string& name) {
    if (GameObject* found = FindNode(root, name)) return *found;
    return Child(root, name, {0, 0, 0});
}

engine::BoxCollider& Volume(GameObject& object, const Vec3& centre, const Vec3& size) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.center = centre;
    box.size = size;
    return box;
}

void Kinematic(GameObject& object) { object.AddComponent<engine::Rigidbody>().isKinematic = true; }

// The ten cells end at x -1 and x 10 on every lane: a blocking volume there, as
// the pavement's and grass's edge hedges carry, so no hop leaves the field sideways.
void FieldEdges(GameObject& lane) {
    for (float x : {-1.0f, 10.0f}) {
        GameObject& edge = Child(lane, x < 0 ? "FieldEdgeLeft" : "FieldEdgeRight", Cell(x, 0, 0));
        edge.SetTag(ContactTags::Block);
        Volume(edge, {0, 0.6f, 0}, {0.8f, 1.2f, 0.8f});
    }
}

// ---- street ----------------------------------------------------------------

constexpr float kRiderHeight = 0.5f;

std::shared_ptr<engine::AnimatorController> CartController() {
    using engine::AnimatorCondition;
    auto c = std::make_shared<engine::AnimatorController>("ShoppingCart");
    c->AddTrigger("Fast").AddTrigger("Bump").AddInt("RandomBump");
    // Rolling, the rider bounces in the basket; at full speed it bounces harder
    // and leans into the wind, so a fast cart reads as fast even standing still.
    const auto bob = [](float amount, float lean) {
        return [amount, lean](GameObject& cart, float t) {
            if (engine::Transform* rider = cart.transform().Find("Rider")) {
                rider->SetLocalPosition({0, kRiderHeight + amount * std::fabs(std::sin(t * 2 * kPi)), 0.05f});
                rider->SetLocalEulerAngles({-lean, 0, 4 * lean / 20 * std::sin(t * 2 * kPi)});
            }
        };
    };
    // The cart stops dead on the player: the rider is thrown up and forward and
    // tips to one side.
    const auto tumble = [](float side) {
        return [side](GameObject& cart, float t) {
            if (engine::Transform* rider = cart.transform().Find("Rider")) {
                const float k = std::sin(std::fmin(t, 1.0f) * kPi * 0.5f);
                const float jump = 0.22f * std::sin(std::fmin(t * 1.6f, 1.0f) * kPi);
                rider->SetLocalPosition({0, kRiderHeight + 0.08f * k + jump, 0.05f - 0.08f * k});
                rider->SetLocalEulerAngles({-40 * k, 0, side * 32 * k});
            }
        };
    };
    c->AddState("Roll", 0.5f, true).SetPose("Roll", bob(0.03f, 0));
    c->AddState("RollFast", 0.22f, true).SetPose("RollFast", bob(0.07f, 20));
    c->AddState("Bump", 0.5f).SetPose("Bump", tumble(1));
    c->AddState("BumpOther", 0.5f).SetPose("BumpOther", tumble(-1));
    c->AddTransition("Roll", "RollFast", {AnimatorCondition::Trigger("Fast")});
    c->AddAnyStateTransition("Bump", {AnimatorCondition::Trigger("Bump"), AnimatorCondition::IntEquals("RandomBump", 0)});
    c->AddAnyStateTransition("BumpOther",
                             {AnimatorCondition::Trigger("Bump"), AnimatorCondition::IntNotEqual("RandomBump", 0)});
    return c;
}

// Drawn only over the field and its edge hedges (see DrawnMinX).
void DrawnWithinField(GameObject& mover) {
    for (engine::MeshRenderer* renderer : mover.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->drawnX = {MoverTemplates::DrawnMinX, MoverTemplates::DrawnMaxX};
}

// A shopping cart pushed along the street with a rider in its basket. The model
// faces -z: the lane turns it to yaw 270 to roll toward +x.
GameObject& BuildCart(const char* name, const Props& p,
                      const std::shared_ptr<const engine::AnimatorController>& controller) {
    GameObject& root = GameObject::Create(name);
    root.SetTag(ContactTags::ShoppingCart);
    auto& cart = root.AddComponent<ShoppingCartCharacter>();
    cart.minX = -4;
    cart.maxX = 13;
    Kinematic(root);
    Volume(root, {0, 0.45f, 0}, {0.6f, 0.9f, 0.9f});
    root.AddComponent<engine::Animator>(controller);
    // An open frame, so the basket's colour shows from above; the rider is "Rider".
    p.Attach(root, name);
    DrawnWithinField(root);
    return root;
}

// Hidden until the lane shows the warning on that side.
GameObject& Sign(GameObject& lane, const char* name) { return Node(lane, name); }

// A solid kerb line, or dashes where two streets meet (hidden until then).
GameObject& Markings(GameObject& lane, const char* name) { return Node(lane, name); }

GameObject& BuildStreet(const char* name, const Props& p, const std::vector<TemplatePtr>& movers) {
    GameObject& root = GameObject::Create(name);
    auto& street = root.AddComponent<StreetSegment>();
    p.Attach(root, "StreetSegment");
    street.groundRenderers = {Node(root, "Road").GetComponent<engine::MeshRenderer>()};
    street.topLinesTex = "Street/LinesTop";
    street.bottomLinesTex = "Street/LinesBottom";
    street.bothLinesTex = "Street/LinesBoth";
    street.topKerbLine = &Markings(root, "TopKerbLine");
    street.bottomKerbLine = &Markings(root, "BottomKerbLine");
    street.topDashes = &Markings(root, "TopDashes");
    street.bottomDashes = &Markings(root, "BottomDashes");
    street.leftSign = &Sign(root, "LeftSign");
    street.rightSign = &Sign(root, "RightSign");
    street.leftSpawn = &Child(root, "LeftSpawn", Cell(-3, 0, 0)).transform();
    street.rightSpawn = &Child(root, "RightSpawn", Cell(12, 0, 0)).transform();
    street.spawnObjects = movers;
    FieldEdges(root);
    return root;
}

// ---- river -----------------------------------------------------------------

// Logs float low: the trunk's top is a little above the water line; a dark ring
// where it sits in the water and foam at both ends show it floats.
GameObject& BuildLog(const char* name, int width, const Props& p) {
    GameObject& root = GameObject::Create(name);
    root.SetTag(ContactTags::Log);
    auto& log = root.AddComponent<FloatingLog>();
    log.width = width;
    log.minX = -4;
    log.maxX = 13;
    Kinematic(root);
    log.leftCollider = &Volume(root, {-0.7f, 0.5f, 0}, {1.4f, 1, 1});
    log.rightCollider = &Volume(root, {0.9f, 0.5f, 0}, {1.8f, 1, 1});
    p.Attach(root, name);
    DrawnWithinField(root);
    return root;
}

GameObject& BuildLilly(const Props& p) {
    GameObject& root = GameObject::Create("LillyPad");
    root.SetTag(ContactTags::Lilly);
    root.AddComponent<FloatingLilly>();
    Kinematic(root);
    Volume(root, {0, 0.5f, 0}, {0.8f, 1, 0.8f});
    p.Attach(root, "LillyPad");
    return root;
}

// The bank along the far edge, in the look of the lane beyond (hidden until chosen).
GameObject& Bank(GameObject& lane, const char* name) { return Node(lane, name); }

GameObject& BuildRiver(const Props& p, const TemplatePtr& log2, const TemplatePtr& log3, const TemplatePtr& lilly) {
    GameObject& root = GameObject::Create("RiverSegment");
    auto& river = root.AddComponent<RiverSegment>();
    // Short light ripples in a loose pattern: water reads as water, not as a blue road.
    p.Attach(root, "RiverSegment");
    // One volume per cell, so a probe reads the cell it looks at.
    for (int x = 0; x <= 9; ++x) {
        GameObject& cell = Child(root, "Water", Cell(static_cast<float>(x), 0, 0));
        cell.SetTag(ContactTags::Water);
        Volume(cell, {0, 0.5f, 0}, {1, 1, 0.9f});
    }
    // Past the outer cells: riding a log into them is fatal.
    for (float x : {-2.5f, 11.5f}) {
        GameObject& blocker = Child(root, x < 0 ? "RiverBlockerLeft" : "RiverBlockerRight", Cell(x, 0, 0));
        blocker.SetTag(ContactTags::RiverBlocker);
        Volume(blocker, {0, 0.5f, 0}, {3, 2, 0.9f});
    }
    river.standardParent = &Bank(root, "StandardBank");
    river.pavementParent = &Bank(root, "PavementBank");
    river.streetParent = &Bank(root, "StreetBank");
    river.streetTrinkletParent = &Bank(root, "StreetPawletsBank");
    river.trainSegment = &Bank(root, "TrainBank");
    river.grassParent = &Bank(root, "GrassBank");
    river.pavementParent->SetActive(true);
    river.leftSpawn = &Child(root, "LeftSpawn", Cell(-3, 0, 0)).transform();
    river.rightSpawn = &Child(root, "RightSpawn", Cell(12, 0, 0)).transform();
    river.logDoubleprefab = log2;
    river.logTriplePrefab = log3;
    river.lillySinglePrefab = lilly;
    // A hop off a pad or a log at the outer cells stops at the edge; a log carries
    // its rider on into the blocker.
    FieldEdges(root);
    return root;
}

// ---- train -----------------------------------------------------------------

GameObject& BuildTrafficLight(GameObject* parent, const Vec3& local, const Props& p) {
    GameObject& root = parent ? Child(*parent, "TrafficLight", local) : GameObject::Create("TrafficLight");
    auto& light = root.AddComponent<TrafficLight>();
    p.Attach(root, "TrafficLight");
    light.lightOne = Node(root, "LampOne").GetComponent<engine::MeshRenderer>();
    light.lightTwo = Node(root, "LampTwo").GetComponent<engine::MeshRenderer>();
    light.lightOneGlow = &Node(root, "GlowOne");
    light.lightTwoGlow = &Node(root, "GlowTwo");
    light.onMat = p.Material("LampOn");
    light.offMat = p.Material("LampOff");
    return root;
}

std::shared_ptr<engine::AnimatorController> TrainWheelsController() {
    auto c = std::make_shared<engine::AnimatorController>("TrainCar");
    // The player's knock-down sets these on whatever animator a car has.
    c->AddTrigger("Bump").AddInt("RandomBump");
    c->AddState("Roll", 0.4f, true).SetPose("Roll", [](GameObject& wheels, float t) {
        for (engine::Transform* wheel : wheels.transform().children())
            wheel->SetLocalRotation(engine::Math::Euler(90, 0, 0) * engine::Math::AngleAxis(-360 * t, engine::Math::Up));
    });
    return c;
}

// One car, about two cells long; the model's nose points to -x, and cars
// heading +x are turned about by the lane. Its riders wait hidden under "Riders".
GameObject& BuildTrainCar(const Props& p, const std::shared_ptr<const engine::AnimatorController>& wheelsController) {
    GameObject& root = GameObject::Create("TrainCar");
    root.SetTag(ContactTags::ShoppingCart);
    auto& car = root.AddComponent<ShoppingCart>();
    car.minX = -12;
    car.maxX = 21;
    Kinematic(root);
    Volume(root, {0, 0.6f, 0}, {2.2f, 1.2f, 0.8f});
    p.Attach(root, "TrainCar");
    Node(root, "Wheels").AddComponent<engine::Animator>(wheelsController);
    GameObject& riders = Node(root, "Riders");
    for (int i = 0; i < 3; ++i) car.trinklets.push_back(&Node(riders, "Trinklet" + std::to_string(i + 1)));
    return root;
}

GameObject& BuildTrain(const Props& p, const TemplatePtr& car) {
    GameObject& root = GameObject::Create("TrainSegment");
    auto& train = root.AddComponent<TrainSegment>();
    auto& source = root.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    train.warningSource = &source;
    train.trainSound = engine::Resources::Find<engine::AudioClip>(MoverTemplates::TrainWarningClip);
    if (!train.trainSound) train.trainSound = engine::AudioClip::Create("TrainWarning", 2.0);

    p.Attach(root, "TrainSegment");

    // One signal at each end of the crossing, facing the player's side, on the
    // lane's near edge: beside the rails, clear of the cars' roofs.
    constexpr float kSignalZ = -0.52f;
    GameObject& left = BuildTrafficLight(&root, Cell(-1, 0, kSignalZ), p);
    GameObject& right = BuildTrafficLight(&root, Cell(10, 0, kSignalZ), p);
    left.SetName("SignalLeft");
    right.SetName("SignalRight");
    // Bars the length of the track, flashing with the left signal's lamps (near
    // side with the first, far side with the second): seen from anywhere the
    // lane is in view, not only at the ends of the crossing.
    const TrafficLight& leftLight = *left.GetComponent<TrafficLight>();
    // The bar's shape is the props file "WarningBar", centred on the track's middle.
    const auto bar = [&](GameObject& glow, const char* name, float z) {
        const Vec3 at = Cell(4.5f, 0.03f, z) - glow.transform().position() + root.transform().position();
        p.Attach(Child(glow, name, at), "WarningBar");
    };
    bar(*leftLight.lightOneGlow, "WarningBarNear", -0.4f);
    bar(*leftLight.lightTwoGlow, "WarningBarFar", 0.4f);
    train.trafficLights = {left.GetComponent<TrafficLight>(), right.GetComponent<TrafficLight>()};

    // Far out: a train at full speed enters the picture already moving.
    train.leftSpawn = &Child(root, "LeftSpawn", Cell(-10, 0, 0)).transform();
    train.rightSpawn = &Child(root, "RightSpawn", Cell(19, 0, 0)).transform();
    train.spawnObject = car;
    FieldEdges(root);
    return root;
}

TemplatePtr Make(const char* name, engine::Template::Builder builder) {
    return std::make_shared<const engine::Template>(name, std::move(builder));
}

} // namespace

void RegisterMoverTemplates() {
    using namespace MoverTemplates;
    std::shared_ptr<const Props> p = PropLibrary::Load();
    std::shared_ptr<const engine::AnimatorController> cartController = CartController();
    std::shared_ptr<const engine::AnimatorController> wheelsController = TrainWheelsController();

    const auto cart = [p, cartController](const char* name) {
        return Make(name, [p, cartController, name]() -> GameObject& { return BuildCart(name, *p, cartController); });
    };
    TemplatePtr cartRed = cart("ShoppingCart");
    TemplatePtr cartBlue = cart("ShoppingCartBlue");
    TemplatePtr pawletCart = cart("PawletCart");
    TemplatePtr pawletCartMint = cart("PawletCartMint");

    TemplatePtr log2 = Make("LogDouble", [p]() -> GameObject& { return BuildLog("LogDouble", 2, *p); });
    TemplatePtr log3 = Make("LogTriple", [p]() -> GameObject& { return BuildLog("LogTriple", 3, *p); });
    TemplatePtr lilly = Make("LillyPad", [p]() -> GameObject& { return BuildLilly(*p); });
    TemplatePtr trainCar =
        Make("TrainCar", [p, wheelsController]() -> GameObject& { return BuildTrainCar(*p, wheelsController); });
    TemplatePtr trafficLight =
        Make("TrafficLight", [p]() -> GameObject& { return BuildTrafficLight(nullptr, {0, 0, 0}, *p); });

    const std::vector<TemplatePtr> streetMovers{cartRed, cartBlue};
    const std::vector<TemplatePtr> pawletMovers{pawletCart, pawletCartMint};
    TemplatePtr street =
        Make("StreetSegment", [p, streetMovers]() -> GameObject& { return BuildStreet("StreetSegment", *p, streetMovers); });
    TemplatePtr streetPawlets = Make("StreetPawletsSegment", [p, pawletMovers]() -> GameObject& {
        return BuildStreet("StreetPawletsSegment", *p, pawletMovers);
    });
    TemplatePtr river =
        Make("RiverSegment", [p, log2, log3, lilly]() -> GameObject& { return BuildRiver(*p, log2, log3, lilly); });
    TemplatePtr train = Make("TrainSegment", [p, trainCar]() -> GameObject& { return BuildTrain(*p, trainCar); });

    engine::Resources::RegisterTemplate(Cart, cartRed);
    engine::Resources::RegisterTemplate(CartBlue, cartBlue);
    engine::Resources::RegisterTemplate(PawletCart, pawletCart);
    engine::Resources::RegisterTemplate(PawletCartMint, pawletCartMint);
    engine::Resources::RegisterTemplate(Log2, log2);
    engine::Resources::RegisterTemplate(Log3, log3);
    engine::Resources::RegisterTemplate(Lilly, lilly);
    engine::Resources::RegisterTemplate(TrainCar, trainCar);
    engine::Resources::RegisterTemplate(MoverTemplates::TrafficLight, trafficLight);
    engine::Resources::RegisterTemplate(Street, street);
    engine::Resources::RegisterTemplate(StreetPawlets, streetPawlets);
    engine::Resources::RegisterTemplate(River, river);
    engine::Resources::RegisterTemplate(Train, train);
}
