/*
 * Maps a lane kind to its template. NONE and unlisted values yield a reference to the empty none_
 * member, which lives as long as the Course, so callers must test the result.
 */
#include "game/levels/Course.h"

const engine::TemplatePtr& Course::TemplateFor(SegmentType type) const {
    switch (type) {
    case SegmentType::Pavement: return pavementSegmentPrefab;
    case SegmentType::StreetPawlets: return streetTrinkletsSegmentPrefab;
    case SegmentType::Street: return streetSegmentPrefab;
    case SegmentType::River: return riverSegmentPrefab;
    case SegmentType::Train: return trainSegmentPrefab;
    case SegmentType::GrassPawlets: return grassTrinkletsSegmentPrefab;
    case SegmentType::Grass: return grassSegmentPrefab;
    case SegmentType::NONE: break;
    }
    return none_;
}
