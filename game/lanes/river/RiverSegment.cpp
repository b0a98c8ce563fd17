/*
 * Runs one river lane: settles its kind, speed and direction, then either keeps logs coming or
 * lays fixed pads. FollowLanes looks at up to two lanes behind and goes through SetExclusions,
 * which must settle riverType, laneSpeed and direction before it starts the lane and places the
 * first log. From then on Update spawns logs at the side that direction selects. Logs and pads
 * both come from the shared MoverPool. SetTileArray has to come before the start, because the
 * tokens decide the kind and hold the pad cells.
 */
#include "game/lanes/river/RiverSegment.h"
#include "game/lanes/LanePieces.h"
#include "game/lanes/MoverPool.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/PlayState.h"

#include <algorithm>

namespace {

} // namespace

void RiverSegment::Awake() {
    type = SegmentType::River;
    // A lane made under an inactive parent wakes only after the generator has
    // configured it: keep what the level line gave (the draws happen anyway).
    const int drawnSpeed = engine::Random::Range(0, 3);
    const int drawnDirection = engine::Random::Range(0, 2) == 0 ? 1 : -1;
    if (!speedGiven_) laneSpeed = drawnSpeed;
    if (!directionGiven_) direction = drawnDirection;
}

void RiverSegment::SetTileArray(const std::vector<std::string>& tileArray) {
    // Drops the head token, so tiles[0] is the cell at x 0. An empty or head-only line leaves no
    // tiles, which makes this a log river.
    tiles.assign(tileArray.size() > 1 ? tileArray.begin() + 1 : tileArray.end(), tileArray.end());
    if (std::find(tiles.begin(), tiles.end(), "LIL") == tiles.end()) riverType = LogRiver;
}

void RiverSegment::PrepareSegment(SegmentType, SegmentType nextSegment, bool) {
    engine::Ref<engine::GameObject> shown;
    switch (nextSegment) {
    case SegmentType::Pavement:
    case SegmentType::NONE: shown = pavementParent; break;
    case SegmentType::Street: shown = streetParent; break;
    case SegmentType::StreetPawlets: shown = streetTrinkletParent; break;
    case SegmentType::River: shown = standardParent; break;
    case SegmentType::Train: shown = trainSegment; break;
    case SegmentType::Grass:
    case SegmentType::GrassPawlets: shown = grassParent; break;
    }
    // Every group is hidden before the chosen one is shown, so preparing the lane again for
    // another neighbour leaves no earlier bank visible.
    for (const auto* group : {&standardParent, &pavementParent, &streetParent, &streetTrinkletParent, &trainSegment,
                              &grassParent})
        SetShown(*group, false);
    SetShown(shown, true);
}

void RiverSegment::SetExclusions(int speedExclusion, int typeExclusion) {
    // After a lily river only the kind is forced and the drawn speed stays. Otherwise the speed is
    // redrawn until it differs: with 1 excluded the loop ends on 0 or 2. NoExclusion (99) matches
    // no drawn speed, so the loop never runs.
    if (typeExclusion == LillyRiver) riverType = LogRiver;
    else
        while (laneSpeed == speedExclusion) laneSpeed = engine::Random::Range(0, 3);
    // Kind and speed must be final here: StartRunning lays pads by riverType, and the start log
    // takes its speed and direction once, when it is configured.
    StartRunning();
    PlaceStartLog();
}

void RiverSegment::SetExclusions(int previousSpeed1, int previousType1, int previousType2, int previousDirection1,
                                 int previousDirection2) {
    // Direction is turned before delegating, because the call below already places a log on the
    // side it selects.
    if (previousType2 != LillyRiver && previousType1 != LillyRiver && previousDirection1 == previousDirection2)
        direction = -previousDirection1;
    SetExclusions(previousSpeed1, previousType1);
}

void RiverSegment::SetPreviousRiver(RiverSegment* last) {
    if (!last) {
        directionBefore = 0;
        return;
    }
    directionBefore = last->direction;
    // A directionBefore of 0 equals neither 1 nor -1, so a river with no river behind it never
    // forces a turn. Two rivers in a row at 1 make this one -1.
    if (last->directionBefore == last->direction) direction = -last->direction;
}

float RiverSegment::CurrentSpeed() const {
    // Leaving early on an empty list also keeps std::clamp from getting an upper bound of -1,
    // below its lower bound.
    if (laneSpeeds.empty()) return 0;
    return laneSpeeds[static_cast<std::size_t>(std::clamp(laneSpeed, 0, static_cast<int>(laneSpeeds.size()) - 1))];
}

float RiverSegment::DrawSpawnTime() const {
    if (spawnTimes.empty()) return 0;
    const int index =
        std::clamp(engine::Random::Range(spawnTimeMin, spawnTimeMax), 0, static_cast<int>(spawnTimes.size()) - 1);
    return spawnTimes[static_cast<std::size_t>(index)];
}

void RiverSegment::StartRunning() {
    // padsPlaced_ keeps a repeated start from laying a second set of pads. A token's index is its
    // x, so LIL at tiles[3] puts a pad at x 3.
    if (riverType == LillyRiver && !padsPlaced_ && lillySinglePrefab) {
        padsPlaced_ = true;
        const engine::Vec3 lane = transform().position();
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (tiles[i] == "LIL")
                MoverPool::Current().Take(lillySinglePrefab, {static_cast<float>(i), lane.y, lane.z},
                                          engine::Math::Identity, &transform());
    }
    // The first log comes soon after the start rather than a whole interval later.
    spawnTimerLength = DrawSpawnTime() - (spawnTimes.empty() ? 0.0f : spawnTimes[0]) + 0.5f;
    running = true;
}

engine::Transform* RiverSegment::SpawnPointForDirection() const {
    return direction == 1 ? leftSpawn.get() : rightSpawn.get();
}

FloatingLog* RiverSegment::SpawnLog(const engine::TemplatePtr& log, const engine::Vec3& position,
                                    const engine::Quat& rotation) {
    if (!log) return nullptr;
    engine::GameObject& made = MoverPool::Current().Take(log, position, rotation, &transform());
    auto* floating = made.GetComponent<FloatingLog>();
    // Configured on every take, since a reused log would otherwise drift as it did in its last
    // lane.
    if (floating) floating->ConfigureLog(CurrentSpeed(), direction);
    return floating;
}

void RiverSegment::PlaceStartLog() {
    if (riverType != LogRiver) return;
    engine::Transform* spawn = SpawnPointForDirection();
    if (!spawn) return;
    const engine::Vec3 at = spawn->position();
    // The start log stands out on the water at a fixed x, taking only height, depth and rotation
    // from the spawn point, so the lane has a log before the first timed one.
    SpawnLog(logDoubleprefab, {direction == 1 ? 4.0f : 6.0f, at.y, at.z}, spawn->rotation());
}

void RiverSegment::Update() {
    // The timer stands still while the level is not running, so no logs pile up during a pause.
    if (!running || riverType != LogRiver || !LevelRunning()) return;
    spawnTime += engine::Time::deltaTime();
    if (spawnTime > spawnTimerLength) {
        const engine::TemplatePtr& log = engine::Random::Range(0, 2) == 0 ? logDoubleprefab : logTriplePrefab;
        if (engine::Transform* spawn = SpawnPointForDirection()) SpawnLog(log, spawn->position(), spawn->rotation());
        spawnTime = 0;
        spawnTimerLength = DrawSpawnTime();
    }
}

void RiverSegment::FollowLanes(const Segment* behind, const Segment* twoBehind) {
    // The river two behind counts only when the lane directly behind is a river too; any other
    // lane between them lifts all exclusions.
    const auto* river = behind && behind->type == SegmentType::River ? dynamic_cast<const RiverSegment*>(behind) : nullptr;
    const auto* river2 =
        twoBehind && twoBehind->type == SegmentType::River ? dynamic_cast<const RiverSegment*>(twoBehind) : nullptr;
    if (!river) SetExclusions(NoExclusion, NoExclusion);
    else if (river2)
        SetExclusions(river->GetLaneSpeed(), river->GetRiverType(), river2->GetRiverType(), river->GetDirection(),
                      river2->GetDirection());
    else SetExclusions(river->GetLaneSpeed(), river->GetRiverType());
}

void RiverSegment::SetLaneBehind(Segment* behind) {
    // The cast yields null for a lane of another kind as well as for no lane, and both reset
    // directionBefore to 0.
    SetPreviousRiver(dynamic_cast<RiverSegment*>(behind));
}
