/*
 * Dresses a lane in two parts: edges that depend on the neighbours, and tiles named by the level
 * line. PrepareSegment refreshes kerbs and hedges on every call but fills tiles only when
 * secondRun is false, so SetTileArray must come first. FillTiles turns each token into a
 * TileChoice through the kTokens table, and PickTemplate resolves that against this lane's
 * Scenery. Lanes may share one Scenery, so changes go through EditScenery, which copies it when
 * others hold it.
 */
#include "game/lanes/static/PavementSegment.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/lanes/ContactTags.h"

#include <utility>

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;

namespace {

// NONE is not open, so the end of the course gets no kerb edge.
bool IsOpen(SegmentType type) { return type != SegmentType::Pavement && type != SegmentType::NONE; }

// Pairs a level token with what it places. The choice holds pointers to Scenery members rather
// than templates, so one table serves lanes with different sceneries.
struct TokenRow {
    const char* token;
    PavementSegment::TileChoice choice;
};

// Each row sets either the single member or the list, never both, and the text repeats the
// member's name for warnings. The four corner tokens CA1 to CD1 share one template and differ only
// in yaw: 0, 90, 180 and -90 degrees.
const TokenRow kTokens[] = {
    {"TR1", {nullptr, &PavementSegment::Scenery::treeStandardPrefabs, 0, "treeStandardPrefabs"}},
    {"TR2", {nullptr, &PavementSegment::Scenery::treePottedPrefabs, 0, "treePottedPrefabs"}},
    {"TR3", {nullptr, &PavementSegment::Scenery::treeHedgePrefabs, 0, "treeHedgePrefabs"}},
    {"FN1", {&PavementSegment::Scenery::fenceOnePrefab, nullptr, 0, "fenceOnePrefab"}},
    {"FR1", {&PavementSegment::Scenery::fenceOneRotatedPrefab, nullptr, 0, "fenceOneRotatedPrefab"}},
    {"CA1", {&PavementSegment::Scenery::fenceOneCornerPrefab, nullptr, 0, "fenceOneCornerPrefab"}},
    {"CB1", {&PavementSegment::Scenery::fenceOneCornerPrefab, nullptr, 90, "fenceOneCornerPrefab"}},
    {"CC1", {&PavementSegment::Scenery::fenceOneCornerPrefab, nullptr, 180, "fenceOneCornerPrefab"}},
    {"CD1", {&PavementSegment::Scenery::fenceOneCornerPrefab, nullptr, -90, "fenceOneCornerPrefab"}},
    {"FN2", {&PavementSegment::Scenery::fenceTwoPrefab, nullptr, 0, "fenceTwoPrefab"}},
    {"CNE", {&PavementSegment::Scenery::conePrefab, nullptr, 0, "conePrefab"}},
    {"SL1", {&PavementSegment::Scenery::lightPrefab, nullptr, 0, "lightPrefab"}},
    {"SL2", {&PavementSegment::Scenery::lightTwoPrefab, nullptr, 0, "lightTwoPrefab"}},
    {"LBX", {&PavementSegment::Scenery::letterboxPrefab, nullptr, 0, "letterboxPrefab"}},
    {"BIN", {nullptr, &PavementSegment::Scenery::binPrefabs, 0, "binPrefabs"}},
    {"BUT", {&PavementSegment::Scenery::buttonPrefab, nullptr, 0, "buttonPrefab"}},
    {"GAZ", {&PavementSegment::Scenery::gazeboPrefab, nullptr, 0, "gazeboPrefab"}},
    {"BU1", {&PavementSegment::Scenery::bushSinglePrefab, nullptr, 0, "bushSinglePrefab"}},
    {"BU2", {nullptr, &PavementSegment::Scenery::bushDoublePrefabs, 0, "bushDoublePrefabs"}},
    {"BEN", {&PavementSegment::Scenery::benchPrefab, nullptr, 0, "benchPrefab"}},
    {"PRE", {nullptr, &PavementSegment::Scenery::presentPrefabs, 0, "presentPrefabs"}},
    {"GTE", {&PavementSegment::Scenery::gatePrefab, nullptr, 0, "gatePrefab"}},
};

// Gives scenery() something to refer to while a lane has no table of its own.
const PavementSegment::Scenery kNoScenery{};

} // namespace

const PavementSegment::Scenery& PavementSegment::scenery() const { return scenery_ ? *scenery_ : kNoScenery; }

PavementSegment::Scenery& PavementSegment::EditScenery() {
    // Copies when there is no table yet or another lane holds the same one; a sole owner edits in
    // place. A reference taken from scenery() before this call may therefore show the old table.
    if (!scenery_ || scenery_.use_count() > 1) scenery_ = std::make_shared<Scenery>(scenery());
    return *scenery_;
}

PavementSegment::TileChoice PavementSegment::ChooseTile(std::string_view token) {
    for (const TokenRow& row : kTokens)
        if (token == row.token) return row.choice;
    // Both members null tells FillTiles to skip the cell.
    return {};
}

void PavementSegment::SetTileArray(const std::vector<std::string>& tileArray) {
    // An empty line has no head to skip, and begin() + 1 would run past its end.
    if (tileArray.empty()) {
        tiles.clear();
        return;
    }
    tiles.assign(tileArray.begin() + 1, tileArray.end());
}

engine::MaterialPtr PavementSegment::ChooseKerbMaterial(SegmentType previousSegment, SegmentType nextSegment) const {
    const bool behindOpen = IsOpen(previousSegment);
    const bool aheadOpen = IsOpen(nextSegment);
    // With a street behind and pavement ahead only the near side is open, which gives
    // bottomMaterial. With neither side open the result is null and the renderers keep their
    // material.
    if (behindOpen && aheadOpen) return bothMaterial;
    if (aheadOpen) return topMaterial;
    if (behindOpen) return bottomMaterial;
    return nullptr;
}

TemplatePtr PavementSegment::ChooseHedge(SegmentType previousSegment, SegmentType nextSegment) const {
    // Unlike the kerbs, hedges treat NONE like any other lane that is not pavement: it ends the
    // block. Pavement behind and nothing ahead gives the top hedge.
    const bool behindPavement = previousSegment == SegmentType::Pavement;
    const bool aheadPavement = nextSegment == SegmentType::Pavement;
    const Scenery& s = scenery();
    if (!behindPavement) return aheadPavement ? s.bottomHedgePrefab : s.singleHedgePrefab;
    return aheadPavement ? s.middleHedgePrefab : s.topHedgePrefab;
}

void PavementSegment::PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) {
    if (engine::MaterialPtr kerb = ChooseKerbMaterial(previousSegment, nextSegment)) {
        for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
            if (renderer->gameObject().name() == SurfaceName) renderer->SetMaterial(kerb);
    }
    SetHedges(previousSegment, nextSegment);
    // A second run only refreshes the edges; filling again would put a second decoration in each
    // cell.
    if (!secondRun) FillTiles();
}

void PavementSegment::SetHedges(SegmentType previousSegment, SegmentType nextSegment) {
    // The old pair goes first, since each run creates new hedges. When no template fits, the lane
    // is left without any.
    if (hedgeOne) engine::Destroy(hedgeOne.get());
    if (hedgeTwo) engine::Destroy(hedgeTwo.get());
    hedgeOne.reset();
    hedgeTwo.reset();

    TemplatePtr hedge = ChooseHedge(previousSegment, nextSegment);
    if (!hedge) {
        engine::Log::Warning("PavementSegment \"" + gameObject().name() + "\": no edge-hedge template for its neighbours");
        return;
    }
    const Vec3 lane = transform().position();
    // The hedges stand at fixed x positions on either side, parented to the lane so that they move
    // and go with it.
    hedgeOne = &engine::Instantiate(*hedge, Vec3(-1, lane.y, lane.z), engine::Math::Identity, &transform());
    hedgeTwo = &engine::Instantiate(*hedge, Vec3(10, lane.y, lane.z), engine::Math::Identity, &transform());
}

TemplatePtr PavementSegment::PickTemplate(const TileChoice& choice, std::string_view token) const {
    if (choice.single) {
        // The member pointer is applied to this lane's own scenery, so the same token can give
        // another template elsewhere.
        const TemplatePtr& single = scenery().*choice.single;
        if (!single)
            engine::Log::Warning("PavementSegment \"" + gameObject().name() + "\": " + choice.setting +
                                 " is not set, so \"" + std::string(token) + "\" places nothing");
        return single;
    }
    const std::vector<TemplatePtr>& list = scenery().*choice.list;
    // Checked before the draw, which needs at least one entry to index.
    if (list.empty()) {
        engine::Log::Warning("PavementSegment \"" + gameObject().name() + "\": " + choice.setting +
                             " is empty, so \"" + std::string(token) + "\" places nothing");
        return nullptr;
    }
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

void PavementSegment::FillTiles() {
    const Vec3 lane = transform().position();

    // Coins stand in the lane template; one whose cell gets a decoration or a
    // present would sit inside it, so it is put away.
    std::vector<engine::Ref<GameObject>> coins;
    // Coins are gathered before anything is placed, because every tile becomes a child of the lane
    // too and would otherwise join this search.
    for (engine::Transform* child : transform().children())
        if (child->gameObject().CompareTag(ContactTags::Coin)) coins.emplace_back(&child->gameObject());

    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const TileChoice choice = ChooseTile(tiles[i]);
        // Cells that place nothing leave here or at the null check below, so their coins stay
        // visible.
        if (!choice.single && !choice.list) continue;
        TemplatePtr tile = PickTemplate(choice, tiles[i]);
        if (!tile) continue;
        const float x = static_cast<float>(i);
        engine::Instantiate(*tile, Vec3(x, lane.y, lane.z), engine::Math::Euler(0, choice.yaw, 0), &transform());
        // Rounding allows for coins slightly off centre: one at x 2.9 belongs to cell 3 and is
        // hidden only if tiles[3] places something.
        for (const engine::Ref<GameObject>& coin : coins)
            if (coin && engine::Math::RoundToInt(coin->transform().position().x) == static_cast<int>(i))
                coin->SetActive(false);
    }

    // PlaceEdgeFiller indexes the list without checking its size, so the empty case must be ruled
    // out here.
    if (appleTV && !scenery().edgeFillers.empty()) {
        PlaceEdgeFiller(-4, -3);
        PlaceEdgeFiller(12, 13);
    }
}

// Four chances in five of one random filler, at one of the two x positions.
void PavementSegment::PlaceEdgeFiller(float xA, float xB) {
    // The draw gives 0 to 4, and only 0 places nothing.
    if (engine::Random::Range(0, 5) < 1) return;
    const float x = engine::Random::Range(0, 2) == 0 ? xA : xB;
    const std::vector<TemplatePtr>& fillers = scenery().edgeFillers;
    const TemplatePtr& filler = fillers[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(fillers.size())))];
    if (!filler) return;
    const Vec3 lane = transform().position();
    engine::Instantiate(*filler, Vec3(x, lane.y, lane.z), engine::Math::Identity, &transform());
}
