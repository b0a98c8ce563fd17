#pragma once
// A grass lane: places its tiles like a pavement lane, but instead of kerbs and
// hedges it shows the one edge group that fits its place in a block of grass.
#include "game/lanes/static/PavementSegment.h"

class GrassSegment : public PavementSegment {
public:
    GrassSegment() { type = grassType; }

    // Grass or GrassPawlets; the lane reports it as its type.
    SegmentType grassType = SegmentType::Grass;

    // Edge scenery for the first lane of a block, an inner lane, the last lane, and a block of one.
    engine::Ref<engine::GameObject> bottomTiles;
    engine::Ref<engine::GameObject> middleTiles;
    engine::Ref<engine::GameObject> topTiles;
    engine::Ref<engine::GameObject> singleTiles;

    void Awake() override { type = grassType; }
    void ListPieces(engine::PieceRefs& refs) override {
        PavementSegment::ListPieces(refs);
        refs(bottomTiles), refs(middleTiles), refs(topTiles), refs(singleTiles);
    }
    void PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) override;

    // The edge group for these neighbours.
    engine::GameObject* ChooseEdgeGroup(SegmentType previousSegment, SegmentType nextSegment) const;
};
