#include "game/templates/lanes/LaneParts.h"

#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "game/lanes/static/PickupSparkle.h"
#include "game/lanes/static/PlayParticle.h"

#include <string_view>

using engine::GameObject;
using engine::PrimitiveKind;
using engine::Vec3;

namespace LaneParts {

engine::MaterialPtr Colour(const std::string& name, float r, float g, float b, const std::string& texture) {
    auto material = std::make_shared<engine::Material>(name, nullptr, engine::Vec4(r, g, b, 1));
    material->texture = texture;
    return material;
}

Palette::Palette() {
    // The kerb looks differ by the edge the renderer draws kerb stones on (texture)
    // and a shade, so they stay apart even without textures.
    pavement = Colour("Pavement", 0.74f, 0.74f, 0.77f, "PavementPlain");
    kerbTop = Colour("PavementKerbTop", 0.70f, 0.71f, 0.75f, "PavementKerbTop");
    kerbBottom = Colour("PavementKerbBottom", 0.68f, 0.69f, 0.73f, "PavementKerbBottom");
    kerbBoth = Colour("PavementKerbBoth", 0.64f, 0.65f, 0.70f, "PavementKerbBoth");
    // The kerb stones themselves: a raised row along the edge that meets a road,
    // river or field, light and dark in turn so the row reads at a glance.
    kerbStone = Colour("KerbStone", 0.93f, 0.93f, 0.90f);
    kerbStoneDark = Colour("KerbStoneDark", 0.55f, 0.56f, 0.60f);
    startLine = Colour("StartLine", 1.0f, 1.0f, 1.0f);
    verge = Colour("Verge", 0.50f, 0.74f, 0.36f);

    grass = Colour("Grass", 0.42f, 0.80f, 0.30f);
    grassPawlets = Colour("GrassPawlets", 0.50f, 0.86f, 0.52f);
    grassLip = Colour("GrassLip", 0.30f, 0.64f, 0.22f);
    soil = Colour("Soil", 0.56f, 0.38f, 0.22f);
    pawPrint = Colour("PawPrint", 0.98f, 0.72f, 0.82f);

    hedge = Colour("Hedge", 0.13f, 0.46f, 0.19f);
    hedgeDark = Colour("HedgeTop", 0.10f, 0.38f, 0.15f);
    grassEdge = Colour("GrassEdge", 0.20f, 0.55f, 0.20f);
    grassEdgePawlets = Colour("GrassEdgePawlets", 0.24f, 0.62f, 0.40f);

    trunk = Colour("Trunk", 0.50f, 0.33f, 0.18f);
    leaves = Colour("Leaves", 0.22f, 0.68f, 0.26f);
    leavesDark = Colour("LeavesDark", 0.12f, 0.50f, 0.22f);
    leavesLight = Colour("LeavesLight", 0.46f, 0.80f, 0.28f);
    pot = Colour("Pot", 0.85f, 0.42f, 0.25f);
    potBlue = Colour("PotBlue", 0.30f, 0.50f, 0.90f);

    fenceWhite = Colour("FenceWhite", 0.96f, 0.94f, 0.88f);
    fenceWood = Colour("FenceWood", 0.66f, 0.45f, 0.26f);
    cone = Colour("Cone", 1.0f, 0.50f, 0.05f);
    coneStripe = Colour("ConeStripe", 1.0f, 1.0f, 1.0f);
    metal = Colour("Metal", 0.26f, 0.28f, 0.32f);
    lamp = Colour("Lamp", 1.0f, 0.95f, 0.60f);

    letterbox = Colour("Letterbox", 0.88f, 0.10f, 0.12f);
    slot = Colour("Slot", 0.08f, 0.08f, 0.08f);
    binGreen = Colour("BinGreen", 0.16f, 0.52f, 0.32f);
    binGrey = Colour("BinGrey", 0.45f, 0.52f, 0.62f);
    binLid = Colour("BinLid", 0.12f, 0.36f, 0.24f);
    wheel = Colour("Wheel", 0.10f, 0.10f, 0.12f);

    button = Colour("Button", 0.96f, 0.34f, 0.58f);
    buttonHole = Colour("ButtonHole", 0.62f, 0.16f, 0.36f);
    gazeboRoof = Colour("GazeboRoof", 0.86f, 0.22f, 0.26f);
    bush = Colour("Bush", 0.26f, 0.62f, 0.22f);
    flower = Colour("Flower", 1.0f, 0.85f, 0.20f);
    benchWood = Colour("BenchWood", 0.72f, 0.48f, 0.26f);

    gateWood = Colour("GateWood", 0.80f, 0.60f, 0.36f);
    houseWall = Colour("HouseWall", 0.98f, 0.90f, 0.72f);
    houseRoof = Colour("HouseRoof", 0.72f, 0.28f, 0.22f);
    rock = Colour("Rock", 0.60f, 0.60f, 0.58f);

    presentRed = Colour("PresentRed", 0.95f, 0.16f, 0.28f);
    presentBlue = Colour("PresentBlue", 0.18f, 0.52f, 1.0f);
    presentPurple = Colour("PresentPurple", 0.70f, 0.30f, 0.92f);
    ribbonGold = Colour("RibbonGold", 1.0f, 0.84f, 0.16f);
    ribbonWhite = Colour("RibbonWhite", 1.0f, 1.0f, 1.0f);
    ribbonYellow = Colour("RibbonYellow", 1.0f, 0.95f, 0.40f);

    coin = Colour("Coin", 1.0f, 0.80f, 0.08f);
    coinInner = Colour("CoinInner", 1.0f, 0.90f, 0.40f);
    sparkle = Colour("Sparkle", 1.0f, 0.92f, 0.30f);
    sparkleWhite = Colour("SparkleWhite", 1.0f, 1.0f, 0.92f);
    halo = std::make_shared<engine::Material>("Halo", engine::Shader::Find("Unlit/Transparent"),
                                              engine::Vec4(1.0f, 0.97f, 0.75f, 0.55f));

    gateArch = Colour("GateArch", 0.98f, 0.36f, 0.64f);
    gateArchTop = Colour("GateArchTop", 1.0f, 0.84f, 0.16f);
    checkDark = Colour("CheckDark", 0.12f, 0.12f, 0.16f);
    checkLight = Colour("CheckLight", 1.0f, 1.0f, 1.0f);
    podium = Colour("Podium", 0.52f, 0.72f, 1.0f);
    bubble = Colour("Bubble", 1.0f, 1.0f, 1.0f);
    alert = Colour("Alert", 0.95f, 0.16f, 0.20f);
    bunting1 = Colour("Bunting1", 0.30f, 0.75f, 1.0f);
    bunting2 = Colour("Bunting2", 1.0f, 0.60f, 0.10f);
}

GameObject& Root(const std::string& name, const char* tag) {
    GameObject& root = GameObject::Create(name);
    if (tag) root.SetTag(tag);
    return root;
}

GameObject& Child(GameObject& parent, const std::string& name, const Vec3& position, const Vec3& eulerDegrees) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(position);
    child.transform().SetLocalEulerAngles(eulerDegrees);
    return child;
}

GameObject& Shape(GameObject& parent, const std::string& name, PrimitiveKind kind, const Vec3& size,
                  const Vec3& position, const engine::MaterialPtr& material, const Vec3& eulerDegrees) {
    GameObject& shape = Child(parent, name, position, eulerDegrees);
    shape.AddComponent<engine::MeshFilter>(engine::Mesh{kind, size, {0, 0, 0}});
    shape.AddComponent<engine::MeshRenderer>(std::vector<engine::MaterialPtr>{material});
    return shape;
}

engine::BoxCollider& Volume(GameObject& object, const char* tag, const Vec3& size, const Vec3& center) {
    if (tag) object.SetTag(tag);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = center;
    return box;
}

void Register(const char* path, engine::Template::Builder builder) {
    const std::string_view full(path);
    const std::size_t slash = full.rfind('/');
    const std::string name(slash == std::string_view::npos ? full : full.substr(slash + 1));
    engine::Resources::RegisterTemplate(path, std::make_shared<engine::Template>(name, std::move(builder)));
}

engine::TemplatePtr Find(const char* path) { return engine::Resources::FindTemplate(path); }

GameObject& EdgeHedge(GameObject& parent, const std::string& name, HedgeRun run, const Vec3& position,
                      const engine::MaterialPtr& body, const engine::MaterialPtr& top, bool block) {
    // The hedge reaches the cell's near (-z) or far (+z) edge where it runs on
    // into the lane beside it, and stops short with a rounded end where it doesn't.
    float nearZ = -0.42f, farZ = 0.42f;
    if (run == HedgeRun::Bottom || run == HedgeRun::Middle) farZ = 0.5f;
    if (run == HedgeRun::Top || run == HedgeRun::Middle) nearZ = -0.5f;
    const float depth = farZ - nearZ;
    const float midZ = (farZ + nearZ) / 2;

    GameObject& piece = Child(parent, name, position);
    Shape(piece, "Body", PrimitiveKind::Box, {0.9f, 0.8f, depth}, {0, 0.4f, midZ}, body);
    Shape(piece, "Top", PrimitiveKind::Box, {0.8f, 0.12f, depth - 0.06f}, {0, 0.86f, midZ}, top);
    if (farZ < 0.5f) Shape(piece, "EndFar", PrimitiveKind::Sphere, {0.86f, 0.8f, 0.16f}, {0, 0.4f, farZ}, body);
    if (nearZ > -0.5f) Shape(piece, "EndNear", PrimitiveKind::Sphere, {0.86f, 0.8f, 0.16f}, {0, 0.4f, nearZ}, body);
    if (block) Volume(piece, "Block", BlockSize, BlockCenter);
    return piece;
}

GameObject& Pickup(const std::string& name, const char* tag, const Palette& palette) {
    GameObject& root = Root(name);
    Volume(root, tag, PickupSize, PickupCenter);
    GameObject& sparkle = Child(root, "Sparkle", {0, 0.45f, 0});
    sparkle.AddComponent<PickupSparkle>();
    const Vec3 spots[] = {{0.18f, 0.1f, 0}, {-0.18f, 0.1f, 0}, {0, 0.25f, 0.1f},
                          {0.1f, -0.05f, -0.15f}, {-0.12f, 0.2f, -0.1f}, {0.05f, 0.3f, -0.05f}};
    int index = 0;
    for (const Vec3& spot : spots) {
        Shape(sparkle, "Spark" + std::to_string(index), PrimitiveKind::Box, {0.1f, 0.1f, 0.1f}, spot,
              index % 2 == 0 ? palette.sparkle : palette.sparkleWhite, {45, 45, 0});
        ++index;
    }
    sparkle.SetActive(false);
    root.AddComponent<PlayParticle>().particle = &sparkle;
    return root;
}

} // namespace LaneParts
