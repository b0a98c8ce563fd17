/*
 * Plays one level from start to finish in the real game engine, stepped at a fixed rate, and
 * reports whether and how a simulated player got through. A session boots the game with that
 * single level, checks that the gate and the presents can be reached at all, then steps frame by
 * frame. When a hop may be due, the lanes are read afresh from the live scene and a fewest-hops
 * route is planned over them. The careful player also predicts when movers will cover the cells
 * ahead, and the impatient modes skip that prediction. Level entry has to succeed before any lane
 * can be read.
 */
#include "tools/levelcheck/LevelBot.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/lanes/ContactTags.h"
#include "game/lanes/Segment.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/river/RiverSegment.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/street/StreetSegment.h"
#include "game/lanes/train/ShoppingCart.h"
#include "game/lanes/train/TrainSegment.h"
#include "game/levels/LevelGenerator.h"
#include "game/menus/GoalPanel.h"
#include "game/play/Character.h"
#include "game/play/CharacterMovementCheckManager.h"
#include "game/play/CharacterMovementCheckNode.h"
#include "game/play/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/services/prefs/GameClock.h"
#include "game/services/prefs/TavPlayerPrefs.h"
#include "game/state/levels/LevelFormat.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterModelLoader.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <map>
#include <optional>
#include <queue>
#include <random>
#include <tuple>

namespace LevelCheck {

namespace {

// The engine is stepped by this same amount, so times predicted in seconds and hops counted in
// frames stay in agreement.
constexpr float kStep = 1.0f / 60.0f;
// Columns are x = 0 to 9 and a cell's centre lies on the whole number.
constexpr int kColumns = 10;
// A hop lands on its ninth frame; the next may start on the frame after.
constexpr float kHop = 9 * kStep;
// The least time the bot keeps between itself and a mover in a cell.
constexpr float kMargin = 0.12f;
constexpr float kHalfBody = 0.3f;  // the player's volume is 0.6 wide
// Schedule tries no departure at or after this time, which also bounds its search when no mover
// ever comes near.
constexpr float kHorizon = 4.0f;   // seconds a crossing plan may look ahead
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr const char* kBootScene = "LevelCheckBoot";

// Hazard covers both streets and train tracks. Missing is what a row keeps when no lane object
// lies at its z, and such a row cannot be entered.
enum class RowKind { Static, Hazard, LogRiver, LillyRiver, End, Missing };
// Enterable refuses Water and Blocked. A lily river starts as all Water and gets its Pad cells
// from the volumes lying in it.
enum class Cell { Free, Blocked, Pad, Water, Gate };

struct Row {
    RowKind kind = RowKind::Missing;
    // Not owned. It points into the live scene, so a World is meant for the frame it was read in
    // and is rebuilt for each decision.
    engine::GameObject* object = nullptr;
    int direction = 1;  // of a log river
    Cell cells[kColumns] = {};
};

struct Span {
    // An open end is kInf, used for a mover that stands still. A start below zero means the mover
    // is already in the cell.
    float from, to;  // seconds from now
};

// The world as the bot reads it this frame.
struct World {
    std::vector<Row> rows;                    // by row (z): 0 start lane, n + 1 end lane
    // Sorted and without duplicates. A present's index here is its bit in a route's mask, so masks
    // from two different World values cannot be compared.
    std::vector<std::pair<int, int>> presents;  // (row, column) of each present still lying
};

bool IsStreetKind(SegmentType t) { return t == SegmentType::Street || t == SegmentType::StreetPawlets; }

// Rounds to the nearest row, so a player part-way through a hop already counts as in the row it is
// closer to: z = 2.4 gives row 2 and z = 2.6 gives row 3.
int RowOf(float z) { return static_cast<int>(std::lround(z)); }

// What the lane objects hold: kinds from the lane components, cells from the volumes.
World ReadWorld(const LevelGenerator& generator) {
    World world;
    std::vector<engine::GameObject*> objects;
    if (generator.startSegment) objects.push_back(generator.startSegment.get());
    for (const auto& lane : generator.segments)
        if (lane) objects.push_back(lane.get());
    if (generator.endSegment) objects.push_back(generator.endSegment.get());
    // Starting from 0 leaves at least one row even with no lanes. Rows are placed by position and
    // not by list order, so a gap between lanes stays Missing.
    int last = 0;
    for (engine::GameObject* o : objects) last = std::max(last, RowOf(o->transform().position().z));
    world.rows.resize(static_cast<std::size_t>(last) + 1);
    for (engine::GameObject* o : objects) {
        const int r = RowOf(o->transform().position().z);
        if (r < 0) continue;
        Row& row = world.rows[static_cast<std::size_t>(r)];
        row.object = o;
        const Segment* segment = o->GetComponent<Segment>();
        // The end lane is recognised by identity before its segment is looked at, so it stays End
        // whatever segment type it carries.
        if (o == generator.endSegment.get()) row.kind = RowKind::End;
        else if (!segment) row.kind = RowKind::Static;  // the start lane
        else if (IsStreetKind(segment->type) || segment->type == SegmentType::Train) row.kind = RowKind::Hazard;
        else if (segment->type == SegmentType::River) {
            const auto* river = static_cast<const RiverSegment*>(segment);
            row.kind = river->GetRiverType() == RiverSegment::LogRiver ? RowKind::LogRiver : RowKind::LillyRiver;
            row.direction = river->GetDirection();
        } else row.kind = RowKind::Static;
        const float z = static_cast<float>(r);
        for (auto& cell : row.cells) cell = row.kind == RowKind::LillyRiver ? Cell::Water : Cell::Free;
        for (engine::BoxCollider* volume : o->GetComponentsInChildren<engine::BoxCollider>(true)) {
            const std::string& tag = volume->gameObject().tag();
            const bool block = tag == ContactTags::Block, pad = tag == ContactTags::Lilly,
                       gate = tag == ContactTags::FinishGate, present = tag == ContactTags::Present;
            if (!block && !pad && !gate && !present) continue;
            const engine::Aabb box = volume->bounds();
            // A volume counts for a cell when the cell's centre lies strictly inside it, first in
            // z and then in x. A box from x = 2.6 to 4.4 covers columns 3 and 4, while one that
            // ends exactly at 3.0 does not cover column 3.
            if (!(box.min.z < z && z < box.max.z)) continue;
            for (int x = 0; x < kColumns; ++x) {
                const float fx = static_cast<float>(x);
                if (!(box.min.x < fx && fx < box.max.x)) continue;
                Cell& cell = row.cells[x];
                // A present leaves the cell's kind alone, so one lying in a Blocked cell is listed
                // but cannot be reached. Gate and Pad win over Blocked in whichever order the
                // volumes come, because they overwrite it and it does not overwrite them.
                if (present) world.presents.emplace_back(r, x);
                else if (gate) cell = Cell::Gate;
                else if (pad) cell = Cell::Pad;
                else if (block && cell != Cell::Gate && cell != Cell::Pad) cell = Cell::Blocked;
            }
        }
    }
    std::sort(world.presents.begin(), world.presents.end());
    // Two present volumes over one cell count once. Run compares this count with the number the
    // game wants collected.
    world.presents.erase(std::unique(world.presents.begin(), world.presents.end()), world.presents.end());
    return world;
}

// The bounds are tested first, so callers may pass a neighbour beyond the edge of the grid without
// checking it themselves.
bool Enterable(const World& world, int r, int c) {
    if (r < 0 || r >= static_cast<int>(world.rows.size()) || c < 0 || c >= kColumns) return false;
    const Row& row = world.rows[static_cast<std::size_t>(r)];
    if (row.kind == RowKind::Missing) return false;
    const Cell cell = row.cells[c];
    return cell == Cell::Free || cell == Cell::Pad || cell == Cell::Gate;
}

// ---- the route: fewest hops that take every present and end in the gate ----

struct Node {
    // The mask is part of the state because reaching the same cell with more presents taken is a
    // different place in the search. Without it the route could not go back over cells after a
    // detour to a present.
    int row, col, mask;
    // This order serves the map keys and also settles ties in the queue, so equal costs are
    // explored in the same sequence each time.
    bool operator<(const Node& o) const { return std::tie(row, col, mask) < std::tie(o.row, o.col, o.mask); }
    bool operator==(const Node& o) const { return row == o.row && col == o.col && mask == o.mask; }
};

struct Route {
    std::vector<Node> nodes;  // from the node after the start to the gate
    int hops = 0;
};

// With presents at (3, 2) and (5, 7) the second cell yields bit value 2, and a cell without a
// present yields 0, which leaves a mask unchanged when OR-ed in.
int PresentBit(const World& world, int r, int c) {
    for (std::size_t i = 0; i < world.presents.size(); ++i)
        if (world.presents[i].first == r && world.presents[i].second == c) return 1 << i;
    return 0;
}

// Dijkstra over (row, column, presents taken). On a log river the log carries
// the player downstream for nothing; from it one hops forward only.
std::optional<Route> PlanRoute(const World& world, Node start, bool needPresents) {
    // The mask that means everything is taken: three presents give 7. When presents are not needed
    // both this and the masks stay 0, so the first gate reached ends the search.
    const int full = needPresents ? (1 << world.presents.size()) - 1 : 0;
    start.mask |= needPresents ? PresentBit(world, start.row, start.col) : 0;
    std::map<Node, int> cost;
    std::map<Node, Node> from;
    using Item = std::pair<int, Node>;
    // The priority queue puts its greatest element on top, so the comparison is reversed to bring
    // out the cheapest node, and among equals the smallest.
    const auto later = [](const Item& a, const Item& b) { return a.first > b.first || (a.first == b.first && b.second < a.second); };
    std::priority_queue<Item, std::vector<Item>, decltype(later)> open(later);
    cost[start] = 0;
    open.push({0, start});
    while (!open.empty()) {
        const auto [d, n] = open.top();
        open.pop();
        // A node is pushed again when a cheaper way to it is found. The older, dearer entry stays
        // in the queue and is dropped here.
        if (d != cost[n]) continue;
        const Row& here = world.rows[static_cast<std::size_t>(n.row)];
        // The test is made when a node is taken out, not when it is first seen, since only then is
        // its cost known to be the least. A gate reached with presents still lying is passed
        // through like any other cell.
        if (here.cells[n.col] == Cell::Gate && n.mask == full) {
            Route route;
            route.hops = d;
            // The walk back stops at the start, which has no entry in the from map: its cost is 0
            // and relax accepts only a lower one. The start itself is left out, so a search that
            // begins at its goal returns an empty list, which the callers treat like no route.
            for (Node at = n; !(at == start); at = from[at]) route.nodes.push_back(at);
            std::reverse(route.nodes.begin(), route.nodes.end());
            return route;
        }
        const auto relax = [&](int r, int c, int step) {
            if (!Enterable(world, r, c)) return;
            // Entering a cell takes its present at once, so the new mask belongs to the cell being
            // entered.
            Node next{r, c, n.mask | (needPresents ? PresentBit(world, r, c) : 0)};
            const auto found = cost.find(next);
            if (found != cost.end() && found->second <= d + step) return;
            cost[next] = d + step;
            from[next] = n;
            open.push({d + step, next});
        };
        if (here.kind == RowKind::LogRiver) {
            // Drifting costs 0 because the player makes no hop. From column 3 on a log moving
            // right, leaving at column 6 still costs one hop in total, the one forward.
            relax(n.row, n.col + here.direction, 0);
            relax(n.row + 1, n.col, 1);
        } else {
            relax(n.row + 1, n.col, 1);
            relax(n.row - 1, n.col, 1);
            // On a lily river the route goes straight ahead or back; sideways moves are planned on
            // the other enterable rows.
            if (here.kind != RowKind::LillyRiver) {
                relax(n.row, n.col - 1, 1);
                relax(n.row, n.col + 1, 1);
            }
        }
    }
    return std::nullopt;
}

// ---- movers ahead in time ----

void AddSpan(std::vector<Span>& spans, float minX, float maxX, float v, float c, float t0) {
    // The span covers any overlap between the mover's box and the player's body, not just the
    // cell's centre. For column 4 the body reaches from 3.7 to 4.3.
    const float lo = c - kHalfBody, hi = c + kHalfBody;
    // Dividing by a speed near zero would be meaningless. A standing mover either covers the cell
    // from t0 on without end or does not touch it.
    if (std::fabs(v) < 1e-4f) {
        if (minX < hi && maxX > lo) spans.push_back({t0, kInf});
        return;
    }
    // These are the moments when the mover's box first and last touches the body. A box from 0 to
    // 1 at speed 2 meets column 4 from (3.7 - 1) / 2 = 1.35 s to (4.3 - 0) / 2 = 2.15 s. A
    // negative speed yields the two in reverse, hence the swap.
    float a = (lo - maxX) / v, b = (hi - minX) / v;
    if (a > b) std::swap(a, b);
    // Movers that have already passed are dropped. One still in the cell keeps its negative start,
    // so it overlaps any stay beginning now.
    if (b + t0 < 0) return;
    spans.push_back({a + t0, b + t0});
}

// When movers stand in cell c of a street or a track, seconds from now: the
// movers there now, the next spawn (its time is known) and the spawns after
// it (any interval the lane may draw).
std::vector<Span> MoverSpans(const Row& row, int c) {
    std::vector<Span> spans;
    if (!row.object) return spans;
    const float fc = static_cast<float>(c);
    // The widest mover seen in the lane stands in for the size of those yet to spawn. On an empty
    // lane the minimum half widths further down apply instead.
    float halfWidth = 0;
    for (auto* cart : row.object->GetComponentsInChildren<ShoppingCartCharacter>(true)) {
        auto* volume = cart->gameObject().GetComponent<engine::BoxCollider>();
        if (!volume) continue;
        const engine::Aabb box = volume->bounds();
        halfWidth = std::max(halfWidth, box.extents().x);
        // A cart that has been hit is treated as standing still, so it covers its cell for good.
        AddSpan(spans, box.min.x, box.max.x, cart->hit ? 0 : cart->speed * static_cast<float>(cart->direction), fc, 0);
    }
    for (auto* car : row.object->GetComponentsInChildren<ShoppingCart>(true)) {
        auto* volume = car->gameObject().GetComponent<engine::BoxCollider>();
        if (!volume) continue;
        const engine::Aabb box = volume->bounds();
        halfWidth = std::max(halfWidth, box.extents().x);
        AddSpan(spans, box.min.x, box.max.x, car->speed * static_cast<float>(car->direction), fc, 0);
    }
    if (auto* street = row.object->GetComponent<StreetSegment>()) {
        engine::Transform* spawn = street->direction == 1 ? street->leftSpawn.get() : street->rightSpawn.get();
        if (!spawn) return spans;
        const float w = std::max(halfWidth, 0.5f);
        const float v = street->CurrentSpeed() * static_cast<float>(street->direction);
        const float x = spawn->position().x;
        // The first entry is the time left on the running timer, held at 0 when the timer is
        // already overdue.
        std::vector<float> times{std::max(0.0f, street->spawnTimerLength - street->spawnTime)};
        // The list grows while it is walked, so each spawn time leads on to the ones that may
        // follow it. A first spawn at 1 s with intervals of 2 and 3 s gives 1, 3, 4, 5, 6 and 7.
        // The size test stops the growth when short intervals would multiply the times.
        for (std::size_t i = 0; i < times.size() && times.size() < 64; ++i) {
            for (int k = std::max(0, street->spawnTimeMin); k < std::min(street->spawnTimeMax, 3); ++k) {
                const float t = times[i] + street->spawnTimes[static_cast<std::size_t>(k)];
                // Times past the planning horizon are kept for a few seconds more, and equal ones
                // are dropped so they do not use up the limit.
                if (t < kHorizon + 4 && std::find(times.begin(), times.end(), t) == times.end()) times.push_back(t);
            }
        }
        // One lane cannot spawn at all of these times, but the bot does not know which will be
        // drawn, so it keeps clear of every listed one.
        for (float t : times) AddSpan(spans, x - w, x + w, v, fc, t);
    } else if (auto* track = row.object->GetComponent<TrainSegment>()) {
        engine::Transform* spawn = track->laneDirection == 1 ? track->leftSpawn.get() : track->rightSpawn.get();
        if (!spawn) return spans;
        const float w = std::max(halfWidth, 1.1f);
        const float v = TrainSegment::TrainSpeed * static_cast<float>(track->laneDirection);
        const float x = spawn->position().x;
        const float next = std::max(0.0f, track->spawnTimerLength - track->spawnTime);
        std::vector<float> trains{next};
        // The train after the next is assumed at each quarter second from 5 to 8 s behind it, 13
        // candidates in all. Each candidate below is spread into its cars, one CarInterval apart.
        for (float later = 5.0f; later <= 8.0f; later += 0.25f) trains.push_back(next + later);
        for (float t : trains)
            for (int car = 0; car < TrainSegment::CarsPerTrain; ++car)
                AddSpan(spans, x - w, x + w, v, fc, t + static_cast<float>(car) * TrainSegment::CarInterval);
    }
    return spans;
}

// The least gap between [from, to] and the spans (negative: they overlap).
float Clearance(const std::vector<Span>& spans, float from, float to) {
    float gap = kInf;
    for (const Span& s : spans) {
        // Ends that merely touch fall through to the overlap case. With no spans at all the gap
        // stays infinite.
        if (s.to < from) gap = std::min(gap, from - s.to);
        else if (s.from > to) gap = std::min(gap, s.from - to);
        else return -1;
    }
    return gap;
}

// Can the player stand in chain[i] from `enter` and go on through the rest of
// the chain (each cell left no sooner than a hop after it was entered)? The
// earliest way wins; gap gets the narrowest clearance on it.
bool Schedule(const std::vector<std::vector<Span>>& chain, std::size_t i, float enter, float& gap) {
    if (i == chain.size()) return true;
    // Departures are tried every second frame, starting with the first one that a finished hop
    // allows. If the rest of the chain fails for one departure, the loop waits longer in this cell
    // and tries again.
    for (float leave = enter + kHop; leave < kHorizon; leave += 2 * kStep) {
        // The player is counted in this cell until the hop out of it has ended, and in the next
        // cell from the moment that hop starts. Entering at 0 and leaving at 0.15 occupies the
        // cell until 0.30, so a mover arriving at 0.45 leaves 0.15 and passes, while one at 0.35
        // leaves 0.05 and fails.
        const float clear = Clearance(chain[i], enter, leave + kHop);
        if (clear < kMargin) break;  // a longer stay only meets the mover sooner
        float rest = kInf;
        if (Schedule(chain, i + 1, leave, rest)) {
            // The caller's gap is written on success alone. After a failed search it still holds
            // what the caller put there.
            gap = std::min(clear, rest);
            return true;
        }
    }
    return false;
}

// ---- the run ----

FaceDirection DirectionTo(int dr, int dc) {
    // A row difference takes precedence over a column difference. Route neighbours differ in just
    // one of them.
    if (dr > 0) return FaceDirection::Up;
    if (dr < 0) return FaceDirection::Down;
    return dc < 0 ? FaceDirection::Left : FaceDirection::Right;
}

// Returns null when the character has no movement checker. Decide then takes the way as Free,
// while KerbWiseHop waits, because it needs to see a log.
CharacterMovementCheckNode* Probe(Character& character, FaceDirection d) {
    CharacterMovementCheckManager* probes = character.movementChecker.get();
    if (!probes) return nullptr;
    switch (d) {
    case FaceDirection::Up: return probes->forwardNode.get();
    case FaceDirection::Down: return probes->backwardNode.get();
    case FaceDirection::Left: return probes->leftNode.get();
    case FaceDirection::Right: return probes->rightNode.get();
    }
    return nullptr;
}

// Sets process-wide state in its constructor, such as preferences, clock, random seed and scenes,
// so two sessions must not overlap in time.
class Session {
public:
    Session(const std::string& fileName, const std::string& text, const PlayOptions& options) : options_(options) {
        engine::Log::SetEcho(false);
        engine::Application::ClearQuitRequest();
        engine::Application::SetTargetFrameRate(-1);
        // Clears stored preferences so that earlier runs cannot influence this one. The prompt
        // flag has to be set after this or it would be wiped as well.
        engine::PlayerPrefs::DeleteAll();
        // A returning player: the first launch's notifications prompt would cover play.
        engine::PlayerPrefs::SetInt("Notifications_PromptDisplayed", 1);
        Tavrin::TavPlayerPrefs::ResetState();
        GameClock::Pin(Tavrin::DateTime::FromUtc(2026, 6, 1, 10, 0, 0));
        // The same seed is used for the engine's random draws and for the dawdling in Run, which
        // makes a try repeatable.
        engine::Random::InitState(options.seed);
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(options.contentDir);
        CharacterModelLoader::Register();
        GameScenes::RegisterAll(false);
        const LevelFile file{fileName, text};
        // The scene is built later, when EnterLevel loads it, so the lambda keeps its own copy of
        // the file. The controller's level list is replaced by this one level, which is why index
        // 0 is the one to start.
        engine::SceneManager::RegisterScene(kBootScene, [file] {
            MasterController& master = BuildMasterControllerObject({.tv = false, .loadContent = false});
            master.levelsController->levelFiles = {file};
        });
    }
    ~Session() {
        // The engine is shut down first, while the pinned clock and the loaded resources are still
        // in place for whatever the shutdown runs.
        engine_.Shutdown();
        GameClock::Unpin();
        engine::Resources::Clear();
        engine::Log::SetEcho(true);
    }

    PlayResult Run(const std::string& text) {
        PlayResult result;
        const LevelFormat::Level level = LevelFormat::ParseLevel(text);
        result.perfect = level.perfectSteps;
        for (const auto& lane : level.lanes) {
            if (!lane.head) continue;
            ++result.lanes;
            const SegmentType t = lane.head->type;
            if (IsStreetKind(t) || t == SegmentType::Train) ++result.movingLanes;
            // A river counts as moving when no token after the first is LIL, which means it
            // carries logs and not lilies.
            if (t == SegmentType::River &&
                std::find(lane.tokens.begin() + 1, lane.tokens.end(), "LIL") == lane.tokens.end())
                ++result.movingLanes;
        }
        if (!EnterLevel()) {
            result.reason = "the level scene did not start";
            return result;
        }
        GameManager& manager = *manager_;
        Character* character = manager.character.get();
        LevelGenerator* generator = manager.generator.get();
        if (!character || !generator) {
            result.reason = "the level scene has no character or lanes";
            return result;
        }
        {
            // Every present counted must lie where the player can take it.
            const World world = ReadWorld(*generator);
            // This count comes before the path checks: a present missing from the grid has no bit
            // in the mask, so the planner could not notice its absence.
            if (static_cast<int>(world.presents.size()) < manager.presentsToCollect) {
                result.reason = "blocked present: " + std::to_string(manager.presentsToCollect - world.presents.size()) +
                                " of " + std::to_string(manager.presentsToCollect) + " lie where none is placed";
                return result;
            }
            const Node start{0, 4, 0};
            // Planned first without presents, so that an unreachable gate is reported as such and
            // not blamed on a present.
            if (!PlanRoute(world, start, false)) {
                result.reason = "no path to the gate";
                return result;
            }
            if (!PlanRoute(world, start, true)) {
                result.reason = "blocked present: no path takes every present";
                return result;
            }
        }

        // Frames before the game is running, or while it is paused, count towards this limit too,
        // since the loop advances whether or not a hop is considered.
        const int maxFrames = static_cast<int>(options_.maxSeconds / kStep);
        int frame = 0, nextImpatient = 0;
        if (options_.impatient) {
            // Each try dawdles a while before the first hop, so the tries meet the
            // movers at different moments (the lanes' own draws vary with the seed too).
            std::mt19937 dawdle(options_.seed);
            // With firstHopWithin at 2 s, the first hop falls due somewhere in the first 120
            // frames.
            nextImpatient = static_cast<int>(std::uniform_real_distribution<float>(0.0f, options_.firstHopWithin)(dawdle) / kStep);
        }
        std::size_t routeAt = 0;
        std::map<const TrainSegment*, bool> flashed;
        for (; frame < maxFrames; ++frame) {
            if (manager.haveWon || manager.GetHaveLost()) break;
            if (manager.GameRunning()) {
                CountTrains(*generator, character->transform().position().z, flashed, result.trainsMet);
                if (options_.impatient && options_.kerbWise) {
                    // Hops are considered only while the character stands with its controls free.
                    // A hop that is due but not yet possible stays due and is tried on the next
                    // frame.
                    if (frame >= nextImpatient && !character->lockControl && character->movePercentage >= 1) {
                        std::string stuck;
                        const std::optional<bool> hopped = KerbWiseHop(*character, *generator, result, stuck);
                        if (!hopped) {
                            result.reason = stuck;
                            break;
                        }
                        // A wait looks again next frame; a hop waits its half second.
                        if (*hopped) nextImpatient = frame + static_cast<int>(std::lround(options_.hopEvery / kStep));
                    }
                } else if (options_.impatient) {
                    if (frame >= nextImpatient) {
                        // With hopEvery at 0.5 s this is 30 frames, so a hop on frame 100 sets the
                        // next for frame 130. The fixed route keeps this beat whether or not the
                        // character is ready, and its entry is used up either way.
                        nextImpatient = frame + static_cast<int>(std::lround(options_.hopEvery / kStep));
                        if (routeAt < options_.route.size()) Hop(*character, options_.route[routeAt++], result);
                        else if (routeAt++ > options_.route.size() + 6) break;
                    }
                } else if (!character->lockControl && character->movePercentage >= 1) {
                    std::string stuck;
                    if (!Decide(*character, *generator, result, stuck)) {
                        result.reason = stuck;
                        break;
                    }
                }
            }
            engine_.Step(kStep);
        }
        result.seconds = static_cast<float>(frame) * kStep;
        result.steps = manager.stepsTaken;
        // A run may stop after the player has reached the end lane but before the game sets
        // haveWon. It still counts as won if the controls are locked, no death or loss is
        // recorded, enough presents were found and the player is in the end row.
        result.won = manager.haveWon || (character && character->lockControl && character->deathCause.empty() &&
                                         !manager.GetHaveLost() && manager.presentsFound >= manager.presentsToCollect &&
                                         RowOf(character->transform().position().z) >= generator->endSegment->transform().position().z - 0.5f);
        // A reason already given by the hop logic is kept. The specific causes of death are tested
        // before the general loss, which would otherwise hide them.
        if (!result.won && result.reason.empty()) {
            const std::string cause = character ? character->deathCause : "";
            if (cause == "water") result.reason = "drowned";
            else if (cause == "log") result.reason = "carried off by a log";
            else if (cause == "cart") result.reason = "hit by a cart";
            else if (cause == "train") result.reason = "hit by a train";
            else if (manager.GetHaveLost()) result.reason = "lost";
            else if (options_.impatient) result.reason = "route ended short of the gate";
            else result.reason = "no win after " + std::to_string(static_cast<int>(options_.maxSeconds)) + " s";
        } else if (result.won && result.steps > result.perfect) {
            result.reason = "won in " + std::to_string(result.steps) + " steps, over the perfect " +
                            std::to_string(result.perfect);
        }
        return result;
    }

private:
    bool EnterLevel() {
        engine::SceneManager::LoadScene(kBootScene);
        // One step lets the boot scene come up, after which the controller it builds can be
        // fetched.
        engine_.Step(kStep);
        MasterController* master = MasterController::Instance();
        if (!master) return false;
        master->SetCurrentLevel(0);
        master->StartLevel();
        const std::string scene = master->LevelSceneName();
        // Waits at most 900 steps, 15 seconds of game time, for the level scene to be active with
        // its manager present. The pointer is fetched again after one further step, and that later
        // one is kept.
        for (int i = 0; i < 900; ++i) {
            GameManager* found = GameManager::Instance();
            if (engine::SceneManager::GetActiveScene().name() == scene && found) break;
            engine_.Step(kStep);
        }
        engine_.Step(kStep);
        manager_ = GameManager::Instance();
        if (!manager_) return false;
        for (int i = 0; i < 900 && !manager_->gameRunning; ++i) {
            // The goal panel may appear some frames in, so its start button is tried before each
            // step until the game runs or the limit is reached.
            if (auto* panel = engine::FindObjectOfType<GoalPanel>()) panel->StartButtonPressed();
            engine_.Step(kStep);
        }
        return manager_->gameRunning;
    }

    static void CountTrains(const LevelGenerator& generator, float playerZ, std::map<const TrainSegment*, bool>& flashed,
                            int& met) {
        for (const auto& lane : generator.segments) {
            if (!lane) continue;
            const auto* track = lane->GetComponent<TrainSegment>();
            if (!track) continue;
            bool& was = flashed[track];
            // Counts the moment a track's flash begins, not each frame it lasts, so one track can
            // count again for a later train. Tracks behind the player are skipped: at z = 5 the
            // track in row 5 counts and the one in row 4 does not.
            if (track->hasFlashed && !was && lane->transform().position().z > playerZ - 0.5f) ++met;
            // Updated for skipped tracks as well, so the memory stays right whichever way the
            // player moves.
            was = track->hasFlashed;
        }
    }

    void Hop(Character& character, FaceDirection d, PlayResult& result) {
        character.TurnToDirection(d);
        character.Move(true);
        // Turning comes before moving because Move is given no direction. If the character still
        // stands at full percentage afterwards, no hop began and nothing is recorded.
        if (character.movePercentage < 1) result.route.push_back(d);
    }

    // The kerb-wise player's due hop: true when it hopped, false when it waits,
    // nothing when no way is left (with the reason).
    std::optional<bool> KerbWiseHop(Character& character, const LevelGenerator& generator, PlayResult& result,
                                    std::string& reason) {
        const World world = ReadWorld(generator);
        const engine::Vec3 at = character.transform().position();
        const int r = RowOf(at.z);
        if (r < 0 || r >= static_cast<int>(world.rows.size())) {
            reason = "off the lanes";
            return std::nullopt;
        }
        // A drifting log can carry the player to an x between columns or past the edge, so the
        // position is rounded and held within 0 to 9.
        const int c = std::clamp(static_cast<int>(engine::Math::Round(at.x)), 0, kColumns - 1);
        const Row& here = world.rows[static_cast<std::size_t>(r)];
        if (character.floatingOnLog && here.kind == RowKind::LogRiver) {
            // Off the log as soon as it can: forward, whatever the river ahead holds.
            if (!Enterable(world, r + 1, c)) return false;
            Hop(character, FaceDirection::Up, result);
            return true;
        }
        // From here on this player plans like the careful one but asks for no mover times: it hops
        // in front of carts and trains and waits just for logs.
        const std::optional<Route> route = PlanRoute(world, {r, c, 0}, true);
        if (!route || route->nodes.empty()) {
            reason = "no way on from row " + std::to_string(r) + " column " + std::to_string(c);
            return std::nullopt;
        }
        const Node next = route->nodes.front();
        const FaceDirection d = DirectionTo(next.row - r, next.col - c);
        if (world.rows[static_cast<std::size_t>(next.row)].kind == RowKind::LogRiver) {
            CharacterMovementCheckNode* probe = Probe(character, d);
            if (!probe || probe->GetCurrentMoveType() != MoveType::Log) return false;  // on the kerb till a log comes
        }
        Hop(character, d, result);
        return true;
    }

    // One standing frame: hop now, wait, or give up (false, with the reason).
    bool Decide(Character& character, const LevelGenerator& generator, PlayResult& result, std::string& reason) {
        const World world = ReadWorld(generator);
        const engine::Vec3 at = character.transform().position();
        const int r = RowOf(at.z);
        if (r < 0 || r >= static_cast<int>(world.rows.size())) {
            reason = "off the lanes";
            return false;
        }
        const int c = std::clamp(static_cast<int>(engine::Math::Round(at.x)), 0, kColumns - 1);
        const Row& here = world.rows[static_cast<std::size_t>(r)];
        const bool onLog = character.floatingOnLog && here.kind == RowKind::LogRiver;
        // Presents already taken are gone from the world: plan for the rest.
        const std::optional<Route> route = PlanRoute(world, {r, c, 0}, true);
        if (!route || route->nodes.empty()) {
            // Being without a route is not final on a log, because the current column changes as
            // it drifts.
            if (onLog) return true;  // carried along; a way may open downstream
            reason = "no path from row " + std::to_string(r) + " column " + std::to_string(c);
            return false;
        }
        const Node next = route->nodes.front();
        // A next node in the same row is the planner's free drift, which the log performs without
        // a hop.
        if (next.row == r && onLog) return true;  // ride on
        const int dr = next.row - r, dc = next.col - c;
        const FaceDirection d = DirectionTo(dr, dc);
        const Row& target = world.rows[static_cast<std::size_t>(next.row)];
        CharacterMovementCheckNode* probe = Probe(character, d);
        const MoveType type = probe ? probe->GetCurrentMoveType() : MoveType::Free;

        // The grid shows a log river as open water with free cells and cannot tell where the logs
        // are, so the live probe decides whether one is in reach.
        if (target.kind == RowKind::LogRiver) {
            if (type != MoveType::Log) return true;  // wait for a log
            Hop(character, d, result);
            return true;
        }
        if (target.kind == RowKind::LillyRiver && type != MoveType::Lilly) return true;
        if (target.kind != RowKind::LillyRiver && type == MoveType::Blocked) return true;

        // The hazard cells from here up to the next safe one: each must stay clear
        // while the player is in it, one hop after another.
        std::vector<std::vector<Span>> chain;
        // The player's own cell, when it is on a street or track, goes first in the chain. From a
        // safe row 2 with streets in rows 3 and 4, the chain holds two cells and stops at the safe
        // row 5.
        if (here.kind == RowKind::Hazard) chain.push_back(MoverSpans(here, c));
        for (const Node& n : route->nodes) {
            const Row& row = world.rows[static_cast<std::size_t>(n.row)];
            if (row.kind != RowKind::Hazard) break;
            chain.push_back(MoverSpans(row, n.col));
        }
        if (!chain.empty()) {
            float gap = kInf;
            bool go = false;
            if (here.kind == RowKind::Hazard) {
                // Standing on a street or track: leave now if the rest of the way is clear.
                std::vector<std::vector<Span>> ahead(chain.begin() + 1, chain.end());
                // Covers just the time needed to hop out. It feeds the reported gap but does not
                // forbid the hop, since staying would not avoid that mover either.
                const float stay = Clearance(chain[0], 0, kHop);
                float rest = kInf;
                go = ahead.empty() ? true : Schedule(ahead, 0, 0, rest);
                if (go) gap = std::min(stay, rest);
                // Staying is worse than going: go whatever comes.
                else if (Clearance(chain[0], 0, 3 * kHop) < kMargin) go = true, gap = stay;
            } else {
                go = Schedule(chain, 0, 0, gap);
            }
            // Setting this environment variable prints each mover decision to stderr, with the
            // spans that start within 6 s. It does not affect the choice.
            if (std::getenv("LEVELCHECK_DEBUG")) {
                std::fprintf(stderr, "t=%.2f row %d col %d go=%d gap=%.2f chain=%zu:", static_cast<double>(engine::Time::time()), r, c, go, static_cast<double>(gap), chain.size());
                for (const auto& spans : chain) {
                    std::fprintf(stderr, " [");
                    for (const Span& sp : spans) if (sp.from < 6) std::fprintf(stderr, " %.2f-%.2f", static_cast<double>(sp.from), static_cast<double>(sp.to));
                    std::fprintf(stderr, " ]");
                }
                std::fprintf(stderr, "\n");
            }
            if (!go) return true;
            // Recorded only for hops that are made, so waiting frames do not lower it. A forced
            // hop can bring it down to -1, the mark for an overlap.
            result.narrowestGap = std::min(result.narrowestGap, gap);
        }
        Hop(character, d, result);
        return true;
    }

    PlayOptions options_;
    engine::Engine engine_;
    // Set by EnterLevel and owned by the scene, so it is not to be used before that call succeeds
    // or after the engine shuts down.
    GameManager* manager_ = nullptr;
};

} // namespace

// Each call builds and tears down a whole session, so runs do not share a scene. The text is used
// twice: by the game to build the level and by Run to read the perfect step count and the lanes.
PlayResult Play(const std::string& fileName, const std::string& text, const PlayOptions& options) {
    Session session(fileName, text, options);
    return session.Run(text);
}

} // namespace LevelCheck
