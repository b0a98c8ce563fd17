#include "game/lanes/street/StreetSegment.h"
#include "game/lanes/LanePieces.h"
#include "game/lanes/MoverPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/PlayState.h"

#include <algorithm>

namespace {

bool IsStreet(SegmentType type) { return type == SegmentType::Street || type == SegmentType::StreetPawlets; }

} // namespace

void StreetSegment::Awake() {
    type = SegmentType::Street;
    // A lane made under an inactive parent wakes only after the generator has
    // configured it: keep what the level line gave. Both draws happen anyway so
    // a seeded run draws the same numbers whichever way the lane was made.
    const int drawnSpeed = engine::Random::Range(0, 2);
    const int drawnDirection = engine::Random::Range(0, 2) == 0 ? 1 : -1;
    if (!speedGiven_) laneSpeed = drawnSpeed;
    if (!directionGiven_) direction = drawnDirection;
}

void StreetSegment::PrepareSegment(SegmentType previousSegment, SegmentType nextSegment, bool secondRun) {
    SetShown(leftSign, false);
    SetShown(rightSign, false);
    if (!IsStreet(previousSegment)) {
        const int r = engine::Random::Range(0, 100);
        if (r > 66) SetShown(leftSign, true);
        else if (r > 33) SetShown(rightSign, true);
    }

    const bool behind = IsStreet(previousSegment);
    const bool ahead = IsStreet(nextSegment);
    const std::string* texture = nullptr;
    if (behind && ahead) texture = &bothLinesTex;
    else if (behind) texture = &bottomLinesTex;
    else if (ahead) texture = &topLinesTex;
    if (texture) {
        for (const auto& renderer : groundRenderers) {
            if (!renderer) continue;
            // Road materials are shared between lanes: restyle a copy of our own.
            engine::MaterialPtr own = renderer->material() ? renderer->material()->Clone()
                                                           : std::make_shared<engine::Material>("Road");
            own->texture = *texture;
            renderer->SetMaterial(own);
        }
        ShowMarkings(ahead, behind);
    }

    if (!secondRun) StartRunning();
}

void StreetSegment::ShowMarkings(bool dashedTop, bool dashedBottom) {
    SetShown(topDashes, dashedTop);
    SetShown(topKerbLine, !dashedTop);
    SetShown(bottomDashes, dashedBottom);
    SetShown(bottomKerbLine, !dashedBottom);
}

void StreetSegment::StartRunning() { running = true; }

void StreetSegment::SetExclusions(int speedExclusion) {
    while (laneSpeed == speedExclusion) laneSpeed = engine::Random::Range(0, 2);
    StartRunning();
    // Kept as a time rather than a routine: the generators set exclusions while
    // the lane is still switched off, and the mover must still come.
    startMoverAt_ = engine::Time::timeAsDouble() + engine::Random::Range(0.0f, 0.5f);
}

float StreetSegment::CurrentSpeed() const {
    if (laneSpeeds.empty()) return 0;
    return laneSpeeds[static_cast<std::size_t>(std::clamp(laneSpeed, 0, static_cast<int>(laneSpeeds.size()) - 1))];
}

engine::Transform* StreetSegment::SpawnPointForDirection() const {
    return direction == 1 ? leftSpawn.get() : rightSpawn.get();
}

ShoppingCartCharacter* StreetSegment::SpawnMover(const engine::Vec3& position, const engine::Quat& rotation) {
    if (spawnObjects.empty()) {
        if (!warnedEmpty_) engine::Log::Warning("Street lane '" + gameObject().name() + "' has no movers to spawn");
        warnedEmpty_ = true;
        return nullptr;
    }
    const engine::TemplatePtr& chosen =
        spawnObjects[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(spawnObjects.size())))];
    if (!chosen) return nullptr;
    engine::GameObject& made = MoverPool::Current().Take(chosen, position, rotation, &transform());
    auto* mover = made.GetComponent<ShoppingCartCharacter>();
    if (mover) mover->ConfigureCharacter(CurrentSpeed(), direction);
    return mover;
}

void StreetSegment::SpawnStartTrinklets() {
    engine::Transform* spawn = SpawnPointForDirection();
    if (!spawn) return;
    const engine::Vec3 at = spawn->position();
    SpawnMover({direction == 1 ? 6.0f : 4.0f, at.y, at.z}, spawn->rotation());
}

void StreetSegment::Update() {
    if (startMoverAt_ >= 0 && engine::Time::timeAsDouble() >= startMoverAt_) {
        startMoverAt_ = -1;
        SpawnStartTrinklets();
    }
    if (!running || !LevelRunning()) return;

    spawnTime += engine::Time::deltaTime();
    if (spawnTime > spawnTimerLength) {
        if (engine::Transform* spawn = SpawnPointForDirection()) SpawnMover(spawn->position(), spawn->rotation());
        spawnTime = 0;
        const int count = static_cast<int>(spawnTimes.size());
        if (count > 0) {
            // A level line whose minimum digit is above the table still gets its longest interval.
            const int index = std::clamp(engine::Random::Range(spawnTimeMin, spawnTimeMax), 0, count - 1);
            spawnTimerLength = spawnTimes[static_cast<std::size_t>(index)];
        }
    }
}

void StreetSegment::FollowLanes(const Segment* behind, const Segment* twoBehind) {
    const auto* street =
        behind && behind->type == SegmentType::Street ? dynamic_cast<const StreetSegment*>(behind) : nullptr;
    SetExclusions(street ? street->GetLaneSpeed() : 99);  // 99: no street behind
}
