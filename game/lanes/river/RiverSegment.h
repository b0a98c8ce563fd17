#pragma once
// A river: open water that drowns the player. A log river sends logs across in
// one direction at one of three speeds; a lily river has fixed pads at the
// cells its line marks LIL, and no logs.
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/lanes/MovingLane.h"

#include <string>
#include <vector>

class FloatingLog;

class RiverSegment : public MovingLane {
public:
    RiverSegment() : MovingLane({1.5f, 2.0f, 3.0f}, {3.0f, 3.5f, 4.0f}) {}

    static constexpr int LillyRiver = 0;
    static constexpr int LogRiver = 1;
    static constexpr int NoExclusion = 99;

    // Settings (the lane template's).
    engine::Ref<engine::Transform> leftSpawn;   // logs heading +x start here
    engine::Ref<engine::Transform> rightSpawn;  // logs heading -x start here
    engine::TemplatePtr logDoubleprefab;
    engine::TemplatePtr logTriplePrefab;
    engine::TemplatePtr lillySinglePrefab;
    // The far bank, dressed for the lane ahead: exactly one is shown.
    engine::Ref<engine::GameObject> standardParent, pavementParent, streetParent, streetTrinkletParent,
        trainSegment, grassParent;

    int directionBefore = 0;  // of the river behind; 0 when there is none
    int riverType = LillyRiver;
    float spawnTime = 0;
    float spawnTimerLength = 0;
    std::vector<std::string> tiles;

    void SetTileArray(const std::vector<std::string>& tileArray) override;
    void PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) override;
    void StartRunning() override;
    void FollowLanes(const Segment* behind, const Segment* twoBehind) override;
    void SetLaneBehind(Segment* behind) override;
    void ListPieces(engine::PieceRefs& refs) override {
        refs(leftSpawn), refs(rightSpawn), refs(standardParent), refs(pavementParent), refs(streetParent);
        refs(streetTrinkletParent), refs(trainSegment), refs(grassParent);
    }

    // Fixes kind and speed against the river behind (99: none), starts the lane
    // and places the start log: a lily river never follows a lily river, and
    // neighbouring rivers never share a speed.
    void SetExclusions(int speedExclusion, int typeExclusion);
    // Endless mode: after two log rivers flowing the same way, flow the other way.
    void SetExclusions(int previousSpeed1, int previousType1, int previousType2, int previousDirection1,
                       int previousDirection2);
    // Endless mode: never three log rivers in a row flowing the same way.
    void SetPreviousRiver(RiverSegment* last);

    int GetRiverType() const { return riverType; }
    int GetDirection() const { return direction; }
    // laneSpeeds[laneSpeed]: what every log of this river drifts at.
    float CurrentSpeed() const;

    void Awake() override;
    void Update() override;

private:
    engine::Transform* SpawnPointForDirection() const;
    FloatingLog* SpawnLog(const engine::TemplatePtr& log, const engine::Vec3& position, const engine::Quat& rotation);
    void PlaceStartLog();
    float DrawSpawnTime() const;

    bool padsPlaced_ = false;
};
