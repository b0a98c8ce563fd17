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
#include "engine/render/Shader.h"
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

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveKind;
using engine::TemplatePtr;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr float kPi = 3.14159265f;
// How far the lane surfaces reach to each side, past what the camera shows.
constexpr float kSurfaceWidth = 26.0f;
constexpr float kSurfaceCentreX = 4.5f;

// A lane child's local position from the world cell it stands over.
Vec3 Cell(float worldX, float y, float z) { return {worldX - MoverTemplates::LaneOriginX, y, z}; }

MaterialPtr Colour(const char* name, Vec4 colour, const char* shader = "Standard") {
    return std::make_shared<engine::Material>(name, engine::Shader::Find(shader), colour);
}

struct Palette {
    MaterialPtr asphalt = Colour("Asphalt", {0.23f, 0.23f, 0.26f, 1});
    MaterialPtr roadWhite = Colour("RoadWhite", {0.97f, 0.97f, 0.95f, 1});
    MaterialPtr signYellow = Colour("SignYellow", {1.0f, 0.82f, 0.1f, 1});
    MaterialPtr metal = Colour("Metal", {0.62f, 0.64f, 0.68f, 1});
    MaterialPtr rubber = Colour("Rubber", {0.12f, 0.12f, 0.13f, 1});
    MaterialPtr cartRed = Colour("CartRed", {0.95f, 0.16f, 0.18f, 1});
    MaterialPtr cartBlue = Colour("CartBlue", {0.15f, 0.42f, 0.98f, 1});
    MaterialPtr cartPink = Colour("CartPink", {1.0f, 0.45f, 0.75f, 1});
    MaterialPtr cartMint = Colour("CartMint", {0.3f, 0.9f, 0.7f, 1});
    MaterialPtr skin = Colour("RiderSkin", {1.0f, 0.84f, 0.68f, 1});
    MaterialPtr riderYellow = Colour("RiderYellow", {1.0f, 0.9f, 0.2f, 1});
    MaterialPtr riderGreen = Colour("RiderGreen", {0.35f, 0.85f, 0.3f, 1});
    MaterialPtr riderPurple = Colour("RiderPurple", {0.62f, 0.35f, 0.95f, 1});
    MaterialPtr riderOrange = Colour("RiderOrange", {1.0f, 0.58f, 0.15f, 1});
    MaterialPtr petCream = Colour("PetCream", {0.98f, 0.93f, 0.82f, 1});
    MaterialPtr petBrown = Colour("PetBrown", {0.7f, 0.46f, 0.28f, 1});
    MaterialPtr eyeBlack = Colour("Eye", {0.05f, 0.05f, 0.08f, 1}, "Unlit");

    MaterialPtr water = Colour("Water", {0.18f, 0.55f, 0.95f, 1});
    MaterialPtr ripple = Colour("Ripple", {0.55f, 0.82f, 1.0f, 1}, "Unlit");
    MaterialPtr foam = Colour("Foam", {0.92f, 0.97f, 1.0f, 1}, "Unlit");
    MaterialPtr deepWater = Colour("DeepWater", {0.12f, 0.42f, 0.8f, 1}, "Unlit");
    // Opaque blob shadows in the ground's own colour, darkened: cheaper than
    // blending and they never sort wrongly against the ground.
    MaterialPtr roadShadow = Colour("RoadShadow", {0.13f, 0.13f, 0.15f, 1}, "Unlit");
    MaterialPtr ballastShadow = Colour("BallastShadow", {0.27f, 0.18f, 0.1f, 1}, "Unlit");
    MaterialPtr waterEdge = Colour("WaterEdge", {0.45f, 0.75f, 1.0f, 1});
    MaterialPtr bark = Colour("Bark", {0.55f, 0.33f, 0.14f, 1});
    MaterialPtr logEnd = Colour("LogEnd", {0.85f, 0.66f, 0.4f, 1});
    MaterialPtr lilyGreen = Colour("LilyGreen", {0.2f, 0.78f, 0.3f, 1});
    MaterialPtr lilyLight = Colour("LilyLight", {0.55f, 0.95f, 0.45f, 1});
    MaterialPtr flowerPink = Colour("FlowerPink", {1.0f, 0.55f, 0.8f, 1});
    MaterialPtr kerbGrey = Colour("KerbGrey", {0.72f, 0.72f, 0.7f, 1});
    MaterialPtr grassBank = Colour("GrassBank", {0.33f, 0.75f, 0.25f, 1});
    MaterialPtr gravel = Colour("Gravel", {0.5f, 0.4f, 0.3f, 1});
    MaterialPtr pawletPurple = Colour("PawletPurple", {0.7f, 0.4f, 0.95f, 1});

    MaterialPtr ballast = Colour("Ballast", {0.5f, 0.34f, 0.2f, 1});
    MaterialPtr sleeper = Colour("Sleeper", {0.36f, 0.22f, 0.12f, 1});
    MaterialPtr rail = Colour("Rail", {0.75f, 0.77f, 0.8f, 1});
    MaterialPtr trainRed = Colour("TrainRed", {0.95f, 0.12f, 0.15f, 1});
    MaterialPtr trainYellow = Colour("TrainYellow", {1.0f, 0.85f, 0.1f, 1});
    MaterialPtr window = Colour("TrainWindow", {0.65f, 0.88f, 1.0f, 1});
    MaterialPtr signalBlack = Colour("SignalBlack", {0.1f, 0.1f, 0.1f, 1});
    MaterialPtr signalWhite = Colour("SignalWhite", {0.96f, 0.96f, 0.96f, 1});
    MaterialPtr lampOff = Colour("LampOff", {0.35f, 0.05f, 0.05f, 1});
    MaterialPtr lampOn = Colour("LampOn", {1.0f, 0.12f, 0.1f, 1}, "Unlit");
    MaterialPtr lampGlow = Colour("LampGlow", {1.0f, 0.25f, 0.2f, 0.45f}, "Unlit/Transparent");
    MaterialPtr warningBar = Colour("WarningBar", {1.0f, 0.16f, 0.1f, 1}, "Unlit");
};

GameObject& Child(GameObject& parent, const std::string& name, const Vec3& local, const Vec3& euler = {0, 0, 0}) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(local);
    object.transform().SetLocalEulerAngles(euler);
    return object;
}

// A visible piece: a primitive of that size drawn with one material.
GameObject& Part(GameObject& parent, const std::string& name, PrimitiveKind kind, const Vec3& size, const Vec3& local,
                 const MaterialPtr& material, const Vec3& euler = {0, 0, 0}) {
    GameObject& object = Child(parent, name, local, euler);
    engine::Mesh mesh;
    mesh.kind = kind;
    mesh.size = size;
    object.AddComponent<engine::MeshFilter>(mesh);
    object.AddComponent<engine::MeshRenderer>(std::vector<MaterialPtr>{material});
    return object;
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

// ---- riders ---------------------------------------------------------------

// A little figure about 0.5 tall, its feet at its origin, facing -z.
GameObject& Rider(GameObject& parent, const std::string& name, const Vec3& local, const Palette& p,
                  const MaterialPtr& body, bool pet) {
    GameObject& rider = Child(parent, name, local);
    Part(rider, "Body", PrimitiveKind::Capsule, {0.26f, 0.32f, 0.24f}, {0, 0.16f, 0}, body);
    GameObject& head = Part(rider, "Head", PrimitiveKind::Sphere, {0.26f, 0.24f, 0.24f}, {0, 0.42f, 0},
                            pet ? p.petCream : p.skin);
    Part(head, "EyeLeft", PrimitiveKind::Sphere, {0.04f, 0.05f, 0.03f}, {-0.05f, 0.02f, -0.11f}, p.eyeBlack);
    Part(head, "EyeRight", PrimitiveKind::Sphere, {0.04f, 0.05f, 0.03f}, {0.05f, 0.02f, -0.11f}, p.eyeBlack);
    if (pet) {
        Part(head, "EarLeft", PrimitiveKind::Cone, {0.08f, 0.12f, 0.06f}, {-0.08f, 0.14f, 0}, p.petBrown, {0, 0, 15});
        Part(head, "EarRight", PrimitiveKind::Cone, {0.08f, 0.12f, 0.06f}, {0.08f, 0.14f, 0}, p.petBrown, {0, 0, -15});
        Part(head, "Nose", PrimitiveKind::Sphere, {0.05f, 0.04f, 0.04f}, {0, -0.03f, -0.12f}, p.petBrown);
    }
    return rider;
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
GameObject& BuildCart(const char* name, const Palette& p, const MaterialPtr& colour, const MaterialPtr& riderColour,
                      bool pet, const std::shared_ptr<const engine::AnimatorController>& controller) {
    GameObject& root = GameObject::Create(name);
    root.SetTag(ContactTags::ShoppingCart);
    auto& cart = root.AddComponent<ShoppingCartCharacter>();
    cart.minX = -4;
    cart.maxX = 13;
    Kinematic(root);
    Volume(root, {0, 0.45f, 0}, {0.6f, 0.9f, 0.9f});
    root.AddComponent<engine::Animator>(controller);

    Part(root, "Shadow", PrimitiveKind::Cylinder, {0.78f, 0.01f, 0.98f}, {0.03f, 0.006f, 0.03f}, p.roadShadow);
    Part(root, "Basket", PrimitiveKind::Box, {0.56f, 0.34f, 0.76f}, {0, 0.42f, 0}, colour);
    // An open frame, so the basket's colour shows from above.
    for (float x : {-0.29f, 0.29f})
        Part(root, "RimSide", PrimitiveKind::Box, {0.04f, 0.04f, 0.8f}, {x, 0.6f, 0}, p.metal);
    for (float z : {-0.39f, 0.39f})
        Part(root, "RimEnd", PrimitiveKind::Box, {0.6f, 0.04f, 0.04f}, {0, 0.6f, z}, p.metal);
    Part(root, "Chassis", PrimitiveKind::Box, {0.5f, 0.04f, 0.7f}, {0, 0.16f, 0}, p.metal);
    Part(root, "HandlePostLeft", PrimitiveKind::Box, {0.04f, 0.22f, 0.04f}, {-0.24f, 0.7f, 0.4f}, p.metal);
    Part(root, "HandlePostRight", PrimitiveKind::Box, {0.04f, 0.22f, 0.04f}, {0.24f, 0.7f, 0.4f}, p.metal);
    Part(root, "Handle", PrimitiveKind::Box, {0.54f, 0.06f, 0.06f}, {0, 0.8f, 0.42f}, colour);
    GameObject& wheels = Child(root, "Wheels", {0, 0, 0});
    for (float x : {-0.22f, 0.22f})
        for (float z : {-0.3f, 0.3f})
            Part(wheels, "Wheel", PrimitiveKind::Sphere, {0.14f, 0.14f, 0.14f}, {x, 0.07f, z}, p.rubber);
    Rider(root, "Rider", {0, kRiderHeight, 0.05f}, p, riderColour, pet);
    DrawnWithinField(root);
    return root;
}

GameObject& Sign(GameObject& lane, const char* name, float worldX, const Palette& p) {
    GameObject& sign = Child(lane, name, Cell(worldX, 0, -0.38f));
    Part(sign, "Pole", PrimitiveKind::Cylinder, {0.07f, 0.9f, 0.07f}, {0, 0.45f, 0}, p.metal);
    GameObject& board = Part(sign, "Board", PrimitiveKind::Box, {0.46f, 0.46f, 0.05f}, {0, 1.05f, 0}, p.signYellow,
                             {0, 0, 45});
    Part(board, "Border", PrimitiveKind::Box, {0.53f, 0.53f, 0.03f}, {0, 0, 0.02f}, p.rubber);
    // A little cart drawn on the board, upright on the diamond: basket, handle, wheels.
    GameObject& picture = Child(board, "Cart", {0, 0, -0.03f}, {0, 0, -45});
    Part(picture, "Basket", PrimitiveKind::Box, {0.18f, 0.1f, 0.02f}, {-0.01f, 0.02f, 0}, p.cartRed);
    Part(picture, "Handle", PrimitiveKind::Box, {0.03f, 0.1f, 0.02f}, {0.1f, 0.06f, 0}, p.rubber, {0, 0, -20});
    for (float x : {-0.07f, 0.05f})
        Part(picture, "Wheel", PrimitiveKind::Box, {0.04f, 0.04f, 0.02f}, {x, -0.06f, 0}, p.rubber);
    sign.SetActive(false);
    return sign;
}

GameObject& Markings(GameObject& lane, const char* name, float z, bool dashed, const Palette& p) {
    GameObject& group = Child(lane, name, Cell(0, 0.005f, z));
    if (dashed) {
        for (int x = -4; x <= 13; ++x)
            Part(group, "Dash", PrimitiveKind::Box, {0.45f, 0.01f, 0.06f}, {static_cast<float>(x), 0, 0}, p.roadWhite);
    } else {
        Part(group, "Line", PrimitiveKind::Box, {kSurfaceWidth, 0.01f, 0.05f}, {kSurfaceCentreX, 0, 0}, p.roadWhite);
    }
    group.SetActive(!dashed);
    return group;
}

GameObject& BuildStreet(const char* name, const Palette& p, const std::vector<TemplatePtr>& movers) {
    GameObject& root = GameObject::Create(name);
    auto& street = root.AddComponent<StreetSegment>();
    GameObject& ground =
        Part(root, "Road", PrimitiveKind::Box, {kSurfaceWidth, 0.1f, 1.0f}, Cell(kSurfaceCentreX, -0.05f, 0), p.asphalt);
    street.groundRenderers = {ground.GetComponent<engine::MeshRenderer>()};
    street.topLinesTex = "Street/LinesTop";
    street.bottomLinesTex = "Street/LinesBottom";
    street.bothLinesTex = "Street/LinesBoth";
    street.topKerbLine = &Markings(root, "TopKerbLine", 0.46f, false, p);
    street.bottomKerbLine = &Markings(root, "BottomKerbLine", -0.46f, false, p);
    street.topDashes = &Markings(root, "TopDashes", 0.5f, true, p);
    street.bottomDashes = &Markings(root, "BottomDashes", -0.5f, true, p);
    street.leftSign = &Sign(root, "LeftSign", -1.3f, p);
    street.rightSign = &Sign(root, "RightSign", 10.3f, p);
    street.leftSpawn = &Child(root, "LeftSpawn", Cell(-3, 0, 0)).transform();
    street.rightSpawn = &Child(root, "RightSpawn", Cell(12, 0, 0)).transform();
    street.spawnObjects = movers;
    FieldEdges(root);
    return root;
}

// ---- river -----------------------------------------------------------------

// Logs float low: the trunk's top is a little above the water line.
GameObject& BuildLog(const char* name, int width, const Palette& p) {
    GameObject& root = GameObject::Create(name);
    root.SetTag(ContactTags::Log);
    auto& log = root.AddComponent<FloatingLog>();
    log.width = width;
    log.minX = -4;
    log.maxX = 13;
    Kinematic(root);
    log.leftCollider = &Volume(root, {-0.7f, 0.5f, 0}, {1.4f, 1, 1});
    log.rightCollider = &Volume(root, {0.9f, 0.5f, 0}, {1.8f, 1, 1});
    const float length = static_cast<float>(width) - 0.06f;
    Part(root, "Trunk", PrimitiveKind::Cylinder, {0.46f, length, 0.46f}, {0, -0.12f, 0}, p.bark, {0, 0, 90});
    Part(root, "EndLeft", PrimitiveKind::Cylinder, {0.4f, 0.02f, 0.4f}, {-length / 2, -0.12f, 0}, p.logEnd, {0, 0, 90});
    Part(root, "EndRight", PrimitiveKind::Cylinder, {0.4f, 0.02f, 0.4f}, {length / 2, -0.12f, 0}, p.logEnd, {0, 0, 90});
    Part(root, "Knot", PrimitiveKind::Sphere, {0.12f, 0.1f, 0.12f}, {0.3f, 0.1f, 0.1f}, p.logEnd);
    // A dark ring where it sits in the water and foam at both ends: it floats.
    Part(root, "Ring", PrimitiveKind::Box, {length + 0.1f, 0.01f, 0.62f}, {0, -0.065f, 0}, p.deepWater);
    for (float side : {-1.0f, 1.0f})
        Part(root, "Foam", PrimitiveKind::Sphere, {0.26f, 0.04f, 0.5f}, {side * (length / 2 + 0.08f), -0.06f, 0},
             p.foam);
    DrawnWithinField(root);
    return root;
}

GameObject& BuildLilly(const Palette& p) {
    GameObject& root = GameObject::Create("LillyPad");
    root.SetTag(ContactTags::Lilly);
    root.AddComponent<FloatingLilly>();
    Kinematic(root);
    Volume(root, {0, 0.5f, 0}, {0.8f, 1, 0.8f});
    Part(root, "Ring", PrimitiveKind::Cylinder, {0.98f, 0.01f, 0.98f}, {0, -0.065f, 0}, p.deepWater);
    Part(root, "Pad", PrimitiveKind::Cylinder, {0.86f, 0.04f, 0.86f}, {0, -0.02f, 0}, p.lilyGreen);
    Part(root, "Vein", PrimitiveKind::Box, {0.04f, 0.01f, 0.6f}, {-0.05f, 0.005f, -0.05f}, p.lilyLight, {0, 35, 0});
    Part(root, "Flower", PrimitiveKind::Sphere, {0.16f, 0.1f, 0.16f}, {0.22f, 0.04f, 0.18f}, p.flowerPink);
    return root;
}

GameObject& Bank(GameObject& lane, const char* name, const MaterialPtr& top, const MaterialPtr* trim) {
    GameObject& bank = Child(lane, name, Cell(0, 0, 0.45f));
    Part(bank, "Edge", PrimitiveKind::Box, {kSurfaceWidth, 0.12f, 0.1f}, {kSurfaceCentreX, 0, 0}, top);
    if (trim)
        for (int x = -4; x <= 13; x += 2)
            Part(bank, "Post", PrimitiveKind::Cylinder, {0.08f, 0.2f, 0.08f}, {static_cast<float>(x), 0.1f, 0}, *trim);
    bank.SetActive(false);
    return bank;
}

GameObject& BuildRiver(const Palette& p, const TemplatePtr& log2, const TemplatePtr& log3, const TemplatePtr& lilly) {
    GameObject& root = GameObject::Create("RiverSegment");
    auto& river = root.AddComponent<RiverSegment>();
    Part(root, "WaterSurface", PrimitiveKind::Box, {kSurfaceWidth, 0.1f, 1.0f}, Cell(kSurfaceCentreX, -0.12f, 0),
         p.water);
    // Short light ripples in a loose pattern: water reads as water, not as a blue road.
    GameObject& ripples = Child(root, "Ripples", Cell(0, -0.065f, 0));
    for (int i = 0; i < 22; ++i) {
        const float x = -7.0f + static_cast<float>(i) * 1.13f;
        const float z = 0.3f * std::sin(static_cast<float>(i) * 2.4f);
        const float length = 0.35f + 0.25f * std::fabs(std::sin(static_cast<float>(i) * 1.7f));
        Part(ripples, "Ripple", PrimitiveKind::Box, {length, 0.01f, 0.05f}, {x, 0, z}, p.ripple);
    }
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
    river.standardParent = &Bank(root, "StandardBank", p.waterEdge, nullptr);
    river.pavementParent = &Bank(root, "PavementBank", p.kerbGrey, nullptr);
    river.streetParent = &Bank(root, "StreetBank", p.asphalt, &p.roadWhite);
    river.streetTrinkletParent = &Bank(root, "StreetPawletsBank", p.asphalt, &p.pawletPurple);
    river.trainSegment = &Bank(root, "TrainBank", p.gravel, nullptr);
    river.grassParent = &Bank(root, "GrassBank", p.grassBank, nullptr);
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

GameObject& BuildTrafficLight(GameObject* parent, const Vec3& local, const Palette& p) {
    GameObject& root = parent ? Child(*parent, "TrafficLight", local) : GameObject::Create("TrafficLight");
    auto& light = root.AddComponent<TrafficLight>();
    Part(root, "Pole", PrimitiveKind::Cylinder, {0.08f, 1.2f, 0.08f}, {0, 0.6f, 0}, p.signalWhite);
    Part(root, "CrossA", PrimitiveKind::Box, {0.5f, 0.08f, 0.03f}, {0, 1.45f, 0}, p.signalWhite, {0, 0, 30});
    Part(root, "CrossB", PrimitiveKind::Box, {0.5f, 0.08f, 0.03f}, {0, 1.45f, 0}, p.signalWhite, {0, 0, -30});
    Part(root, "Head", PrimitiveKind::Box, {0.52f, 0.22f, 0.1f}, {0, 1.15f, 0}, p.signalBlack);
    GameObject& one = Part(root, "LampOne", PrimitiveKind::Sphere, {0.15f, 0.15f, 0.15f}, {-0.14f, 1.15f, -0.06f},
                           p.lampOff);
    GameObject& two = Part(root, "LampTwo", PrimitiveKind::Sphere, {0.15f, 0.15f, 0.15f}, {0.14f, 1.15f, -0.06f},
                           p.lampOff);
    GameObject& glowOne = Part(root, "GlowOne", PrimitiveKind::Sphere, {0.32f, 0.32f, 0.32f}, {-0.14f, 1.15f, -0.08f},
                               p.lampGlow);
    GameObject& glowTwo = Part(root, "GlowTwo", PrimitiveKind::Sphere, {0.32f, 0.32f, 0.32f}, {0.14f, 1.15f, -0.08f},
                               p.lampGlow);
    glowOne.SetActive(false);
    glowTwo.SetActive(false);
    light.lightOne = one.GetComponent<engine::MeshRenderer>();
    light.lightTwo = two.GetComponent<engine::MeshRenderer>();
    light.lightOneGlow = &glowOne;
    light.lightTwoGlow = &glowTwo;
    light.onMat = p.lampOn;
    light.offMat = p.lampOff;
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
// heading +x are turned about by the lane.
GameObject& BuildTrainCar(const Palette& p, const std::shared_ptr<const engine::AnimatorController>& wheelsController) {
    GameObject& root = GameObject::Create("TrainCar");
    root.SetTag(ContactTags::ShoppingCart);
    auto& car = root.AddComponent<ShoppingCart>();
    car.minX = -12;
    car.maxX = 21;
    Kinematic(root);
    Volume(root, {0, 0.6f, 0}, {2.2f, 1.2f, 0.8f});

    Part(root, "Shadow", PrimitiveKind::Box, {2.3f, 0.01f, 0.96f}, {0.04f, 0.12f, 0.04f}, p.ballastShadow);
    Part(root, "Body", PrimitiveKind::Box, {2.2f, 0.85f, 0.8f}, {0, 0.62f, 0}, p.trainRed);
    Part(root, "Stripe", PrimitiveKind::Box, {2.22f, 0.12f, 0.82f}, {0, 0.42f, 0}, p.trainYellow);
    Part(root, "Roof", PrimitiveKind::Box, {2.3f, 0.1f, 0.86f}, {0, 1.1f, 0}, p.trainYellow);
    for (float x : {-0.7f, 0.0f, 0.7f})
        Part(root, "Window", PrimitiveKind::Box, {0.42f, 0.28f, 0.82f}, {x, 0.78f, 0}, p.window);
    Part(root, "Lamp", PrimitiveKind::Sphere, {0.05f, 0.16f, 0.16f}, {-1.12f, 0.5f, 0}, p.trainYellow);
    GameObject& wheels = Child(root, "Wheels", {0, 0, 0});
    for (float x : {-0.7f, 0.7f})
        for (float z : {-0.38f, 0.38f})
            Part(wheels, "Wheel", PrimitiveKind::Cylinder, {0.3f, 0.06f, 0.3f}, {x, 0.15f, z}, p.rubber, {90, 0, 0});
    wheels.AddComponent<engine::Animator>(wheelsController);

    GameObject& riders = Child(root, "Riders", {0, 0.45f, 0});
    const MaterialPtr* colours[] = {&p.riderYellow, &p.riderGreen, &p.riderPurple};
    for (int i = 0; i < 3; ++i) {
        GameObject& rider = Rider(riders, "Trinklet" + std::to_string(i + 1), {0, 0, 0}, p, *colours[i], i == 2);
        rider.SetActive(false);
        car.trinklets.push_back(&rider);
    }
    return root;
}

GameObject& BuildTrain(const Palette& p, const TemplatePtr& car) {
    GameObject& root = GameObject::Create("TrainSegment");
    auto& train = root.AddComponent<TrainSegment>();
    auto& source = root.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    train.warningSource = &source;
    train.trainSound = engine::Resources::Find<engine::AudioClip>(MoverTemplates::TrainWarningClip);
    if (!train.trainSound) train.trainSound = engine::AudioClip::Create("TrainWarning", 2.0);

    Part(root, "Ballast", PrimitiveKind::Box, {kSurfaceWidth, 0.1f, 1.0f}, Cell(kSurfaceCentreX, -0.05f, 0), p.ballast);
    GameObject& sleepers = Child(root, "Sleepers", Cell(0, 0.02f, 0));
    for (int x = -4; x <= 13; ++x)
        Part(sleepers, "Sleeper", PrimitiveKind::Box, {0.24f, 0.05f, 0.86f}, {static_cast<float>(x), 0, 0}, p.sleeper);
    for (float z : {-0.26f, 0.26f})
        Part(root, z < 0 ? "RailNear" : "RailFar", PrimitiveKind::Box, {kSurfaceWidth, 0.08f, 0.07f},
             Cell(kSurfaceCentreX, 0.07f, z), p.rail);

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
    const auto bar = [&](GameObject& glow, const char* name, float z) {
        const Vec3 at = Cell(kSurfaceCentreX, 0.03f, z) - glow.transform().position() + root.transform().position();
        Part(glow, name, PrimitiveKind::Box, {kSurfaceWidth, 0.02f, 0.13f}, at, p.warningBar);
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
    auto p = std::make_shared<const Palette>();
    std::shared_ptr<const engine::AnimatorController> cartController = CartController();
    std::shared_ptr<const engine::AnimatorController> wheelsController = TrainWheelsController();

    const auto cart = [p, cartController](const char* name, MaterialPtr Palette::*colour, MaterialPtr Palette::*rider,
                                          bool pet) {
        return Make(name, [p, cartController, name, colour, rider, pet]() -> GameObject& {
            return BuildCart(name, *p, (*p).*colour, (*p).*rider, pet, cartController);
        });
    };
    TemplatePtr cartRed = cart("ShoppingCart", &Palette::cartRed, &Palette::riderYellow, false);
    TemplatePtr cartBlue = cart("ShoppingCartBlue", &Palette::cartBlue, &Palette::riderOrange, false);
    TemplatePtr pawletCart = cart("PawletCart", &Palette::cartPink, &Palette::riderPurple, true);
    TemplatePtr pawletCartMint = cart("PawletCartMint", &Palette::cartMint, &Palette::riderGreen, true);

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
