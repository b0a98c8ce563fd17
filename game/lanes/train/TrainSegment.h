#pragma once
// A train track: now and then a fast train of three cars crosses it. Two
// seconds before each train the signals flash and a warning sounds, louder the
// nearer the player is. Level lines give only a direction; speed and spawn
// digits are ignored.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/lanes/Segment.h"

#include <vector>

class TrafficLight;

class TrainSegment : public Segment {
public:
    static constexpr float TrainSpeed = 12.0f;
    static constexpr float WarningLead = 2.0f;   // seconds between warning and train
    static constexpr float WarningFloor = 0.35f;  // the softest warning, from far away
    static constexpr int CarsPerTrain = 3;
    static constexpr float CarInterval = 0.2f;   // seconds between the cars of one train

    // Settings (the lane template's).
    engine::Ref<engine::Transform> leftSpawn;   // trains heading +x start here
    engine::Ref<engine::Transform> rightSpawn;  // trains heading -x start here; every car takes its rotation
    engine::TemplatePtr spawnObject;            // one car
    std::vector<engine::Ref<TrafficLight>> trafficLights;
    engine::AudioClipPtr trainSound;
    // Plays the warning. The game's audio controller has no one-shot play yet;
    // the lane's own source stands in for it.
    engine::Ref<engine::AudioSource> warningSource;

    float laneSpeed = 0;  // TrainSpeed once running
    int laneDirection = 1;
    float spawnTime = 0;
    float spawnTimerLength = 0;
    bool hasFlashed = false;

    void SetDirection(int newDir) override;
    void PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) override;
    void StartRunning() override;
    void ListPieces(engine::PieceRefs& refs) override { refs(leftSpawn), refs(rightSpawn); }

    // The warning's loudness for a player that many lanes away: full within
    // two lanes, softer further off, never below WarningFloor.
    static float WarningVolume(float laneDistance);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Warn();
    void SpawnCar();
    engine::Routine TrainRunIE();

    bool directionGiven_ = false;
};
