#pragma once
// Turns the lines of one level file into the row of lanes the player crosses:
// the start lane, one lane per lane line one unit apart along +z, and the end
// lane with the level's waiting character. Counts the presents the level asks
// for, lets each lane style itself from its neighbours, and keeps only the
// lanes near the camera active.
#include "game/levels/Course.h"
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

class LevelGenerator : public Course {
public:
    static constexpr int NoExclusion = 99;

    // Scene setting: the end lane (the others are the course's).
    engine::TemplatePtr endSegmentPrefab;

    // The start lane stands here; lane k of the file at spawnOffset + (0, 0, k).
    static inline const engine::Vec3 spawnOffset{4, 0, 0};

    int presentCount = 0;
    engine::Ref<engine::Animator> endGameCharacterAnimator;

    // The level of that index in the catalogue.
    void LoadLevel(int level);
    void LoadCourse(int level) override { LoadLevel(level); }
    // A parsed level; the end lane waits with the header's character.
    void LoadLevel(const LevelFormat::Level& level);
    int GetPresentCount() const override { return presentCount; }
    engine::Animator* GetEndGameCharacterAnimator() const override;

    // Activates the lanes near screenZ and deactivates the others, start and end lanes included.
    void CullOffScreenSegments(float screenZ) override;
    // The rule for one lane: active exactly when screenZ − 10 < z < screenZ + 13.
    static void CullOffScreenSegment(engine::GameObject* lane, float screenZ);
    void ShowAllSegments();
    // Destroys everything built; a new LoadLevel may follow at once.
    void ClearLevel() override;

    // The lane component of segments[index], or null.
    Segment* SegmentAt(std::size_t index) const;

protected:
    void Awake() override;

private:
    void PrepareLanes();

    LaneWindow window_;
};
