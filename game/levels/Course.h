#pragma once
// The row of lanes a scene is played on, whichever generator lays it out: the
// level manager loads, clears and culls it and counts its presents through this
// alone. Both generators build from the same lane templates.
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "game/state/levels/SegmentType.h"

#include <vector>

namespace engine {
class Animator;
}

class Course : public engine::Component {
public:
    // Scene settings: the start lane and one template per lane kind.
    engine::TemplatePtr spawnSegmentPrefab;
    engine::TemplatePtr pavementSegmentPrefab;
    engine::TemplatePtr streetSegmentPrefab;
    engine::TemplatePtr streetTrinkletsSegmentPrefab;
    engine::TemplatePtr riverSegmentPrefab;
    engine::TemplatePtr trainSegmentPrefab;
    engine::TemplatePtr grassSegmentPrefab;
    engine::TemplatePtr grassTrinkletsSegmentPrefab;

    // Lanes are children of the generator's object (kept at the origin): a long
    // course would otherwise swell the scene's root list, which every object made
    // under a parent passes through.
    // The lanes laid out, in z order; the start lane; the end lane (levels only).
    std::vector<engine::Ref<engine::GameObject>> segments;
    engine::Ref<engine::GameObject> startSegment;
    engine::Ref<engine::GameObject> endSegment;

    // Lays the course out: the level of that catalogue index (endless mode starts
    // a new run whatever the index).
    virtual void LoadCourse(int level) = 0;
    // Destroys everything laid out; a new LoadCourse may follow at once.
    virtual void ClearLevel() = 0;
    // Keeps only the lanes near screenZ active (endless mode also grows here).
    virtual void CullOffScreenSegments(float screenZ) = 0;
    virtual int GetPresentCount() const { return 0; }
    virtual engine::Animator* GetEndGameCharacterAnimator() const { return nullptr; }

    // The lane template for a kind of the level file.
    const engine::TemplatePtr& TemplateFor(SegmentType type) const;

private:
    engine::TemplatePtr none_;
};
