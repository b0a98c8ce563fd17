#pragma once
// A lane: one row of ten cells (x 0 to 9) at its own z. The level generators
// configure every lane kind through these operations, in this order: create,
// SetTileArray, optionally SetDirection / SetSpeed / SetSpawnTimeRange, then
// PrepareSegment once all neighbours exist (and again with secondRun in endless
// mode when the lane ahead appears), StartRunning when play may spawn.
#include "engine/core/Component.h"
#include "engine/render/FoldedLeaves.h"
#include "game/state/levels/SegmentType.h"

#include <string>
#include <vector>

class Segment : public engine::Component, public engine::HoldsPieces {
public:
    bool running = false;
    SegmentType type = SegmentType::NONE;

    // previousSegment is the lane behind (-z), nextSegment the lane ahead (+z); NONE at the ends.
    virtual void PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) = 0;
    virtual void StartRunning() = 0;
    // The whole split level line, the lane head first.
    virtual void SetTileArray(const std::vector<std::string>& tileArray) {}
    // +1: movers travel toward +x; -1 toward -x.
    virtual void SetDirection(int direction) {}
    // An index into the lane's speed table.
    virtual void SetSpeed(int speed) {}
    // Two digits bounding the index into the lane's spawn-interval table.
    virtual void SetSpawnTimeRange(int min, int max) {}
    // The neighbour rules of the lane's kind, against the lanes behind it (null
    // where there is none), run once after PrepareSegment. twoBehind is given
    // only where the course wants the longer endless rules.
    virtual void FollowLanes(const Segment* behind, const Segment* twoBehind) {}
    // The lane behind, known as soon as an endless lane is made.
    virtual void SetLaneBehind(Segment* behind) {}
    // The lane's Refs to its own pieces, so they fold while the lane is out of play.
    void ListPieces(engine::PieceRefs&) override {}
};
