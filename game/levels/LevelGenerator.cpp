/*
 * Builds a course from a parsed level and switches its lanes on and off as the view moves.
 * LoadLevel creates the start lane, then the file's lanes, which go in the same order into
 * segments and window_, and then the end lane. Lanes are styled only once all of them stand,
 * because each one looks at both neighbours. CullOffScreenSegments then decides what is active,
 * with window_ handling the file's lanes and a direct test handling the start and end lanes.
 * ClearLevel has to come before another load, since loading adds to what is there.
 */
#include "game/levels/LevelGenerator.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/lanes/Segment.h"
#include "game/lanes/end/EndGameSegment.h"
#include "game/state/levels/LevelFormat.h"
#include "game/state/levels/LevelsController.h"

using engine::GameObject;
using engine::Log;

namespace {
const engine::Quat kNoRotation{1, 0, 0, 0};
}

// The time scale is global, so a value left over from earlier play would otherwise carry into this
// course.
void LevelGenerator::Awake() { engine::Time::SetTimeScale(1); }

void LevelGenerator::LoadLevel(int level) {
    LevelsController* levels = LevelsController::Instance();
    // Without a catalogue nothing is built and the course stays as it was.
    if (!levels) {
        Log::Error("LevelGenerator: no level catalogue to load level " + std::to_string(level) + " from");
        return;
    }
    LoadLevel(levels->GetLevel(level));
}

void LevelGenerator::LoadLevel(const LevelFormat::Level& level) {
    Log::Info(std::to_string(level.lineCount()) + " SEGMENTS FOUND");
    const std::string& trinkletName = level.header.trinkletName;
    if (spawnSegmentPrefab) startSegment = &engine::Instantiate(*spawnSegmentPrefab, spawnOffset, kNoRotation, &transform());
    else Log::Error("LevelGenerator: no start lane template");

    // This adds to the count instead of setting it; ClearLevel brings it back to 0.
    presentCount += level.presents;
    for (const LevelFormat::LaneLine& line : level.lanes) {
        // A line without a head builds no lane, and neither does one without a template. Position
        // comes from line.row, so the lanes after it keep their places while their index in
        // segments falls behind their row.
        if (!line.head) continue;
        const engine::TemplatePtr& templ = TemplateFor(line.head->type);
        if (!templ) {
            Log::Error("LevelGenerator: no lane template for " + line.head->kind + " (line " +
                       std::to_string(line.row + 1) + ")");
            continue;
        }
        GameObject& lane = engine::Instantiate(
            *templ, spawnOffset + engine::Vec3(0, 0, static_cast<float>(line.row)), kNoRotation, &transform());
        if (Segment* segment = lane.GetComponent<Segment>()) {
            segment->SetTileArray(line.tokens);
            // Direction and speed are passed on only when the line gives them; otherwise the
            // setter is not called.
            if (line.head->direction) segment->SetDirection(*line.head->direction);
            if (line.head->speed) segment->SetSpeed(*line.head->speed);
            // The spawn range needs both ends; a line that gives just one leaves the range unset.
            if (line.head->spawnMin && line.head->spawnMax)
                segment->SetSpawnTimeRange(*line.head->spawnMin, *line.head->spawnMax);
        } else {
            Log::Error("LevelGenerator: lane template " + templ->name() + " has no lane component");
        }
        // Lanes enter the window inactive, which fits its empty range, so the first cull can
        // simply switch on those in view without a full pass.
        lane.SetActive(false);
        segments.emplace_back(&lane);
        window_.Add(lane);
    }

    PrepareLanes();

    const std::size_t n = segments.size();
    if (endSegmentPrefab) {
        // With 30 lanes on rows 0 to 29 the end lane stands at z 31, leaving z 30 free.
        GameObject& end = engine::Instantiate(*endSegmentPrefab,
                                              spawnOffset + engine::Vec3(0, 0, static_cast<float>(n + 1)), kNoRotation,
                                              &transform());
        endSegment = &end;
        if (auto* endLane = end.GetComponent<EndGameSegment>()) {
            endLane->LoadCharacter(trinkletName);
            // The end lane takes its style from the last lane before it; with no lanes that step
            // is skipped.
            if (n > 0)
                if (Segment* last = SegmentAt(n - 1)) endLane->PrepareSegment(last->type);
            if (GameObject* waiting = endLane->GetEndGameCharacter())
                endGameCharacterAnimator = waiting->GetComponentInChildren<engine::Animator>(true);
        }
    } else {
        Log::Error("LevelGenerator: no end lane template");
    }
}

void LevelGenerator::PrepareLanes() {
    const std::size_t n = segments.size();
    for (std::size_t k = 0; k < n; ++k) {
        Segment* lane = SegmentAt(k);
        if (!lane) continue;
        // The outermost lanes get NONE on their open side. The start and end lanes are not in
        // segments, so they never count as neighbours here.
        Segment* previous = k > 0 ? SegmentAt(k - 1) : nullptr;
        Segment* next = k + 1 < n ? SegmentAt(k + 1) : nullptr;
        lane->PrepareSegment(previous ? previous->type : SegmentType::NONE, next ? next->type : SegmentType::NONE,
                             false);

        lane->FollowLanes(previous, nullptr);
    }
}

Segment* LevelGenerator::SegmentAt(std::size_t index) const {
    // Null covers an index past the end, a lane that is gone and a lane without a Segment, so
    // callers need only one check.
    if (index >= segments.size() || !segments[index]) return nullptr;
    return segments[index]->GetComponent<Segment>();
}

engine::Animator* LevelGenerator::GetEndGameCharacterAnimator() const { return endGameCharacterAnimator.get(); }

void LevelGenerator::CullOffScreenSegment(GameObject* lane, float screenZ) {
    if (!lane) return;
    // The z is read afresh here, whereas window_ goes by the z stored when the lane was added.
    const bool inside = LaneWindow::InWindow(lane->transform().position().z, screenZ);
    if (lane->activeSelf() != inside) lane->SetActive(inside);
}

void LevelGenerator::CullOffScreenSegments(float screenZ) {
    window_.Apply(screenZ);
    CullOffScreenSegment(startSegment.get(), screenZ);
    CullOffScreenSegment(endSegment.get(), screenZ);
}

void LevelGenerator::ShowAllSegments() {
    for (const auto& lane : segments)
        if (lane) lane->SetActive(true);
    if (endSegment) endSegment->SetActive(true);
    if (startSegment) startSegment->SetActive(true);
    // The lanes changed without window_ knowing. If its range were [11, 33) of 50 lanes, a cull at
    // the same screenZ would see no difference and leave all 50 active.
    window_.Invalidate();
}

void LevelGenerator::ClearLevel() {
    if (startSegment) engine::Destroy(startSegment.get());
    for (const auto& lane : segments)
        if (lane) engine::Destroy(lane.get());
    if (endSegment) engine::Destroy(endSegment.get());
    segments.clear();
    // Old z values left in the window would make the first lane of the next level count as out of
    // order.
    window_.Clear();
    startSegment.reset();
    endSegment.reset();
    endGameCharacterAnimator.reset();
    presentCount = 0;
}
