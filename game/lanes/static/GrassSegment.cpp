/*
 * Switches on the one edge group that suits the lanes on either side, then places the tiles on the
 * first run.
 */
#include "game/lanes/static/GrassSegment.h"

#include "engine/core/GameObject.h"

engine::GameObject* GrassSegment::ChooseEdgeGroup(SegmentType previousSegment, SegmentType nextSegment) const {
    // A river behind counts as joined: the river draws its own bank against the grass.
    const bool behindJoined = previousSegment == grassType || previousSegment == SegmentType::River;
    // Only the same grassType joins, so Grass beside GrassPawlets starts a new block, and a river
    // ahead ends this one.
    const bool aheadJoined = nextSegment == grassType;
    if (behindJoined) return aheadJoined ? middleTiles.get() : topTiles.get();
    return aheadJoined ? bottomTiles.get() : singleTiles.get();
}

void GrassSegment::PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) {
    engine::GameObject* shown = ChooseEdgeGroup(previousSegment, nextSegment);
    // If the chosen group is unset, the others are still hidden and no edge shows.
    for (const engine::Ref<engine::GameObject>* group : {&bottomTiles, &middleTiles, &topTiles, &singleTiles})
        if (*group) (*group)->SetActive(group->get() == shown);
    if (!secondRun) FillTiles();
}
