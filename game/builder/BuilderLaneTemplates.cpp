/*
 * Builds builder lanes from coloured boxes in code and hands them out as templates, one per lane
 * kind. For fetches the Look of the running engine and, on the first request for a kind, stores a
 * template there whose function calls BuildLane. BuildLane creates the ground, tiles and buttons,
 * wires them to one LevelBuilderSegment and lets that segment draw itself. Lanes share the
 * materials in Look, so a tile changes colour by being given another material, not by editing the
 * one it has.
 */
#include "game/builder/BuilderLaneTemplates.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/builder/BuilderTokens.h"
#include "game/builder/LevelBuilderSegment.h"

#include <map>
#include <memory>

using engine::GameObject;
using engine::MaterialPtr;
using engine::Vec3;

namespace BuilderLaneTemplates {

namespace {

MaterialPtr Colour(const char* name, float r, float g, float b) {
    return std::make_shared<engine::Material>(name, nullptr, engine::Vec4(r, g, b, 1));
}

// One set of colours per engine, shared by every builder lane.
struct Look {
    // BuildLane reads this with at(), which throws on a missing key, so a new lane kind needs a
    // colour here before For can serve it.
    std::map<SegmentType, MaterialPtr> ground;
    std::map<std::string, MaterialPtr> tiles;
    MaterialPtr save, cycle;
    // Starts empty; For adds an entry when a kind is first asked for.
    std::map<SegmentType, engine::TemplatePtr> templates;

    Look() {
        ground[SegmentType::Pavement] = Colour("BuilderPavement", 0.70f, 0.70f, 0.74f);
        ground[SegmentType::Grass] = Colour("BuilderGrass", 0.40f, 0.76f, 0.30f);
        ground[SegmentType::GrassPawlets] = Colour("BuilderGrassPawlets", 0.56f, 0.86f, 0.58f);
        ground[SegmentType::River] = Colour("BuilderRiver", 0.22f, 0.52f, 0.90f);
        ground[SegmentType::Street] = Colour("BuilderStreet", 0.28f, 0.28f, 0.32f);
        ground[SegmentType::StreetPawlets] = Colour("BuilderStreetPawlets", 0.40f, 0.28f, 0.40f);
        ground[SegmentType::Train] = Colour("BuilderTrain", 0.48f, 0.34f, 0.24f);
        const MaterialPtr open = Colour("BuilderTileOpen", 0.92f, 0.92f, 0.88f);
        const MaterialPtr taken = Colour("BuilderTileTaken", 0.98f, 0.82f, 0.50f);
        // Runs before the single assignments below, because the cycle also contains "EMP" and
        // "PRE": those two are first given the taken colour and then overwritten. "LIL" is not in
        // the cycle and gets its entry separately.
        for (const std::string& token : BuilderTokens::Cycle()) tiles[token] = taken;
        tiles[BuilderTokens::Empty] = open;
        tiles["PRE"] = Colour("BuilderTilePresent", 1.0f, 0.55f, 0.75f);
        tiles[BuilderTokens::Lilly] = Colour("BuilderTileLilly", 0.30f, 0.75f, 0.45f);
        save = Colour("BuilderSave", 0.25f, 0.78f, 0.35f);
        cycle = Colour("BuilderCycle", 0.55f, 0.40f, 0.92f);
    }
};

// The position is set after parenting, so `at` is measured from the parent and not from the
// scene's origin.
GameObject& Child(GameObject& parent, const std::string& name, const Vec3& at) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(at);
    return child;
}

engine::MeshRenderer& Box(GameObject& object, const Vec3& size, const Vec3& at, const MaterialPtr& material) {
    object.AddComponent<engine::MeshFilter>(engine::Mesh{engine::PrimitiveKind::Box, size, at});
    return object.AddComponent<engine::MeshRenderer>(std::vector<MaterialPtr>{material});
}

// BuilderTouch needs both parts: the collider for its ray to hit, and the tag to tell what was
// hit.
void Tappable(GameObject& object, const char* tag, const Vec3& size, const Vec3& center) {
    object.SetTag(tag);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.center = center;
}

GameObject& BuildLane(SegmentType type, const Look& look) {
    GameObject& root = GameObject::Create(std::string("Builder") + ToString(type));
    auto& segment = root.AddComponent<LevelBuilderSegment>();
    segment.type = type;
    segment.tileMaterials = look.tiles;
    segment.groundMaterials = look.ground;
    GameObject& ground = Child(root, "Ground", {4.5f, 0, 0});
    // 4.5 is the middle of tiles 0 to 9, and a width of 10.2 reaches from x -0.6 to 9.6. Lowering
    // the 0.1 thick box by 0.05 puts its top at y 0, where the tiles begin.
    segment.ground = &Box(ground, {10.2f, 0.1f, 0.94f}, {0, -0.05f, 0}, look.ground.at(type));
    for (int i = 0; i < LevelBuilderSegment::TileCount; ++i) {
        GameObject& tile = Child(root, "Tile" + std::to_string(i), {static_cast<float>(i), 0, 0});
        const auto slot = static_cast<std::size_t>(i);
        segment.renderers[slot] = &Box(tile, {0.86f, 0.04f, 0.8f}, {0, 0.02f, 0}, look.tiles.at(BuilderTokens::Empty));
        // The tap volume is wider and deeper than the drawn box (0.98 by 0.94 against 0.86 by
        // 0.8), so a tap in the narrow gap beside a tile still counts.
        Tappable(tile, "BuilderTile", {0.98f, 0.3f, 0.94f}, {0, 0.15f, 0});
        auto& tap = tile.AddComponent<LevelBuilderTile>();
        tap.parentSegment = &segment;
        tap.tileIndex = i;
        // The tile is 0.04 high, so a holder at that height stands models on its top.
        segment.modelHolders[slot] = &Child(tile, "Model", {0, 0.04f, 0});
    }
    // Both buttons carry the same object tag; buttonTag is what ButtonTapped tells them apart by.
    // At x -1.3 and half a width of 0.45, Save ends at -0.85, clear of the ground's edge at -0.6.
    const auto button = [&](const char* name, const char* tag, float x, const MaterialPtr& material) {
        GameObject& key = Child(root, name, {x, 0, 0});
        Box(key, {0.9f, 0.35f, 0.7f}, {0, 0.175f, 0}, material);
        Tappable(key, "BuilderTileButton", {0.9f, 0.35f, 0.7f}, {0, 0.175f, 0});
        auto& press = key.AddComponent<LevelBuilderButtonTile>();
        press.parentSegment = &segment;
        press.buttonTag = tag;
    };
    button("SaveButton", "Save", SaveButtonX, look.save);
    button("CycleButton", "Cycle", CycleButtonX, look.cycle);
    // Comes last because it reads the type, materials, renderers and holders set above. On a new
    // river it also repaints the empty tiles as water.
    segment.RefreshSegment();
    return root;
}

} // namespace

engine::TemplatePtr For(SegmentType type) {
    if (type == SegmentType::NONE) return nullptr;
    Look& look = engine::Engine::Current().Extension<Look>();
    // A reference into the map: the first lookup inserts a null entry, and the assignment below
    // fills that same entry for later calls.
    engine::TemplatePtr& made = look.templates[type];
    if (!made) {
        // The function keeps a plain pointer to the Look, so the template must not be run after
        // that Look is gone.
        const Look* shared = &look;
        made = std::make_shared<engine::Template>(std::string("Builder") + ToString(type),
                                                  [type, shared]() -> GameObject& { return BuildLane(type, *shared); });
    }
    return made;
}

} // namespace BuilderLaneTemplates
