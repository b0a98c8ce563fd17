#pragma once
// Turns the lines of one level file into the row of lanes the player crosses:
// the start lane, one lane per lane line one unit apart along +z, and the end
// lane with the level's waiting character. Counts the presents the level asks
// for, lets each lane style itself from its neighbours, and keeps only the
// lanes near the camera active.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/state/levels/LevelFormat.h"
#include "game/levels/LaneWindow.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}
class Segment;

class LevelGenerator : public engine::Component {
public:
    static constexpr int NoExclusion = 99;

    // Scene settings: the start and end lanes and one template per lane kind.
    engine::TemplatePtr spawnSegmentPrefab;
    engine::TemplatePtr endSegmentPrefab;
    engine::TemplatePtr pavementSegmentPrefab;
    engine::TemplatePtr streetSegmentPrefab;
    engine::TemplatePtr streetTrinkletsSegmentPrefab;
    engine::TemplatePtr riverSegmentPrefab;
    engine::TemplatePtr trainSegmentPrefab;
    engine::TemplatePtr grassSegmentPrefab;
    engine::TemplatePtr grassTrinkletsSegmentPrefab;

    // The start lane stands here; lane k of the file at spawnOffset + (0, 0, k).
    static inline const engine::Vec3 spawnOffset{4, 0, 0};

    // Lanes are children of the generator's object (kept at the origin): a long
    // course would otherwise swell the scene's root list, which every object made
    // under a parent passes through.
    // The lanes made from lane lines, in file order (so in z order).
    std::vector<engine::Ref<engine::GameObject>> segments;
    engine::Ref<engine::GameObject> startSegment;
    engine::Ref<engine::GameObject> endSegment;
    int presentCount = 0;
    engine::Ref<engine::Animator> endGameCharacterAnimator;

    // The level of that index in the catalogue.
    void LoadLevel(int level);
    // A parsed level; the end lane waits with the header's character.
    void LoadLevel(const LevelFormat::Level& level);
    int GetPresentCount() const { return presentCount; }
    engine::Animator* GetEndGameCharacterAnimator() const;

    // Activates the lanes near screenZ and deactivates the others, start and end lanes included.
    void CullOffScreenSegments(float screenZ);
    // The rule for one lane: active exactly when screenZ − 10 < z < screenZ + 13.
    static void CullOffScreenSegment(engine::GameObject* lane, float screenZ);
    void ShowAllSegments();
    // Destroys everything built; a new LoadLevel may follow at once.
    void ClearLevel();

    // The lane component of segments[index], or null.
    Segment* SegmentAt(std::size_t index) const;
    // The lane template for a kind of the level file.
    const engine::TemplatePtr& TemplateFor(SegmentType type) const;

protected:
    void Awake() override;

private:
    void PrepareLanes();

    LaneWindow window_;
    engine::TemplatePtr none_;
};
