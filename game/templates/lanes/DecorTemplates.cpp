// The decorations the tile tokens place, the edge hedges, the TV layout's outer
// scenery, and the pick-ups. Each stands at the middle of its cell on the
// ground (y = 0). Obstacles the player cannot hop into carry a "Block" volume:
// trees, fences, corners, cones, street lights, the letterbox, bins, the
// gazebo, bushes, benches and the edge hedges. The floor button and the open
// garden gate are walked over, and the outer scenery stands beyond the hedges
// where the player never goes, so those carry none.
#include "engine/core/Transform.h"
#include "game/lanes/ContactTags.h"
#include "game/templates/lanes/LaneLooks.h"
#include "game/templates/lanes/LaneParts.h"
#include "game/templates/lanes/LaneTemplates.h"

using engine::GameObject;
using engine::Vec3;
using K = engine::PrimitiveKind;

namespace LaneParts {
namespace {

GameObject& Obstacle(const std::string& name) {
    GameObject& root = Root(name);
    Volume(root, ContactTags::Block, BlockSize, BlockCenter);
    return root;
}

void Trunk(GameObject& root, const Palette& p, float height) {
    Shape(root, "Trunk", K::Cylinder, {0.2f, height, 0.2f}, {0, height / 2, 0}, p.trunk);
}

// The goal of a level, so it has to stand out from everything else: a bright
// box with a lid, a ribbon round it and a big bow, slowly turning and bobbing
// over a pale halo on the ground.
GameObject& Present(const std::string& name, const Palette& p, const engine::MaterialPtr& box,
                    const engine::MaterialPtr& ribbon) {
    GameObject& root = Pickup(name, ContactTags::Present, p);
    Shape(root, "Halo", K::Cylinder, {0.82f, 0.01f, 0.82f}, {0, 0.006f, 0}, p.halo);
    GameObject& gift = Child(root, "Gift", {0, 0.04f, 0});
    auto& spin = gift.AddComponent<IdleSpin>();
    spin.degreesPerSecond = 40;
    spin.bobHeight = 0.04f;
    Shape(gift, "Box", K::Box, {0.5f, 0.42f, 0.5f}, {0, 0.21f, 0}, box);
    Shape(gift, "Lid", K::Box, {0.56f, 0.1f, 0.56f}, {0, 0.44f, 0}, box);
    Shape(gift, "RibbonX", K::Box, {0.58f, 0.5f, 0.1f}, {0, 0.245f, 0}, ribbon);
    Shape(gift, "RibbonZ", K::Box, {0.1f, 0.5f, 0.58f}, {0, 0.245f, 0}, ribbon);
    // Two loops standing up off the knot, like a real bow.
    Shape(gift, "BowLeft", K::Sphere, {0.24f, 0.16f, 0.12f}, {-0.11f, 0.56f, 0}, ribbon, {0, 0, 35});
    Shape(gift, "BowRight", K::Sphere, {0.24f, 0.16f, 0.12f}, {0.11f, 0.56f, 0}, ribbon, {0, 0, -35});
    Shape(gift, "Knot", K::Sphere, {0.1f, 0.1f, 0.1f}, {0, 0.52f, 0}, ribbon);
    return root;
}

void RegisterTrees(const PalettePtr& palette) {
    Register(LaneTemplatePaths::TreeStandard1, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("TreeStandard1");
        Trunk(root, p, 0.6f);
        Shape(root, "Leaves", K::Sphere, {0.85f, 0.85f, 0.85f}, {0, 0.95f, 0}, p.leaves);
        return root;
    });
    Register(LaneTemplatePaths::TreeStandard2, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("TreeStandard2");
        Trunk(root, p, 0.4f);
        Shape(root, "Leaves", K::Cone, {0.8f, 1.2f, 0.8f}, {0, 1.0f, 0}, p.leavesDark);
        return root;
    });
    Register(LaneTemplatePaths::TreePotted1, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("TreePotted1");
        Shape(root, "Pot", K::Cylinder, {0.5f, 0.36f, 0.5f}, {0, 0.18f, 0}, p.pot);
        Shape(root, "Stem", K::Cylinder, {0.08f, 0.4f, 0.08f}, {0, 0.55f, 0}, p.trunk);
        Shape(root, "Leaves", K::Sphere, {0.56f, 0.56f, 0.56f}, {0, 0.9f, 0}, p.leavesLight);
        return root;
    });
    Register(LaneTemplatePaths::TreePotted2, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("TreePotted2");
        Shape(root, "Pot", K::Box, {0.5f, 0.4f, 0.5f}, {0, 0.2f, 0}, p.potBlue);
        Shape(root, "Leaves", K::Cone, {0.5f, 0.8f, 0.5f}, {0, 0.8f, 0}, p.leaves);
        return root;
    });
    Register(LaneTemplatePaths::TreeHedge1, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("TreeHedge1");
        Trunk(root, p, 0.4f);
        Shape(root, "Leaves", K::Box, {0.7f, 0.7f, 0.7f}, {0, 0.75f, 0}, p.hedge);
        return root;
    });
    Register(LaneTemplatePaths::TreeHedge2, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("TreeHedge2");
        Shape(root, "Lower", K::Sphere, {0.72f, 0.66f, 0.72f}, {0, 0.36f, 0}, p.hedge);
        Shape(root, "Upper", K::Sphere, {0.5f, 0.5f, 0.5f}, {0, 0.9f, 0}, p.hedgeDark);
        return root;
    });
}

void RegisterFences(const PalettePtr& palette) {
    Register(LaneTemplatePaths::FenceOne, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("FenceOne");
        for (float x : {-0.4f, 0.4f}) Shape(root, "Post", K::Box, {0.1f, 0.7f, 0.1f}, {x, 0.35f, 0}, p.fenceWhite);
        Shape(root, "RailLow", K::Box, {0.96f, 0.08f, 0.06f}, {0, 0.28f, 0}, p.fenceWhite);
        Shape(root, "RailHigh", K::Box, {0.96f, 0.08f, 0.06f}, {0, 0.55f, 0}, p.fenceWhite);
        return root;
    });
    Register(LaneTemplatePaths::FenceOneRotated, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("FenceOneRotated");
        for (float z : {-0.4f, 0.4f}) Shape(root, "Post", K::Box, {0.1f, 0.7f, 0.1f}, {0, 0.35f, z}, p.fenceWhite);
        Shape(root, "RailLow", K::Box, {0.06f, 0.08f, 0.96f}, {0, 0.28f, 0}, p.fenceWhite);
        Shape(root, "RailHigh", K::Box, {0.06f, 0.08f, 0.96f}, {0, 0.55f, 0}, p.fenceWhite);
        return root;
    });
    // Unturned, the corner runs from the middle of the cell toward +x and toward +z.
    Register(LaneTemplatePaths::FenceOneCorner, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("FenceOneCorner");
        Shape(root, "Post", K::Box, {0.12f, 0.74f, 0.12f}, {0, 0.37f, 0}, p.fenceWhite);
        for (float y : {0.28f, 0.55f}) {
            Shape(root, "RailX", K::Box, {0.5f, 0.08f, 0.06f}, {0.25f, y, 0}, p.fenceWhite);
            Shape(root, "RailZ", K::Box, {0.06f, 0.08f, 0.5f}, {0, y, 0.25f}, p.fenceWhite);
        }
        return root;
    });
    Register(LaneTemplatePaths::FenceTwo, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("FenceTwo");
        for (float x : {-0.42f, 0.0f, 0.42f})
            Shape(root, "Post", K::Box, {0.12f, 0.9f, 0.12f}, {x, 0.45f, 0}, p.fenceWood);
        for (float y : {0.25f, 0.5f, 0.75f})
            Shape(root, "Rail", K::Box, {0.98f, 0.1f, 0.06f}, {0, y, 0.04f}, p.fenceWood);
        return root;
    });
}

void RegisterStreetFurniture(const PalettePtr& palette) {
    Register(LaneTemplatePaths::Cone, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("Cone");
        Shape(root, "Base", K::Box, {0.5f, 0.05f, 0.5f}, {0, 0.025f, 0}, p.cone);
        Shape(root, "Cone", K::Cone, {0.4f, 0.6f, 0.4f}, {0, 0.35f, 0}, p.cone);
        Shape(root, "Stripe", K::Cylinder, {0.27f, 0.08f, 0.27f}, {0, 0.34f, 0}, p.coneStripe);
        return root;
    });
    Register(LaneTemplatePaths::Light, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("Light");
        Shape(root, "Base", K::Cylinder, {0.26f, 0.12f, 0.26f}, {0, 0.06f, 0}, p.metal);
        Shape(root, "Pole", K::Cylinder, {0.1f, 1.6f, 0.1f}, {0, 0.8f, 0}, p.metal);
        Shape(root, "Lamp", K::Sphere, {0.3f, 0.3f, 0.3f}, {0, 1.7f, 0}, p.lamp);
        return root;
    });
    Register(LaneTemplatePaths::LightTwo, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("LightTwo");
        Shape(root, "Base", K::Cylinder, {0.26f, 0.12f, 0.26f}, {0, 0.06f, 0}, p.metal);
        Shape(root, "Pole", K::Cylinder, {0.1f, 1.7f, 0.1f}, {0, 0.85f, 0}, p.metal);
        Shape(root, "Arm", K::Box, {0.6f, 0.06f, 0.06f}, {0, 1.66f, 0}, p.metal);
        for (float x : {-0.3f, 0.3f}) Shape(root, "Lamp", K::Box, {0.18f, 0.14f, 0.18f}, {x, 1.56f, 0}, p.lamp);
        return root;
    });
    Register(LaneTemplatePaths::Letterbox, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("Letterbox");
        Shape(root, "Body", K::Cylinder, {0.46f, 0.86f, 0.46f}, {0, 0.43f, 0}, p.letterbox);
        Shape(root, "Dome", K::Sphere, {0.48f, 0.26f, 0.48f}, {0, 0.86f, 0}, p.letterbox);
        Shape(root, "Slot", K::Box, {0.24f, 0.04f, 0.04f}, {0, 0.66f, -0.23f}, p.slot);
        return root;
    });
    Register(LaneTemplatePaths::Bin1, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("Bin1");
        Shape(root, "Body", K::Box, {0.5f, 0.74f, 0.56f}, {0, 0.4f, 0}, p.binGreen);
        Shape(root, "Lid", K::Box, {0.54f, 0.06f, 0.6f}, {0, 0.8f, 0}, p.binLid);
        for (float x : {-0.2f, 0.2f})
            Shape(root, "Wheel", K::Cylinder, {0.1f, 0.06f, 0.1f}, {x, 0.05f, 0.26f}, p.wheel, {0, 0, 90});
        return root;
    });
    Register(LaneTemplatePaths::Bin2, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("Bin2");
        Shape(root, "Body", K::Cylinder, {0.44f, 0.66f, 0.44f}, {0, 0.33f, 0}, p.binGrey);
        Shape(root, "Lid", K::Sphere, {0.46f, 0.14f, 0.46f}, {0, 0.66f, 0}, p.metal);
        return root;
    });
    Register(LaneTemplatePaths::Bench, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("Bench");
        Shape(root, "Seat", K::Box, {0.9f, 0.08f, 0.36f}, {0, 0.36f, 0}, p.benchWood);
        Shape(root, "Back", K::Box, {0.9f, 0.28f, 0.06f}, {0, 0.6f, 0.17f}, p.benchWood);
        for (float x : {-0.38f, 0.38f}) Shape(root, "Leg", K::Box, {0.06f, 0.36f, 0.32f}, {x, 0.18f, 0}, p.metal);
        return root;
    });
    Register(LaneTemplatePaths::Gazebo, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("Gazebo");
        Shape(root, "Floor", K::Box, {0.96f, 0.06f, 0.96f}, {0, 0.03f, 0}, p.fenceWhite);
        for (float x : {-0.42f, 0.42f})
            for (float z : {-0.42f, 0.42f})
                Shape(root, "Post", K::Cylinder, {0.08f, 1.2f, 0.08f}, {x, 0.6f, z}, p.fenceWhite);
        Shape(root, "Roof", K::Cone, {1.16f, 0.5f, 1.16f}, {0, 1.45f, 0}, p.gazeboRoof);
        return root;
    });
}

void RegisterPlants(const PalettePtr& palette) {
    Register(LaneTemplatePaths::BushSingle, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("BushSingle");
        Shape(root, "Bush", K::Sphere, {0.72f, 0.62f, 0.72f}, {0, 0.31f, 0}, p.bush);
        return root;
    });
    Register(LaneTemplatePaths::BushDouble1, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("BushDouble1");
        Shape(root, "BushLeft", K::Sphere, {0.56f, 0.56f, 0.6f}, {-0.2f, 0.28f, 0}, p.bush);
        Shape(root, "BushRight", K::Sphere, {0.6f, 0.66f, 0.62f}, {0.18f, 0.33f, 0}, p.leaves);
        return root;
    });
    Register(LaneTemplatePaths::BushDouble2, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Obstacle("BushDouble2");
        Shape(root, "BushBack", K::Sphere, {0.66f, 0.66f, 0.5f}, {0, 0.33f, 0.14f}, p.bush);
        Shape(root, "BushFront", K::Sphere, {0.56f, 0.5f, 0.44f}, {0, 0.25f, -0.16f}, p.leavesLight);
        for (float x : {-0.16f, 0.14f})
            Shape(root, "Flower", K::Sphere, {0.1f, 0.1f, 0.1f}, {x, 0.46f, -0.24f}, p.flower);
        return root;
    });
}

// Walked over: no volume.
void RegisterWalkable(const PalettePtr& palette) {
    Register(LaneTemplatePaths::Button, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Root("Button");
        Shape(root, "Disc", K::Cylinder, {0.8f, 0.1f, 0.8f}, {0, 0.05f, 0}, p.button);
        for (float x : {-0.12f, 0.12f})
            for (float z : {-0.12f, 0.12f})
                Shape(root, "Hole", K::Cylinder, {0.1f, 0.02f, 0.1f}, {x, 0.105f, z}, p.buttonHole);
        return root;
    });
    // Standing open, swung back along the cell's side.
    Register(LaneTemplatePaths::Gate, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Root("Gate");
        for (float x : {-0.46f, 0.46f}) Shape(root, "Post", K::Box, {0.1f, 0.8f, 0.1f}, {x, 0.4f, 0}, p.gateWood);
        Shape(root, "Leaf", K::Box, {0.05f, 0.5f, 0.8f}, {0.44f, 0.35f, 0.42f}, p.gateWood);
        return root;
    });
}

void RegisterEdges(const PalettePtr& palette) {
    const struct {
        const char* path;
        const char* name;
        HedgeRun run;
    } hedges[] = {{LaneTemplatePaths::HedgeBottom, "HedgeBottom", HedgeRun::Bottom},
                  {LaneTemplatePaths::HedgeTop, "HedgeTop", HedgeRun::Top},
                  {LaneTemplatePaths::HedgeMiddle, "HedgeMiddle", HedgeRun::Middle},
                  {LaneTemplatePaths::HedgeSingle, "HedgeSingle", HedgeRun::Single}};
    for (const auto& hedge : hedges) {
        const std::string name = hedge.name;
        const HedgeRun run = hedge.run;
        Register(hedge.path, [palette, name, run]() -> GameObject& {
            GameObject& root = Root(name);
            EdgeHedge(root, "Hedge", run, {0, 0, 0}, palette->hedge, palette->hedgeDark, false);
            Volume(root, ContactTags::Block, BlockSize, BlockCenter);
            return root;
        });
    }

    Register(LaneTemplatePaths::EdgeFiller1, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Root("EdgeFiller1");
        Shape(root, "Trunk", K::Cylinder, {0.3f, 1.0f, 0.3f}, {0, 0.5f, 0}, p.trunk);
        Shape(root, "Leaves", K::Sphere, {1.5f, 1.4f, 1.5f}, {0, 1.6f, 0}, p.leavesDark);
        return root;
    });
    Register(LaneTemplatePaths::EdgeFiller2, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Root("EdgeFiller2");
        Shape(root, "Bush", K::Sphere, {1.1f, 0.8f, 0.9f}, {-0.3f, 0.4f, 0}, p.bush);
        Shape(root, "Bush", K::Sphere, {0.8f, 0.7f, 0.8f}, {0.4f, 0.35f, 0.1f}, p.leaves);
        Shape(root, "Rock", K::Sphere, {0.5f, 0.35f, 0.45f}, {0.1f, 0.15f, -0.35f}, p.rock);
        return root;
    });
    Register(LaneTemplatePaths::EdgeFiller3, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Root("EdgeFiller3");
        Shape(root, "Walls", K::Box, {1.2f, 1.0f, 0.9f}, {0, 0.5f, 0}, p.houseWall);
        Shape(root, "Roof", K::Cone, {1.5f, 0.7f, 1.2f}, {0, 1.35f, 0}, p.houseRoof);
        Shape(root, "Door", K::Box, {0.3f, 0.5f, 0.04f}, {0, 0.25f, -0.46f}, p.trunk);
        return root;
    });
}

void RegisterPickups(const PalettePtr& palette) {
    Register(LaneTemplatePaths::Present1, [palette]() -> GameObject& {
        return Present("Present1", *palette, palette->presentRed, palette->ribbonGold);
    });
    Register(LaneTemplatePaths::Present2, [palette]() -> GameObject& {
        return Present("Present2", *palette, palette->presentBlue, palette->ribbonWhite);
    });
    Register(LaneTemplatePaths::Present3, [palette]() -> GameObject& {
        return Present("Present3", *palette, palette->presentPurple, palette->ribbonYellow);
    });
    // A disc standing on its edge, slowly spinning so its gold catches the light.
    Register(LaneTemplatePaths::Coin, [palette]() -> GameObject& {
        const Palette& p = *palette;
        GameObject& root = Pickup("Coin", ContactTags::Coin, p);
        GameObject& spinner = Child(root, "Spinner", {0, 0.42f, 0});
        spinner.AddComponent<IdleSpin>().degreesPerSecond = 120;
        Shape(spinner, "Disc", K::Cylinder, {0.44f, 0.08f, 0.44f}, {0, 0, 0}, p.coin, {90, 0, 0});
        Shape(spinner, "Face", K::Cylinder, {0.3f, 0.1f, 0.3f}, {0, 0, 0}, p.coinInner, {90, 0, 0});
        return root;
    });
}

} // namespace

void RegisterDecorTemplates(const PalettePtr& palette) {
    RegisterTrees(palette);
    RegisterFences(palette);
    RegisterStreetFurniture(palette);
    RegisterPlants(palette);
    RegisterWalkable(palette);
    RegisterEdges(palette);
    RegisterPickups(palette);
}

} // namespace LaneParts
