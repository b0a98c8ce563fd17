#pragma once
// A pavement lane: kerbs and edge hedges that follow its neighbours, and the
// decorations and presents its level line names, one per cell. Grass lanes
// place their tiles the same way (GrassSegment).
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "game/lanes/Segment.h"

#include <string>
#include <string_view>
#include <vector>

class PavementSegment : public Segment {
public:
    PavementSegment() { type = SegmentType::Pavement; }

    // Kerb looks of the renderers named "Pavement" below the lane.
    engine::MaterialPtr topMaterial;
    engine::MaterialPtr bottomMaterial;
    engine::MaterialPtr bothMaterial;

    // What the lane's tokens and edges place. Lanes made from the same
    // templates share one table (the course keeps thousands of lanes).
    struct Scenery {
        // Edge hedges, by where the lane sits in a block of pavement lanes.
        engine::TemplatePtr bottomHedgePrefab;
        engine::TemplatePtr topHedgePrefab;
        engine::TemplatePtr middleHedgePrefab;
        engine::TemplatePtr singleHedgePrefab;

        engine::TemplatePtr fenceOnePrefab;
        engine::TemplatePtr fenceOneRotatedPrefab;
        engine::TemplatePtr fenceOneCornerPrefab;
        engine::TemplatePtr fenceTwoPrefab;
        engine::TemplatePtr conePrefab;
        engine::TemplatePtr lightPrefab;
        engine::TemplatePtr lightTwoPrefab;
        engine::TemplatePtr letterboxPrefab;
        engine::TemplatePtr gazeboPrefab;
        engine::TemplatePtr bushSinglePrefab;
        engine::TemplatePtr buttonPrefab;
        engine::TemplatePtr benchPrefab;
        engine::TemplatePtr gatePrefab;

        // One member is drawn at random for each placement.
        std::vector<engine::TemplatePtr> treeStandardPrefabs;
        std::vector<engine::TemplatePtr> treePottedPrefabs;
        std::vector<engine::TemplatePtr> treeHedgePrefabs;
        std::vector<engine::TemplatePtr> binPrefabs;
        std::vector<engine::TemplatePtr> bushDoublePrefabs;
        std::vector<engine::TemplatePtr> presentPrefabs;
        std::vector<engine::TemplatePtr> edgeFillers;

        bool operator==(const Scenery&) const = default;
    };
    // Empty until set.
    const Scenery& scenery() const;
    // This lane's own table to change: a copy of the shared one, made on first use.
    Scenery& EditScenery();
    void ShareScenery(std::shared_ptr<Scenery> table) { scenery_ = std::move(table); }
    const std::shared_ptr<Scenery>& sharedScenery() const { return scenery_; }

    // TV layout: scenery further out beside the lane.
    bool appleTV = false;

    // The lane's tokens without the head.
    std::vector<std::string> tiles;
    engine::Ref<engine::GameObject> hedgeOne;
    engine::Ref<engine::GameObject> hedgeTwo;

    void PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) override;
    void StartRunning() override {}
    void ListPieces(engine::PieceRefs& refs) override { refs(hedgeOne), refs(hedgeTwo); }
    void SetTileArray(const std::vector<std::string>& tileArray) override;

    void SetHedges(SegmentType previousSegment, SegmentType nextSegment);
    void FillTiles();

    // Where a token sends its placement: one template or a list to draw from,
    // and the turn about the vertical axis. Null members for tokens that place
    // nothing here (EMP, LIL, anything unknown).
    struct TileChoice {
        engine::TemplatePtr Scenery::*single = nullptr;
        std::vector<engine::TemplatePtr> Scenery::*list = nullptr;
        float yaw = 0;
        const char* setting = "";  // the setting's name, for log lines
    };
    static TileChoice ChooseTile(std::string_view token);

    // The kerb material for these neighbours, or null to keep what the renderers have.
    engine::MaterialPtr ChooseKerbMaterial(SegmentType previousSegment, SegmentType nextSegment) const;
    // The edge-hedge template for these neighbours.
    engine::TemplatePtr ChooseHedge(SegmentType previousSegment, SegmentType nextSegment) const;

    // The object name of the pavement surface renderers whose kerb material follows the neighbours.
    static constexpr const char* SurfaceName = "Pavement";

private:
    std::shared_ptr<Scenery> scenery_;
    engine::TemplatePtr PickTemplate(const TileChoice& choice, std::string_view token) const;
    void PlaceEdgeFiller(float xA, float xB);
};
