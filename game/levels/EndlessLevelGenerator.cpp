/*
 * Builds an endless row of lanes in runs of one kind. LoadLevel places the start lane and the
 * first stretch, and CullOffScreenSegments later adds lanes as screenZ advances. Both go through
 * GenerateNewSegment, which picks the kind, has AddNewSegmentToLevel create the lane, and then
 * styles it and the lane before it with SetSegmentTextures. The upcoming and segment counters
 * carry the state of the current run between calls. ClearLevel must come before another LoadLevel,
 * which would otherwise keep the lanes already there.
 */
#include "game/levels/EndlessLevelGenerator.h"

#include "engine/render/FoldedLeaves.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/lanes/Segment.h"
#include "game/levels/LevelGenerator.h"
#include "game/state/levels/LevelFormat.h"

#include <algorithm>

using engine::GameObject;
using engine::Log;
using engine::Random;

namespace {
const engine::Quat kNoRotation{1, 0, 0, 0};
const std::vector<std::string> kLogRiverTiles{"EMP"};
// Pick returns by reference, so its fallback has to outlive the call.
const std::vector<std::string> kNoTiles{""};
} // namespace

void EndlessLevelGenerator::Awake() {
    engine::Time::SetTimeScale(1);
    LoadPresets();
}

std::vector<std::vector<std::string>> EndlessLevelGenerator::ParsePresets(std::string_view text, std::string_view source) {
    return LevelFormat::ParsePresets(text, source);
}

void EndlessLevelGenerator::LoadPresets() {
    const auto read = [](const std::string& path) {
        const auto text = engine::Resources::LoadText(path);
        if (!text) {
            Log::Error("EndlessLevelGenerator: preset file " + path + " is missing");
            return std::vector<std::vector<std::string>>{};
        }
        return ParsePresets(*text, path);
    };
    pavementTilePresets = read(pavementTilePresetFile);
    grassTilePresets = read(grassTilePresetFile);
    lillieTilePresets = read(lillieTilePresetFile);
    presetsLoaded_ = true;
}

const std::vector<std::string>& EndlessLevelGenerator::Pick(const std::vector<std::vector<std::string>>& presets) const {
    if (presets.empty()) return kNoTiles;
    return presets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(presets.size())))];
}

void EndlessLevelGenerator::LoadLevel() {
    if (!presetsLoaded_) LoadPresets();
    if (spawnSegmentPrefab) startSegment = &engine::Instantiate(*spawnSegmentPrefab, spawnOffset, kNoRotation, &transform());
    else Log::Error("EndlessLevelGenerator: no start lane template");
    // A scene missing a lane template logs instead of laying lanes; don't spin on it.
    for (int tries = 0; LaneCount() < StartLanes && tries < 10 * StartLanes; ++tries) GenerateNewSegment();
}

int EndlessLevelGenerator::RunLength(int kind, int r, int stepIndex) {
    switch (kind) {
    case PavementRun:
    case GrassRun: return r < 50 ? 2 : r < 90 ? 3 : 4;
    case StreetRun: return r < 20 ? 1 : r < 70 ? 2 : r < 90 ? 3 : 4;
    case RiverRun:
        // Early river runs are kept short: below step 10 the length is 1, and below step 25 at
        // most 2. With r = 85 the result is 1 at step 5, 2 at step 12 and 4 at step 26.
        if (r < 20 || stepIndex < waterLimiterBoundaryFirst) return 1;
        if (r < 60 || stepIndex < waterLimiterBoundarySecond) return 2;
        return r < 80 ? 3 : 4;
    case TrainRun: return r < 40 ? 1 : r < 80 ? 2 : 3;
    default: return 1;
    }
}

void EndlessLevelGenerator::GenerateNewSegment() {
    int kind = upcomingSegmentType;
    // Zeroed counters force a draw on the first call. The kind must differ from the last one, and
    // as that starts at 0, a new course never opens with pavement.
    if (segmentSpawnIndex >= upcomingSegmentCount) {
        segmentSpawnIndex = 0;
        do kind = Random::Range(0, 5);
        while (kind == upcomingSegmentType);
        upcomingSegmentType = kind;
        const int r = Random::Range(0, 100);
        upcomingSegmentCount = RunLength(kind, r, segmentStepIndex);
    }
    const int before = LaneCount();
    AddNewSegmentToLevel(kind);
    if (LaneCount() == before) return;
    ++segmentSpawnIndex;
    // Stops at 26, which is past both river limits, so it need not grow with the course.
    if (segmentStepIndex <= waterLimiterBoundarySecond) ++segmentStepIndex;
    const int last = LaneCount() - 1;
    SetSegmentTextures(last, false);
    // The lane before was styled without a next neighbour, so it is styled again now that one
    // exists.
    if (LaneCount() >= 2) SetSegmentTextures(last - 1, true);
}

void EndlessLevelGenerator::AddNewSegmentToLevel(int type) {
    const engine::TemplatePtr* templ = nullptr;
    switch (type) {
    case PavementRun: templ = &pavementSegmentPrefab; break;
    case StreetRun: templ = pawletsPrefabs ? &streetTrinkletsSegmentPrefab : &streetSegmentPrefab; break;
    case RiverRun: templ = &riverSegmentPrefab; break;
    case TrainRun: templ = &trainSegmentPrefab; break;
    case GrassRun: templ = pawletsPrefabs ? &grassTrinkletsSegmentPrefab : &grassSegmentPrefab; break;
    default: return;
    }
    if (!*templ) {
        Log::Error("EndlessLevelGenerator: no lane template for run kind " + std::to_string(type));
        return;
    }
    const int before = LaneCount();
    // Lane index i stands at z = i + 1, because the start lane holds z = 0; the first 15 lanes
    // fill z 1 to 15.
    GameObject& lane =
        engine::Instantiate(**templ, spawnOffset + engine::Vec3(0, 0, static_cast<float>(before + 1)), kNoRotation,
                            &transform());
    Segment* segment = lane.GetComponent<Segment>();
    if (!segment) Log::Error("EndlessLevelGenerator: lane template " + (*templ)->name() + " has no lane component");

    switch (type) {
    case PavementRun:
        if (segment) segment->SetTileArray(Pick(pavementTilePresets));
        break;
    case GrassRun:
        if (segment) segment->SetTileArray(Pick(grassTilePresets));
        break;
    case RiverRun: {
        const int c = Random::Range(0, 100);
        // 81 to 99 are 19 draws in 100 that give a preset; the rest use the fixed log tiles.
        if (c >= 81) {
            if (segment) segment->SetTileArray(Pick(lillieTilePresets));
        } else {
            if (segment) segment->SetTileArray(kLogRiverTiles);
            // The new lane is not in segments yet, so before - 1 is the lane directly behind it.
            if (before >= 2 && segment) segment->SetLaneBehind(SegmentAt(before - 1));
        }
        break;
    }
    default: break;
    }
    lane.SetActive(false);
    // Lanes behind the player stay for the whole run: kept small while inactive.
    lane.AddComponent<engine::FoldedLeaves>();
    segments.emplace_back(&lane);
    window_.Add(lane);
}

Segment* EndlessLevelGenerator::SegmentAt(int index) const {
    if (index < 0 || index >= LaneCount() || !segments[static_cast<std::size_t>(index)]) return nullptr;
    return segments[static_cast<std::size_t>(index)]->GetComponent<Segment>();
}

void EndlessLevelGenerator::SetSegmentTextures(int segmentIndex, bool secondTimeSettingUp) {
    Segment* lane = SegmentAt(segmentIndex);
    if (!lane) return;
    // Styling looks for the lane's pieces: put back any it has folded away.
    if (auto* folded = lane->GetComponent<engine::FoldedLeaves>()) folded->Unfold();
    Segment* previous = SegmentAt(segmentIndex - 1);
    Segment* next = SegmentAt(segmentIndex + 1);
    lane->PrepareSegment(previous ? previous->type : SegmentType::NONE, next ? next->type : SegmentType::NONE,
                         secondTimeSettingUp);
    // The second pass only restyles. FollowLanes must not run again, since a street would schedule
    // another starting mover there.
    if (secondTimeSettingUp) return;

    lane->FollowLanes(previous, segmentIndex >= 3 ? SegmentAt(segmentIndex - 2) : nullptr);
}

void EndlessLevelGenerator::CullOffScreenSegments(float screenZ) {
    // With 15 lanes the limit is 15 - 12 = 3, so growth starts once screenZ passes 3. Growing
    // before Apply lets the new lane take part in the same call.
    if (screenZ > static_cast<float>(LaneCount() - LanesAhead)) GenerateNewSegment();
    window_.Apply(screenZ);
    LevelGenerator::CullOffScreenSegment(startSegment.get(), screenZ);
}

void EndlessLevelGenerator::ClearLevel() {
    if (startSegment) engine::Destroy(startSegment.get());
    for (const auto& lane : segments)
        if (lane) engine::Destroy(lane.get());
    segments.clear();
    window_.Clear();
    startSegment.reset();
    // A zero count makes the next GenerateNewSegment draw a fresh run, and a zero step index
    // brings the river limits back.
    upcomingSegmentType = 0;
    upcomingSegmentCount = 0;
    segmentSpawnIndex = 0;
    segmentStepIndex = 0;
}
