// The lane templates: start lane, pavement, grass and its pet variant, the end
// lane, and the strolling backdrop character. Decorations are looked up by path
// when a lane is made, so a scene or test that registers its own version of a
// decoration gets it in every lane made afterwards.
#include "game/templates/lanes/LaneTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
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

#include <algorithm>
#include <initializer_list>
#include <memory>

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;
using namespace LaneParts;
namespace Paths = LaneTemplatePaths;

namespace {

// The middle of the ten cells, in a lane's own space.
constexpr float kMidX = 4.5f - LaneX;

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

// Tables of decorations in use, so lanes whose templates resolve alike share one.
struct SceneryTables {
    std::vector<std::shared_ptr<PavementSegment::Scenery>> tables;
};

// The decorations as registered now; hedges only for pavement lanes.
void SetTileTemplates(PavementSegment& lane, bool hedges) {
    PavementSegment::Scenery scenery;
    if (hedges) {
        scenery.bottomHedgePrefab = Find(Paths::HedgeBottom);
        scenery.topHedgePrefab = Find(Paths::HedgeTop);
        scenery.middleHedgePrefab = Find(Paths::HedgeMiddle);
        scenery.singleHedgePrefab = Find(Paths::HedgeSingle);
    }
    scenery.fenceOnePrefab = Find(Paths::FenceOne);
    scenery.fenceOneRotatedPrefab = Find(Paths::FenceOneRotated);
    scenery.fenceOneCornerPrefab = Find(Paths::FenceOneCorner);
    scenery.fenceTwoPrefab = Find(Paths::FenceTwo);
    scenery.conePrefab = Find(Paths::Cone);
    scenery.lightPrefab = Find(Paths::Light);
    scenery.lightTwoPrefab = Find(Paths::LightTwo);
    scenery.letterboxPrefab = Find(Paths::Letterbox);
    scenery.gazeboPrefab = Find(Paths::Gazebo);
    scenery.bushSinglePrefab = Find(Paths::BushSingle);
    scenery.buttonPrefab = Find(Paths::Button);
    scenery.benchPrefab = Find(Paths::Bench);
    scenery.gatePrefab = Find(Paths::Gate);
    scenery.treeStandardPrefabs = FindAll({Paths::TreeStandard1, Paths::TreeStandard2});
    scenery.treePottedPrefabs = FindAll({Paths::TreePotted1, Paths::TreePotted2});
    scenery.treeHedgePrefabs = FindAll({Paths::TreeHedge1, Paths::TreeHedge2});
    scenery.binPrefabs = FindAll({Paths::Bin1, Paths::Bin2});
    scenery.bushDoublePrefabs = FindAll({Paths::BushDouble1, Paths::BushDouble2});
    scenery.presentPrefabs = FindAll({Paths::Present1, Paths::Present2, Paths::Present3});
    scenery.edgeFillers = FindAll({Paths::EdgeFiller1, Paths::EdgeFiller2, Paths::EdgeFiller3});
    auto& shared = engine::Engine::Current().Extension<SceneryTables>().tables;
    // A table only this list still holds is one no lane uses any more.
    shared.erase(std::remove_if(shared.begin(), shared.end(), [](const auto& t) { return t.use_count() == 1; }), shared.end());
    const auto same = std::find_if(shared.begin(), shared.end(), [&](const auto& t) { return *t == scenery; });
    if (same != shared.end()) lane.ShareScenery(*same);
    else lane.ShareScenery(shared.emplace_back(std::make_shared<PavementSegment::Scenery>(std::move(scenery))));
    lane.appleTV = engine::Application::platform() == engine::RuntimePlatform::tvOS;
}

KerbStones& Kerbs(GameObject& root, const PropLibrary& p, engine::Renderer* surface) {
    auto& kerbs = root.AddComponent<KerbStones>();
    kerbs.surface = surface;
    kerbs.nearMaterial = p.Material("PavementKerbBottom");
    kerbs.farMaterial = p.Material("PavementKerbTop");
    kerbs.bothMaterial = p.Material("PavementKerbBoth");
    kerbs.nearStones = &Node(root, "KerbNear");
    kerbs.farStones = &Node(root, "KerbFar");
    return kerbs;
}

void Coins(GameObject& root, std::initializer_list<int> cells) {
    for (int cell : cells) Nested(root, Paths::Coin, {CellX(cell), 0, 0});
}

GameObject& PavementLane(const PropLibrary& p) {
    GameObject& root = Root("PavementSegment");
    auto& lane = root.AddComponent<PavementSegment>();
    SetTileTemplates(lane, true);
    lane.topMaterial = p.Material("PavementKerbTop");
    lane.bottomMaterial = p.Material("PavementKerbBottom");
    lane.bothMaterial = p.Material("PavementKerbBoth");

    p.Attach(root, "PavementSegment");
    GameObject& surface = Node(root, PavementSegment::SurfaceName);
    Kerbs(root, p, surface.GetComponent<engine::MeshRenderer>());
    Coins(root, {1});
    return root;
}

// One edge group of a grass lane: banks at both ends of the row stop the player
// like the pavement's hedges (the group's soil face or grass lip, where the
// block of grass lanes begins or ends, is in the props file).
GameObject& GrassEdgeGroup(GameObject& root, const std::string& name) {
    GameObject& group = Node(root, name);
    for (const char* edge : {"EdgeLeft", "EdgeRight"}) Volume(Node(group, edge), ContactTags::Block, BlockSize, BlockCenter);
    return group;
}

GameObject& GrassLane(const PropLibrary& p, SegmentType grassType) {
    const bool pawlets = grassType == SegmentType::GrassPawlets;
    const char* name = pawlets ? "GrassPawletsSegment" : "GrassSegment";
    GameObject& root = Root(name);
    auto& lane = root.AddComponent<GrassSegment>();
    lane.grassType = grassType;
    SetTileTemplates(lane, false);

    // Until the lane is prepared it looks like a block of its own: only the
    // single group is switched on in the props file. Pawlet grass has paw
    // prints trailing along the verges.
    p.Attach(root, name);
    lane.bottomTiles = &GrassEdgeGroup(root, "BottomTiles");
    lane.middleTiles = &GrassEdgeGroup(root, "MiddleTiles");
    lane.topTiles = &GrassEdgeGroup(root, "TopTiles");
    lane.singleTiles = &GrassEdgeGroup(root, "SingleTiles");

    if (pawlets) Coins(root, {2, 7});
    else Coins(root, {8});
    return root;
}

// The country beyond the play area is one big field with trees and hedge rows
// (the props file's "Backdrop"), so the camera's view always ends on ground.
// Nothing lies behind the start: a low hedge closes the row off.
GameObject& StartLane(const PropLibrary& p) {
    GameObject& root = Root("StartSegment");
    p.Attach(root, "StartSegment");
    for (const char* hedge : {"HedgeLeft", "HedgeRight"}) Volume(Node(root, hedge), ContactTags::Block, BlockSize, BlockCenter);
    Volume(Node(root, "BackHedge"), ContactTags::Block, {12, BlockSize.y, BlockSize.z}, BlockCenter);
    return root;
}

// Chequers on the arch's face and a chequered line on the ground: the finish
// reads by its pattern, not only by its colours. A gold twinkle turns on top.
void FinishGate(GameObject& root) {
    GameObject& gate = Node(root, "FinishGate");
    Node(gate, "Star").AddComponent<IdleSpin>().degreesPerSecond = 60;
    Volume(gate, ContactTags::FinishGate, BlockSize, BlockCenter);
}

// Hidden (scale 0) until the level manager grows it to full size.
GameObject& AlertPopup(GameObject& root) { return Node(root, "AlertPopup"); }

GameObject& EndLane(const PropLibrary& p) {
    GameObject& root = Root("EndSegment");
    auto& lane = root.AddComponent<EndGameSegment>();
    lane.bottomMaterial = p.Material("PavementKerbBottom");
    p.Attach(root, "EndSegment");

    // The near row, one tile per cell, takes a kerb when the last level lane is no pavement.
    for (int cell = 0; cell < 10; ++cell)
        lane.bottomTiles.emplace_back(Node(root, "BottomTile" + std::to_string(cell)).GetComponent<engine::MeshRenderer>());
    Kerbs(root, p, lane.bottomTiles.front().get());

    // Fences either side of the gate, so the way in is plain to see.
    for (int cell = 0; cell < 10; ++cell)
        if (cell != 4) Nested(root, Paths::FenceOne, {CellX(cell), 0, 0});
    FinishGate(root);

    // Behind the gate: the waiting character on its podium, hedges either side, and
    // one volume along the whole row so nobody walks off the end of the level.
    GameObject& back = Child(root, "BackRow", {kMidX, 0, 1});
    Volume(back, ContactTags::Block, {12, BlockSize.y, BlockSize.z}, BlockCenter);
    GameObject& spawn = Child(root, "CharacterSpawnPoint", {CellX(4), 0.3f, 1}, {0, 180, 0});
    lane.characterSpawnPoint = &spawn.transform();

    lane.alertPopup = &AlertPopup(root);
    return root;
}

GameObject& HubTrinkletObject(const PropLibrary& p) {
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
        p.Attach(root, "HubTrinkletStandIn");
    }
    return root;
}

} // namespace

void RegisterLaneTemplates() {
    PalettePtr palette = PropLibrary::Load();
    RegisterDecorTemplates(palette);
    Register(Paths::Pavement, [palette]() -> GameObject& { return PavementLane(*palette); });
    Register(Paths::Grass, [palette]() -> GameObject& { return GrassLane(*palette, SegmentType::Grass); });
    Register(Paths::GrassPawlets, [palette]() -> GameObject& { return GrassLane(*palette, SegmentType::GrassPawlets); });
    Register(Paths::Start, [palette]() -> GameObject& { return StartLane(*palette); });
    Register(Paths::End, [palette]() -> GameObject& { return EndLane(*palette); });
    Register(Paths::HubTrinklet, [palette]() -> GameObject& { return HubTrinkletObject(*palette); });
}
