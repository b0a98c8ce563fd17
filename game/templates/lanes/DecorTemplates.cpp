// The decorations the tile tokens place, the edge hedges, the TV layout's outer
// scenery, and the pick-ups. Each stands at the middle of its cell on the
// ground (y = 0) and draws the props file of its name (content/props/). Obstacles
// the player cannot hop into carry a "Block" volume: trees, fences, corners,
// cones, street lights, the letterbox, bins, the gazebo, bushes, benches and the
// edge hedges. The floor button and the open garden gate are walked over, and
// the outer scenery stands beyond the hedges where the player never goes, so
// those carry none.
#include "engine/core/Transform.h"
#include "game/lanes/ContactTags.h"
#include "game/templates/lanes/LaneLooks.h"
#include "game/templates/lanes/LaneParts.h"
#include "game/templates/lanes/LaneTemplates.h"

#include <initializer_list>
#include <utility>

using engine::GameObject;

namespace LaneParts {
namespace {

GameObject& Obstacle(const std::string& name) {
    GameObject& root = Root(name);
    Volume(root, ContactTags::Block, BlockSize, BlockCenter);
    return root;
}

// A template of the props file named after the path's last part, with a "Block"
// volume when it is an obstacle.
void RegisterProps(const PalettePtr& palette, std::initializer_list<const char*> paths, bool block) {
    for (const char* path : paths) {
        const std::string full(path);
        const std::string name = full.substr(full.rfind('/') + 1);
        Register(path, [palette, name, block]() -> GameObject& {
            GameObject& root = block ? Obstacle(name) : Root(name);
            palette->Attach(root, name);
            return root;
        });
    }
}

void RegisterTrees(const PalettePtr& palette) {
    RegisterProps(palette,
                  {LaneTemplatePaths::TreeStandard1, LaneTemplatePaths::TreeStandard2, LaneTemplatePaths::TreePotted1,
                   LaneTemplatePaths::TreePotted2, LaneTemplatePaths::TreeHedge1, LaneTemplatePaths::TreeHedge2},
                  true);
}

// Unturned, the corner runs from the middle of the cell toward +x and toward +z.
void RegisterFences(const PalettePtr& palette) {
    RegisterProps(palette,
                  {LaneTemplatePaths::FenceOne, LaneTemplatePaths::FenceOneRotated, LaneTemplatePaths::FenceOneCorner,
                   LaneTemplatePaths::FenceTwo},
                  true);
}

void RegisterStreetFurniture(const PalettePtr& palette) {
    RegisterProps(palette,
                  {LaneTemplatePaths::Cone, LaneTemplatePaths::Light, LaneTemplatePaths::LightTwo,
                   LaneTemplatePaths::Letterbox, LaneTemplatePaths::Bin1, LaneTemplatePaths::Bin2,
                   LaneTemplatePaths::Bench, LaneTemplatePaths::Gazebo},
                  true);
}

void RegisterPlants(const PalettePtr& palette) {
    RegisterProps(palette,
                  {LaneTemplatePaths::BushSingle, LaneTemplatePaths::BushDouble1, LaneTemplatePaths::BushDouble2},
                  true);
}

// Walked over: no volume. The gate stands open, swung back along the cell's side.
void RegisterWalkable(const PalettePtr& palette) {
    RegisterProps(palette, {LaneTemplatePaths::Button, LaneTemplatePaths::Gate}, false);
}

// The hedge piece reaches the cell's near or far edge where it runs on into the
// lane beside it, and stops short with a rounded end where it doesn't: each run
// is a props file of its own.
void RegisterEdges(const PalettePtr& palette) {
    RegisterProps(palette,
                  {LaneTemplatePaths::HedgeBottom, LaneTemplatePaths::HedgeTop, LaneTemplatePaths::HedgeMiddle,
                   LaneTemplatePaths::HedgeSingle},
                  true);
    RegisterProps(palette,
                  {LaneTemplatePaths::EdgeFiller1, LaneTemplatePaths::EdgeFiller2, LaneTemplatePaths::EdgeFiller3},
                  false);
}

// The goal of a level, so it has to stand out from everything else: a bright
// box with a lid, a ribbon round it and a big bow, slowly turning and bobbing
// over a pale halo on the ground.
GameObject& Present(const std::string& name, const PropLibrary& props) {
    GameObject& root = Pickup(name, ContactTags::Present, props);
    auto& spin = Node(root, "Gift").AddComponent<IdleSpin>();
    spin.degreesPerSecond = 40;
    spin.bobHeight = 0.04f;
    return root;
}

void RegisterPickups(const PalettePtr& palette) {
    const std::pair<const char*, const char*> presents[] = {{LaneTemplatePaths::Present1, "Present1"},
                                                            {LaneTemplatePaths::Present2, "Present2"},
                                                            {LaneTemplatePaths::Present3, "Present3"}};
    for (const auto& [path, name] : presents) {
        const std::string present = name;
        Register(path, [palette, present]() -> GameObject& { return Present(present, *palette); });
    }
    // A disc standing on its edge, slowly spinning so its gold catches the light.
    Register(LaneTemplatePaths::Coin, [palette]() -> GameObject& {
        GameObject& root = Pickup("Coin", ContactTags::Coin, *palette);
        Node(root, "Spinner").AddComponent<IdleSpin>().degreesPerSecond = 120;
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
