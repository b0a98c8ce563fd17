// The lane templates: start lane, pavement, grass and its pet variant, the end
// lane, and the strolling backdrop character. Decorations are looked up by path
// when a lane is made, so a scene or test that registers its own version of a
// decoration gets it in every lane made afterwards.
#include "game/templates/lanes/LaneTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/lanes/end/EndGameSegment.h"
#include "game/lanes/end/HubTrinklet.h"
#include "game/lanes/static/GrassSegment.h"
#include "game/lanes/static/PavementSegment.h"
#include "game/lanes/ContactTags.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "game/templates/lanes/LaneLooks.h"
#include "game/templates/lanes/LaneParts.h"

#include <cmath>
#include <initializer_list>

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;
using K = engine::PrimitiveKind;
using namespace LaneParts;
namespace Paths = LaneTemplatePaths;

namespace {

// The middle of the ten cells, in a lane's own space.
constexpr float kMidX = 4.5f - LaneX;
// How far the ground runs out beside the cells, so the edge scenery stands on something.
constexpr float kVergeWidth = 8;

std::vector<TemplatePtr> FindAll(std::initializer_list<const char*> paths) {
    std::vector<TemplatePtr> out;
    for (const char* path : paths)
        if (TemplatePtr found = Find(path)) out.push_back(std::move(found));
    return out;
}

// Makes a registered template's object part of the one being built, at a local spot.
GameObject* Nested(GameObject& parent, const char* path, const Vec3& position, const Vec3& euler = {0, 0, 0}) {
    TemplatePtr found = Find(path);
    if (!found) return nullptr;
    GameObject& object = found->Build();
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    return &object;
}

void SetTileTemplates(PavementSegment& lane) {
    lane.fenceOnePrefab = Find(Paths::FenceOne);
    lane.fenceOneRotatedPrefab = Find(Paths::FenceOneRotated);
    lane.fenceOneCornerPrefab = Find(Paths::FenceOneCorner);
    lane.fenceTwoPrefab = Find(Paths::FenceTwo);
    lane.conePrefab = Find(Paths::Cone);
    lane.lightPrefab = Find(Paths::Light);
    lane.lightTwoPrefab = Find(Paths::LightTwo);
    lane.letterboxPrefab = Find(Paths::Letterbox);
    lane.gazeboPrefab = Find(Paths::Gazebo);
    lane.bushSinglePrefab = Find(Paths::BushSingle);
    lane.buttonPrefab = Find(Paths::Button);
    lane.benchPrefab = Find(Paths::Bench);
    lane.gatePrefab = Find(Paths::Gate);
    lane.treeStandardPrefabs = FindAll({Paths::TreeStandard1, Paths::TreeStandard2});
    lane.treePottedPrefabs = FindAll({Paths::TreePotted1, Paths::TreePotted2});
    lane.treeHedgePrefabs = FindAll({Paths::TreeHedge1, Paths::TreeHedge2});
    lane.binPrefabs = FindAll({Paths::Bin1, Paths::Bin2});
    lane.bushDoublePrefabs = FindAll({Paths::BushDouble1, Paths::BushDouble2});
    lane.presentPrefabs = FindAll({Paths::Present1, Paths::Present2, Paths::Present3});
    lane.edgeFillers = FindAll({Paths::EdgeFiller1, Paths::EdgeFiller2, Paths::EdgeFiller3});
    lane.appleTV = engine::Application::platform() == engine::RuntimePlatform::tvOS;
}

void Verges(GameObject& root, const engine::MaterialPtr& material, float depth = 1, float z = 0) {
    const float half = kVergeWidth / 2;
    Shape(root, "VergeLeft", K::Box, {kVergeWidth, 0.18f, depth}, {CellX(0) - 0.5f - half, -0.09f, z}, material);
    Shape(root, "VergeRight", K::Box, {kVergeWidth, 0.18f, depth}, {CellX(9) + 0.5f + half, -0.09f, z}, material);
}

// The country beyond the play area: one big field with a few trees and hedge
// rows, so the camera's view always ends on ground, never on sky. It starts
// at `nearZ` and runs `depth` along +z (negative depth runs back toward -z).
// None of it carries a volume: the player never gets there.
void Backdrop(GameObject& root, const Palette& p, float nearZ, float depth) {
    constexpr float kWidth = 64;
    const float towards = depth < 0 ? -1.0f : 1.0f;
    const float length = std::fabs(depth);
    GameObject& field = Child(root, "Backdrop", {kMidX, 0, nearZ});
    Shape(field, "Field", K::Box, {kWidth, 0.2f, length}, {0, -0.13f, towards * length / 2}, p.grass);
    // A darker mown band and a hedge row break the flat green into readable rows.
    Shape(field, "Band", K::Box, {kWidth, 0.02f, 1.2f}, {0, -0.025f, towards * 2.6f}, p.verge);
    Shape(field, "HedgeRow", K::Box, {kWidth, 0.7f, 0.8f}, {0, 0.3f, towards * 5.0f}, p.hedge);
    Shape(field, "HedgeRowTop", K::Box, {kWidth - 0.2f, 0.1f, 0.7f}, {0, 0.7f, towards * 5.0f}, p.hedgeDark);
    struct Spot {
        float x, z, size;
        bool round;
    };
    const Spot trees[] = {{-11, 1.6f, 1.3f, true},  {-7.5f, 3.4f, 1.0f, false}, {-3, 1.5f, 0.9f, true},
                          {2.5f, 3.3f, 1.2f, true}, {6.5f, 1.7f, 1.0f, false},  {10.5f, 3.5f, 1.4f, true},
                          {14, 1.5f, 0.9f, true},   {-15, 3.0f, 1.1f, false},   {18, 3.1f, 1.2f, false}};
    for (const Spot& tree : trees) {
        const Vec3 at{tree.x, 0, towards * tree.z};
        Shape(field, "Trunk", K::Cylinder, {0.22f * tree.size, 0.6f * tree.size, 0.22f * tree.size},
              at + Vec3(0, 0.3f * tree.size, 0), p.trunk);
        if (tree.round)
            Shape(field, "Crown", K::Sphere, Vec3(0.95f * tree.size), at + Vec3(0, 1.0f * tree.size, 0),
                  tree.size > 1.1f ? p.leaves : p.leavesLight);
        else
            Shape(field, "Crown", K::Cone, {0.9f * tree.size, 1.4f * tree.size, 0.9f * tree.size},
                  at + Vec3(0, 1.2f * tree.size, 0), p.leavesDark);
    }
    for (float x : {-9.0f, -1.0f, 5.0f, 12.0f})
        Shape(field, "Shrub", K::Sphere, {0.7f, 0.45f, 0.6f}, {x, 0.1f, towards * 0.9f}, p.bush);
}

// A row of kerb stones along one edge of the ten cells, half a cell each.
GameObject& KerbRow(GameObject& root, const std::string& name, float z, const Palette& p) {
    GameObject& row = Child(root, name, {0, 0, z});
    for (int i = 0; i < 20; ++i)
        Shape(row, "Stone", K::Box, {0.47f, 0.08f, 0.14f}, {CellX(0) - 0.25f + 0.5f * static_cast<float>(i), 0.02f, 0},
              i % 2 == 0 ? p.kerbStone : p.kerbStoneDark);
    row.SetActive(false);
    return row;
}

KerbStones& Kerbs(GameObject& root, const Palette& p, engine::Renderer* surface) {
    auto& kerbs = root.AddComponent<KerbStones>();
    kerbs.surface = surface;
    kerbs.nearMaterial = p.kerbBottom;
    kerbs.farMaterial = p.kerbTop;
    kerbs.bothMaterial = p.kerbBoth;
    kerbs.nearStones = &KerbRow(root, "KerbNear", -0.42f, p);
    kerbs.farStones = &KerbRow(root, "KerbFar", 0.42f, p);
    return kerbs;
}

void Coins(GameObject& root, std::initializer_list<int> cells) {
    for (int cell : cells) Nested(root, Paths::Coin, {CellX(cell), 0, 0});
}

GameObject& PavementLane(const Palette& p) {
    GameObject& root = Root("PavementSegment");
    auto& lane = root.AddComponent<PavementSegment>();
    SetTileTemplates(lane);
    lane.topMaterial = p.kerbTop;
    lane.bottomMaterial = p.kerbBottom;
    lane.bothMaterial = p.kerbBoth;
    lane.bottomHedgePrefab = Find(Paths::HedgeBottom);
    lane.topHedgePrefab = Find(Paths::HedgeTop);
    lane.middleHedgePrefab = Find(Paths::HedgeMiddle);
    lane.singleHedgePrefab = Find(Paths::HedgeSingle);

    GameObject& surface = Shape(root, PavementSegment::SurfaceName, K::Box, {10, 0.2f, 1}, {kMidX, -0.1f, 0}, p.pavement);
    Kerbs(root, p, surface.GetComponent<engine::MeshRenderer>());
    Verges(root, p.verge);
    Coins(root, {1});
    return root;
}

// One edge group of a grass lane: banks at both ends of the row (they stop the
// player like the pavement's hedges) and the soil face or grass lip where the
// block of grass lanes begins or ends.
GameObject& GrassEdgeGroup(GameObject& root, const std::string& name, HedgeRun run, const engine::MaterialPtr& edge,
                           const Palette& p) {
    GameObject& group = Child(root, name);
    EdgeHedge(group, "EdgeLeft", run, {CellX(-1), 0, 0}, edge, p.grassLip, true);
    EdgeHedge(group, "EdgeRight", run, {CellX(10), 0, 0}, edge, p.grassLip, true);
    const float width = 10 + 2 * kVergeWidth;
    if (run == HedgeRun::Bottom || run == HedgeRun::Single)
        Shape(group, "FrontBank", K::Box, {width, 0.3f, 0.06f}, {kMidX, -0.15f, -0.5f}, p.soil);
    if (run == HedgeRun::Top || run == HedgeRun::Single)
        Shape(group, "BackLip", K::Box, {width, 0.06f, 0.1f}, {kMidX, 0.03f, 0.45f}, p.grassLip);
    return group;
}

GameObject& GrassLane(const Palette& p, SegmentType grassType) {
    const bool pawlets = grassType == SegmentType::GrassPawlets;
    GameObject& root = Root(pawlets ? "GrassPawletsSegment" : "GrassSegment");
    auto& lane = root.AddComponent<GrassSegment>();
    lane.grassType = grassType;
    SetTileTemplates(lane);

    Shape(root, "Grass", K::Box, {10 + 2 * kVergeWidth, 0.2f, 1}, {kMidX, -0.1f, 0}, pawlets ? p.grassPawlets : p.grass);
    const engine::MaterialPtr& edge = pawlets ? p.grassEdgePawlets : p.grassEdge;
    lane.bottomTiles = &GrassEdgeGroup(root, "BottomTiles", HedgeRun::Bottom, edge, p);
    lane.middleTiles = &GrassEdgeGroup(root, "MiddleTiles", HedgeRun::Middle, edge, p);
    lane.topTiles = &GrassEdgeGroup(root, "TopTiles", HedgeRun::Top, edge, p);
    lane.singleTiles = &GrassEdgeGroup(root, "SingleTiles", HedgeRun::Single, edge, p);
    // Until the lane is prepared it looks like a block of its own.
    lane.bottomTiles->SetActive(false);
    lane.middleTiles->SetActive(false);
    lane.topTiles->SetActive(false);

    if (pawlets) {
        // Paw prints trail along the verges.
        for (float x : {-6.0f, -5.2f, -4.4f, 5.6f, 6.4f, 7.2f})
            Shape(root, "PawPrint", K::Cylinder, {0.2f, 0.02f, 0.24f}, {x, 0.01f, (x < 0 ? 0.15f : -0.15f)},
                  p.pawPrint);
        Coins(root, {2, 7});
    } else {
        Coins(root, {8});
    }
    return root;
}

GameObject& StartLane(const Palette& p) {
    GameObject& root = Root("StartSegment");
    Shape(root, "Pavement", K::Box, {10, 0.2f, 1}, {kMidX, -0.1f, 0}, p.pavement);
    Verges(root, p.verge, 2, -0.5f);
    Backdrop(root, p, -0.5f, -22);
    Shape(root, "StartLine", K::Box, {10, 0.02f, 0.08f}, {kMidX, 0.005f, 0.44f}, p.startLine);
    EdgeHedge(root, "HedgeLeft", HedgeRun::Top, {CellX(-1), 0, 0}, p.hedge, p.hedgeDark, true);
    EdgeHedge(root, "HedgeRight", HedgeRun::Top, {CellX(10), 0, 0}, p.hedge, p.hedgeDark, true);
    // Nothing lies behind the start: a hedge closes the row off.
    GameObject& back = Child(root, "BackHedge", {kMidX, 0, -1});
    // Kept low: it stands between the camera and the player's first cell.
    Shape(back, "Body", K::Box, {12, 0.3f, 0.9f}, {0, 0.15f, 0}, p.hedge);
    Shape(back, "Top", K::Box, {11.9f, 0.1f, 0.8f}, {0, 0.35f, 0}, p.hedgeDark);
    Volume(back, ContactTags::Block, {12, BlockSize.y, BlockSize.z}, BlockCenter);
    return root;
}

void FinishGate(GameObject& root, const Palette& p) {
    GameObject& gate = Child(root, "FinishGate", {CellX(4), 0, 0});
    for (float x : {-0.46f, 0.46f}) Shape(gate, "Post", K::Box, {0.1f, 1.4f, 0.1f}, {x, 0.7f, 0}, p.gateArch);
    Shape(gate, "Arch", K::Box, {1.08f, 0.16f, 0.14f}, {0, 1.44f, 0}, p.gateArchTop);
    // Chequers on the arch's face and a chequered line on the ground: the finish
    // reads by its pattern, not only by its colours. The arch stays thin, so the
    // waiting character behind it shows.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 13; ++i)
            Shape(gate, "Check", K::Box, {0.08f, 0.07f, 0.02f},
                  {-0.48f + 0.08f * static_cast<float>(i), 1.475f - 0.07f * static_cast<float>(row), -0.075f},
                  (i + row) % 2 == 0 ? p.checkDark : p.checkLight);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 8; ++i)
            Shape(gate, "LineCheck", K::Box, {0.11f, 0.01f, 0.11f},
                  {-0.385f + 0.11f * static_cast<float>(i), 0.005f, -0.4f + 0.11f * static_cast<float>(row)},
                  (i + row) % 2 == 0 ? p.checkDark : p.checkLight);
    // A gold twinkle on top, slowly turning.
    GameObject& star = Child(gate, "Star", {0, 1.76f, 0});
    star.AddComponent<IdleSpin>().degreesPerSecond = 60;
    for (int arm = 0; arm < 2; ++arm) {
        GameObject& squeeze = Child(star, "Arm");
        squeeze.transform().SetLocalScale(arm == 0 ? Vec3(0.4f, 1, 1) : Vec3(1, 0.4f, 1));
        Shape(squeeze, "Diamond", K::Box, {0.3f, 0.3f, 0.06f}, {0, 0, 0}, p.gateArchTop, {0, 0, 45});
    }
    Volume(gate, ContactTags::FinishGate, BlockSize, BlockCenter);
}

GameObject& AlertPopup(GameObject& root, const Palette& p) {
    GameObject& popup = Child(root, "AlertPopup", {CellX(4), 2.3f, 0.2f});
    Shape(popup, "Bubble", K::Quad, {1.4f, 0.8f, 0}, {0, 0, 0}, p.bubble);
    Shape(popup, "Present", K::Box, {0.34f, 0.34f, 0.05f}, {-0.3f, 0, -0.03f}, p.presentRed);
    Shape(popup, "Ribbon", K::Box, {0.08f, 0.36f, 0.06f}, {-0.3f, 0, -0.04f}, p.ribbonGold);
    Shape(popup, "Mark", K::Box, {0.1f, 0.3f, 0.05f}, {0.32f, 0.07f, -0.03f}, p.alert);
    Shape(popup, "Dot", K::Box, {0.1f, 0.1f, 0.05f}, {0.32f, -0.2f, -0.03f}, p.alert);
    // Hidden until the level manager grows it to full size.
    popup.transform().SetLocalScale({0, 0, 0});
    return popup;
}

GameObject& EndLane(const Palette& p) {
    GameObject& root = Root("EndSegment");
    auto& lane = root.AddComponent<EndGameSegment>();
    lane.bottomMaterial = p.kerbBottom;

    // The near row, one tile per cell, takes a kerb when the last level lane is no pavement.
    for (int cell = 0; cell < 10; ++cell) {
        GameObject& tile = Shape(root, "BottomTile" + std::to_string(cell), K::Box, {1, 0.2f, 1},
                                 {CellX(cell), -0.1f, 0}, p.pavement);
        lane.bottomTiles.emplace_back(tile.GetComponent<engine::MeshRenderer>());
    }
    Kerbs(root, p, lane.bottomTiles.front().get());
    Shape(root, "EndPavement", K::Box, {10, 0.2f, 2}, {kMidX, -0.1f, 1.5f}, p.pavement);
    Verges(root, p.verge, 3, 1);
    Backdrop(root, p, 2.5f, 24);

    // Fences either side of the gate, so the way in is plain to see.
    for (int cell = 0; cell < 10; ++cell)
        if (cell != 4) Nested(root, Paths::FenceOne, {CellX(cell), 0, 0});
    FinishGate(root, p);

    // Behind the gate: the waiting character on its podium, hedges either side, and
    // one volume along the whole row so nobody walks off the end of the level.
    Shape(root, "Podium", K::Cylinder, {0.8f, 0.3f, 0.8f}, {CellX(4), 0.15f, 1}, p.podium);
    Shape(root, "HedgeLeft", K::Box, {5, 0.8f, 0.9f}, {CellX(1), 0.4f, 1}, p.hedge);
    Shape(root, "HedgeRight", K::Box, {6, 0.8f, 0.9f}, {CellX(7) + 0.5f, 0.4f, 1}, p.hedge);
    GameObject& back = Child(root, "BackRow", {kMidX, 0, 1});
    Volume(back, ContactTags::Block, {12, BlockSize.y, BlockSize.z}, BlockCenter);
    GameObject& spawn = Child(root, "CharacterSpawnPoint", {CellX(4), 0.3f, 1}, {0, 180, 0});
    lane.characterSpawnPoint = &spawn.transform();

    // Bunting poles at the ends of the row.
    for (int cell : {-1, 10}) {
        GameObject& pole = Child(root, "Flag", {CellX(cell), 0, 0.5f});
        Shape(pole, "Pole", K::Cylinder, {0.08f, 2.0f, 0.08f}, {0, 1.0f, 0}, p.metal);
        Shape(pole, "Flag", K::Box, {0.5f, 0.3f, 0.03f}, {cell < 0 ? 0.25f : -0.25f, 1.8f, 0},
              cell < 0 ? p.bunting1 : p.bunting2);
    }

    lane.alertPopup = &AlertPopup(root, p);
    return root;
}

GameObject& HubTrinkletObject(const Palette& p) {
    GameObject& root = Root("HubTrinklet");
    auto& stroller = root.AddComponent<HubTrinklet>();
    stroller.walkSpeed = 0.6f;
    const std::string model = std::string(CharacterModelLoader::EndGameFolder) + EndGameSegment::FallbackCharacter;
    if (TemplatePtr found = engine::Resources::FindTemplate(model)) {
        GameObject& figure = found->Build();
        figure.transform().SetParent(&root.transform(), false);
        figure.transform().SetLocalEulerAngles({0, 90, 0});  // facing the way it walks
        if (auto* details = figure.GetComponent<CharacterDetails>()) details->status = CharacterDetails::Status::Available;
        stroller.animator = figure.GetComponent<engine::Animator>();
    } else {
        Shape(root, "Figure", K::Capsule, {0.5f, 0.9f, 0.5f}, {0, 0.45f, 0}, p.podium);
    }
    return root;
}

} // namespace

void RegisterLaneTemplates() {
    auto palette = std::make_shared<const Palette>();
    RegisterDecorTemplates(palette);
    Register(Paths::Pavement, [palette]() -> GameObject& { return PavementLane(*palette); });
    Register(Paths::Grass, [palette]() -> GameObject& { return GrassLane(*palette, SegmentType::Grass); });
    Register(Paths::GrassPawlets, [palette]() -> GameObject& { return GrassLane(*palette, SegmentType::GrassPawlets); });
    Register(Paths::Start, [palette]() -> GameObject& { return StartLane(*palette); });
    Register(Paths::End, [palette]() -> GameObject& { return EndLane(*palette); });
    Register(Paths::HubTrinklet, [palette]() -> GameObject& { return HubTrinkletObject(*palette); });
}
