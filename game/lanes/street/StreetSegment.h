#pragma once
// A street: rolling carts cross it in one direction at one of two speeds.
// Both street kinds of the level file use it (their templates offer different
// movers) and both report the type Street.
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/lanes/MovingLane.h"

#include <string>
#include <vector>

class ShoppingCartCharacter;

class StreetSegment : public MovingLane {
public:
    StreetSegment() : MovingLane({2.0f, 4.0f}, {2.0f, 2.5f, 3.0f}) {}

    // Settings (the lane template's).
    engine::Ref<engine::Transform> leftSpawn;   // movers heading +x start here
    engine::Ref<engine::Transform> rightSpawn;  // movers heading -x start here
    std::vector<engine::TemplatePtr> spawnObjects;
    std::vector<engine::Ref<engine::MeshRenderer>> groundRenderers;
    engine::Ref<engine::GameObject> leftSign;
    engine::Ref<engine::GameObject> rightSign;
    std::string topLinesTex;
    std::string bottomLinesTex;
    std::string bothLinesTex;
    // Lane-edge markings drawn as objects, shown to match the chosen texture:
    // dashes where the neighbour is a street, a solid kerb line elsewhere. Optional.
    engine::Ref<engine::GameObject> topDashes, bottomDashes, topKerbLine, bottomKerbLine;

    float spawnTime = 0;
    float spawnTimerLength = 0;

    void PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) override;
    void StartRunning() override;

    // Draws another speed while it matches the street behind (99: none), starts
    // the lane and puts one mover half-way across after up to half a second.
    void SetExclusions(int speedExclusion);
    // Never the speed of the street behind.
    void FollowLanes(const Segment* behind, const Segment* twoBehind) override;
    void ListPieces(engine::PieceRefs& refs) override {
        refs(leftSpawn), refs(rightSpawn), refs(groundRenderers), refs(leftSign), refs(rightSign);
        refs(topDashes), refs(bottomDashes), refs(topKerbLine), refs(bottomKerbLine);
    }
    void SpawnStartTrinklets();

    // laneSpeeds[laneSpeed]: what every mover of this lane rolls at.
    float CurrentSpeed() const;

    void Awake() override;
    void Update() override;

private:
    engine::Transform* SpawnPointForDirection() const;
    ShoppingCartCharacter* SpawnMover(const engine::Vec3& position, const engine::Quat& rotation);
    void ShowMarkings(bool dashedTop, bool dashedBottom);

    double startMoverAt_ = -1;  // scaled game time of the pending start mover; < 0: none
    bool warnedEmpty_ = false;
};
