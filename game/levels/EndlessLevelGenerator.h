#pragma once
// Endless mode's course: lanes laid out on the fly, in runs of one kind drawn
// at random with fixed odds, about twelve lanes ahead of the point the camera
// follows, for as long as the player survives. Pavement, grass and some river
// lanes take their tiles from three preset files.
#include "game/levels/Course.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/state/levels/SegmentType.h"
#include "game/levels/LaneWindow.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animator;
}
class Segment;

class EndlessLevelGenerator : public Course {
public:
    // Run kinds: the generator's own numbering, not the lane types.
    static constexpr int PavementRun = 0;
    static constexpr int StreetRun = 1;
    static constexpr int RiverRun = 2;
    static constexpr int TrainRun = 3;
    static constexpr int GrassRun = 4;
    static constexpr int NoExclusion = 99;
    static constexpr int StartLanes = 15;  // the course LoadLevel lays out
    static constexpr int LanesAhead = 12;  // the course grows while screenZ passes lanes − this

    // Scene settings.
    // Text resources below the content folder.
    std::string pavementTilePresetFile = "presets/PavementTilePresets";
    std::string grassTilePresetFile = "presets/GrassTilePresets";
    std::string lillieTilePresetFile = "presets/LillieTilePresets";

    std::vector<std::vector<std::string>> pavementTilePresets;
    std::vector<std::vector<std::string>> grassTilePresets;
    std::vector<std::vector<std::string>> lillieTilePresets;

    int upcomingSegmentType = 0;
    int upcomingSegmentCount = 0;
    int segmentSpawnIndex = 0;
    int segmentStepIndex = 0;

    static inline const engine::Vec3 spawnOffset{4, 0, 0};
    static constexpr bool pawletsPrefabs = true;
    static constexpr int waterLimiterBoundaryFirst = 10;
    static constexpr int waterLimiterBoundarySecond = 25;

    // Starts a new course: the start lane and the first 15 lanes.
    void LoadLevel();
    void LoadCourse(int) override { LoadLevel(); }
    // Appends one lane, continuing the current run or starting a new one.
    void GenerateNewSegment();
    // Creates one lane of run kind `type`; a code outside 0–4 creates nothing.
    void AddNewSegmentToLevel(int type);
    // Lets lane segmentIndex style itself from its neighbours and applies the exclusions.
    void SetSegmentTextures(int segmentIndex, bool secondTimeSettingUp);
    // Grows the course by at most one lane and applies the culling window.
    void CullOffScreenSegments(float screenZ) override;
    void ClearLevel() override;

    // One preset per line, "\r" dropped, fields split at "," keeping empty ones;
    // an empty line (also after a final line break) is a preset with one empty field.
    static std::vector<std::vector<std::string>> ParsePresets(std::string_view text, std::string_view source = "presets");
    // Reads the three preset files into their lists.
    void LoadPresets();

    // The lane component of segments[index], or null.
    Segment* SegmentAt(int index) const;
    int LaneCount() const { return static_cast<int>(segments.size()); }

protected:
    void Awake() override;

private:
    static int RunLength(int kind, int r, int stepIndex);
    const std::vector<std::string>& Pick(const std::vector<std::vector<std::string>>& presets) const;

    LaneWindow window_;
    bool presetsLoaded_ = false;
};
