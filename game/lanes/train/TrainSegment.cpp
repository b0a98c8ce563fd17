/*
 * Runs a countdown that first warns and then sends a train of cars across the track. Update adds
 * up frame time while the lane and the game are running, calls Warn shortly before the interval
 * ends, then starts TrainRunIE, which spawns the cars through SpawnCar. StartRunning must come
 * before the first train, since it sets both the running flag and the speed handed to the cars.
 */
#include "game/lanes/train/TrainSegment.h"
#include "game/lanes/MoverPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "game/lanes/train/ShoppingCart.h"
#include "game/lanes/train/TrafficLight.h"
#include "game/lanes/PlayState.h"
#include "game/services/AudioController.h"
#include "game/state/master/MasterController.h"

#include <algorithm>
#include <cmath>

void TrainSegment::Awake() {
    type = SegmentType::Train;
    // A lane made under an inactive parent wakes after the generator set its
    // direction: keep it (the draw happens anyway).
    const bool reversed = engine::Random::Range(0, 2) == 1;
    if (!directionGiven_ && reversed) laneDirection = -1;
}

void TrainSegment::Start() { spawnTimerLength = engine::Random::Range(6.0f, 12.0f); }

void TrainSegment::SetDirection(int newDir) {
    laneDirection = newDir;
    directionGiven_ = true;
}

void TrainSegment::PrepareSegment(SegmentType, SegmentType, bool secondRun) {
    if (!secondRun) StartRunning();
}

void TrainSegment::StartRunning() {
    running = true;
    laneSpeed = TrainSpeed;
}

float TrainSegment::WarningVolume(float d) {
    // Louder the nearer the player, but never too soft to hear: a track in view
    // is a track the player may hop onto.
    float volume = 1.0f;
    if (d > 6) volume = 0.05f;
    else if (d > 4) volume = 0.15f;
    else if (d > 3) volume = 0.25f;
    else if (d > 2) volume = 0.4f;
    // The floor of 0.35 overrides the softer steps: 2.5 lanes away gives 0.4, while 3.5 gives 0.25
    // and is raised to 0.35.
    return std::max(volume, WarningFloor);
}

void TrainSegment::Warn() {
    const PlayState* manager = PlayState::Instance();
    const float playerZ = manager ? manager->GetCharacterPosition().z : 0.0f;
    const float volume = WarningVolume(std::fabs(transform().position().z - playerZ));
    MasterController* master = MasterController::Instance();
    if (AudioController* audio = master ? master->audioController.get() : nullptr)
        audio->PlayOneShot(trainSound, volume);
    else if (warningSource && trainSound && warningSource->isActiveAndEnabled())
        warningSource->PlayOneShot(trainSound, volume);
    for (const auto& light : trafficLights)
        if (light) light->FlashLights();
}

void TrainSegment::Update() {
    const PlayState* manager = PlayState::Instance();
    if (!running || !manager || !manager->GameRunning()) return;

    spawnTime += engine::Time::deltaTime();
    // With an interval of 6 seconds the warning comes after 4 and the train after 6; hasFlashed
    // limits it to one warning per train.
    if (spawnTime > spawnTimerLength - WarningLead && !hasFlashed) {
        Warn();
        hasFlashed = true;
        return;
    }
    if (spawnTime > spawnTimerLength) {
        StartCoroutine(TrainRunIE());
        spawnTime = 0;
        spawnTimerLength = engine::Random::Range(5.0f, 8.0f);
        hasFlashed = false;
    }
}

void TrainSegment::SpawnCar() {
    engine::Transform* from = laneDirection == 1 ? leftSpawn.get() : rightSpawn.get();
    // rightSpawn is required for either heading, because its rotation is used for every car.
    if (!from || !rightSpawn || !spawnObject) return;
    engine::GameObject& made = MoverPool::Current().Take(spawnObject, from->position(), rightSpawn->rotation(), &transform());
    if (auto* car = made.GetComponent<ShoppingCart>()) car->Configure(laneSpeed, laneDirection);
}

engine::Routine TrainSegment::TrainRunIE() {
    for (int i = 0; i < CarsPerTrain; ++i) {
        // The wait precedes every car but the first, so cars leave at about 0, 0.2 and 0.4
        // seconds, some 2.4 units apart at speed 12.
        if (i > 0) co_await engine::WaitForSeconds(CarInterval);
        SpawnCar();
    }
}
