// Tweens. Sections: values and eases (unnamed namespaces); the system (adding,
// updating, killing records, targets destroyed); handles (the fluent settings
// and callbacks).

#include "engine/tween/Tween.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {
enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, Scale, Float, Vector3, Vector4 };

bool IsRotation(TweenKind kind) { return kind == TweenKind::Rotate || kind == TweenKind::LocalRotate; }
// Works by exclusion: a new kind counts as a transform tween, and Bound then demands a transform,
// unless it is listed here.
bool OnTransform(TweenKind kind) {
    return kind != TweenKind::Float && kind != TweenKind::Vector3 && kind != TweenKind::Vector4;
}

// Ids are never reused, so a handle can't reach a later tween by accident, even
// across engines.
std::uint64_t g_nextId = 1;
} // namespace

// One tween's settings and progress. The start and end below stay unset until Capture fills them,
// so settings such as relative can still change while the delay runs.
struct TweenSystem::Record {
    std::uint64_t id = 0;
    TweenKind kind = TweenKind::Float;

    Ref<Transform> transform;        // transform tweens only
    Ref<Object> target;              // what Tween::Kill(target) matches
    // Tells a tween that was never given a target from one whose target was destroyed, since
    // target reads as null in both cases.
    bool hasTarget = false;
    std::vector<Ref<Object>> links;  // the tween dies with any of these

    Vec4 from{0};  // value tweens
    // Every kind shares Vec4 storage: a float sits in x, and positions, scales and Euler angles
    // leave w at 0.
    Vec4 to{0};    // as given: a target, or an offset when relative
    // Current loop's start and end: values, or Euler angles for relative turns.
    Vec4 a{0};
    Vec4 b{0};
    Quat qa{1, 0, 0, 0};  // absolute turns
    Quat qb{1, 0, 0, 0};
    // Set by Capture: the turn runs on a and b as Euler angles instead of on qa and qb.
    bool eulerTurn = false;

    std::function<void(float)> setFloat;
    std::function<void(const Vec3&)> setVec3;
    std::function<void(const Vec4&)> setVec4;

    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    bool relative = false;
    bool snapping = false;
    bool unscaled = false;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    // Seconds into the current loop only; Update takes off one duration for each loop it finishes.
    float loopTime = 0;
    int completedLoops = 0;
    bool started = false;
    bool paused = false;
    // A dead record may stay in the list until Compact can run, so walks over the records have to
    // skip it.
    bool dead = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Only objects that were actually set count, so a value tween with no target and no links is
    // bound for good.
    bool Bound() const {
        if (OnTransform(kind) && !transform) return false;
        if (hasTarget && !target) return false;
        for (const Ref<Object>& link : links)
            if (!link) return false;
        return true;
    }
};

struct TweenSystem::Impl {
    std::vector<std::unique_ptr<Record>> records;  // in creation order
    // Points into records. Each Record has its own heap allocation, so these pointers hold when
    // the vector grows; an entry must go no later than its record.
    std::unordered_map<std::uint64_t, Record*> live;
    int busy = 0;  // > 0 while advancing or inside a callback: records must stay put

    // Nested calls return at once and leave the erasing to the outermost one, when busy is back at
    // 0. The order of the surviving records is kept.
    void Compact() {
        if (busy > 0) return;
        records.erase(std::remove_if(records.begin(), records.end(), [](const auto& r) { return r->dead; }),
                      records.end());
    }
};

namespace {

using Record = TweenSystem::Record;

Vec4 Round(Vec4 v) {
    for (int i = 0; i < 4; ++i) v[i] = Math::Round(v[i]);
    return v;
}

// Fixes the start and end at the moment the tween starts. The caller must have checked Bound, as t
// is dereferenced unchecked. With position x at 3 and to at 5, b becomes 5, or 8 when relative.
void Capture(Record& r) {
    Transform* t = r.transform.get();
    const Vec4 to = r.to;
    switch (r.kind) {
    case TweenKind::Move: r.a = Vec4(t->position(), 0); break;
    case TweenKind::LocalMove: r.a = Vec4(t->localPosition(), 0); break;
    case TweenKind::Scale: r.a = Vec4(t->localScale(), 0); break;
    case TweenKind::Rotate:
    case TweenKind::LocalRotate: {
        const bool world = r.kind == TweenKind::Rotate;
        // A quaternion can't hold whole circles, so a relative turn keeps its angles: 30 degrees
        // plus 720 runs to 750 and goes round twice.
        if (r.relative) {
            r.eulerTurn = true;
            r.a = Vec4(world ? t->eulerAngles() : t->localEulerAngles(), 0);
            r.b = r.a + to;
        } else {
            r.qa = world ? t->rotation() : t->localRotation();
            r.qb = Math::Euler(Vec3(to));
        }
        return;
    }
    case TweenKind::Float:
    case TweenKind::Vector3:
    case TweenKind::Vector4: r.a = r.from; break;
    }
    r.b = r.relative ? r.a + to : to;
}

// Incremental loops: the next loop starts where this one ended and moves as far again.
void Shift(Record& r) {
    if (IsRotation(r.kind) && !r.eulerTurn) {
        // The rotation leading from qa to qb, multiplied on the left both here and below so that
        // each loop repeats the same turn.
        const Quat step = r.qb * glm::inverse(r.qa);
        r.qa = r.qb;
        // Normalizing keeps rounding errors from building up over many loops.
        r.qb = glm::normalize(step * r.qb);
    } else {
        // Must be taken before a is overwritten. A loop from 2 to 5 has step 3, so the next one
        // runs from 5 to 8.
        const Vec4 step = r.b - r.a;
        r.a = r.b;
        r.b += step;
    }
}

// Writes the value at loop position p (0..1) of loop number loop.
void Apply(Record& r, int loop, float p) {
    // Loop 0 runs forwards, loop 1 backwards, and so on. Mirroring p before the ease retraces the
    // same curve: a quarter into loop 1 reads the ease at 0.75. An even number of loops therefore
    // ends on the start value.
    const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float e = Evaluate(r.ease, backwards ? 1 - p : p);
    Transform* t = r.transform.get();
    if (IsRotation(r.kind)) {
        // The Euler branch blends the angles first and converts afterwards, which is what
        // preserves turns beyond half a circle.
        const Quat q = r.eulerTurn ? Math::Euler(Vec3(r.a + (r.b - r.a) * e)) : glm::slerp(r.qa, r.qb, e);
        if (r.kind == TweenKind::Rotate) t->SetRotation(q);
        else t->SetLocalRotation(q);
        return;
    }
    // Not clamped, so an ease that overshoots carries the value past b.
    Vec4 v = r.a + (r.b - r.a) * e;
    // Turns have returned above, so snapping acts on positions, scales and plain values only.
    if (r.snapping) v = Round(v);
    switch (r.kind) {
    case TweenKind::Move: t->SetPosition(Vec3(v)); break;
    case TweenKind::LocalMove: t->SetLocalPosition(Vec3(v)); break;
    case TweenKind::Scale: t->SetLocalScale(Vec3(v)); break;
    // The setter is user code and may kill this very tween. The record survives that because
    // callers hold busy above 0, and the Invoke that follows sees the dead flag.
    case TweenKind::Float: if (r.setFloat) r.setFloat(v.x); break;
    case TweenKind::Vector3: if (r.setVec3) r.setVec3(Vec3(v)); break;
    case TweenKind::Vector4: if (r.setVec4) r.setVec4(v); break;
    default: break;
    }
}

} // namespace

// ---- the system -------------------------------------------------------------

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {}
// Defined here rather than in the header because unique_ptr needs the complete Impl to delete it.
TweenSystem::~TweenSystem() = default;

// Takes ownership and hands back only the id. This may run inside a callback during Update: the
// vector may then reallocate, but the records themselves don't move.
TweenHandle TweenSystem::Add(std::unique_ptr<Record> record) {
    record->id = g_nextId++;
    Record* r = record.get();
    impl_->live[r->id] = r;
    impl_->records.push_back(std::move(record));
    return TweenHandle(r->id);
}

TweenSystem::Record* TweenSystem::Find(std::uint64_t id) const {
    if (id == 0) return nullptr;
    auto it = impl_->live.find(id);
    // A tween whose owner is gone is over, even before its next advance drops it.
    return it == impl_->live.end() || !it->second->Bound() ? nullptr : it->second;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    // Counts bound records instead of taking the map's size, as a tween whose owner is gone stays
    // in live until the next Update. Paused and delayed tweens count too.
    for (const auto& [id, r] : impl_->live) count += r->Bound() ? 1 : 0;
    return count;
}

void TweenSystem::Clear() {
    // Marks instead of erasing, because a callback further up the stack may still be using its
    // record; Compact then frees them now or once busy drops to 0.
    for (auto& r : impl_->records) r->dead = true;
    impl_->live.clear();
    impl_->Compact();
}

namespace {

// Runs a callback of r and answers whether the tween may go on. The callback is
// moved out while it runs so that it may replace itself, kill its own tween or
// make new ones without pulling the function out from under its own feet.
// finishing: r has just ended and the rest of its ending callbacks are due.
bool Invoke(Record& r, std::function<void()> Record::*slot, bool finishing = false) {
    // An ending tween is already marked dead when its last callbacks run, so with finishing only a
    // lost owner stops them.
    auto mayGoOn = [&] { return (finishing || !r.dead) && r.Bound(); };
    if (!mayGoOn()) return false;
    if (r.*slot) {
        std::function<void()> fn = std::move(r.*slot);
        // A moved-from std::function has an unspecified state, so the slot is emptied explicitly;
        // the check after the call relies on that.
        r.*slot = nullptr;
        fn();
        // Still empty means the callback set no replacement, so it goes back for its next run.
        if (!(r.*slot)) r.*slot = std::move(fn);
    }
    return mayGoOn();
}

} // namespace

// Ends a tween with or without jumping to its end; Update also comes here for the natural end. The
// record may be freed on return when nothing else is busy, so callers must not touch r afterwards.
void TweenSystem::KillRecord(Record& r, bool complete) {
    if (r.dead) return;
    // Keeps r in memory while its own callbacks run, even if they kill other tweens.
    ++impl_->busy;
    // The flag and the map entry change together, so handles stop finding the tween as soon as it
    // is dead.
    auto markDead = [&] {
        r.dead = true;
        impl_->live.erase(r.id);
    };
    if (!r.Bound()) {
        markDead();  // its owner is gone: nothing of it may run
    } else if (complete) {
        bool alive = true;
        // Completed before its first advance: the rest of the delay is dropped, and the start is
        // captured so that there is an end to jump to.
        if (!r.started) {
            r.started = true;
            r.delay = 0;
            Capture(r);
            alive = Invoke(r, &Record::onStart);
        }
        if (alive && !r.dead) {
            // Jump to where the last loop ends (an endless tween: the current loop).
            const int last = r.loops < 0 ? r.completedLoops : r.loops - 1;
            // Skipped loops call no OnStepComplete, but incremental ones must still shift. Three
            // loops starting as 0 to 10 shift twice, to 20 to 30, and so end at 30.
            while (r.completedLoops < last) {
                if (r.loopType == LoopType::Incremental) Shift(r);
                ++r.completedLoops;
            }
            r.loopTime = r.duration;
            Apply(r, r.completedLoops, 1);
            // Marked before the callbacks, so inside them IsActive is already false and killing
            // the same handle does nothing.
            markDead();
            // The chain stops as soon as one callback destroys the transform, target or a link.
            Invoke(r, &Record::onUpdate, true) && Invoke(r, &Record::onStepComplete, true) &&
                Invoke(r, &Record::onComplete, true) && Invoke(r, &Record::onKill, true);
        }
        if (!r.dead) markDead();  // OnStart lost the owner: end without the rest
    } else {
        // The value stays as last written; only OnKill runs.
        markDead();
        Invoke(r, &Record::onKill, true);
    }
    --impl_->busy;
    impl_->Compact();
}

void TweenSystem::Update(const TimeState& time) {
    Impl& impl = *impl_;
    impl.Compact();
    ++impl.busy;
    // Tweens made by callbacks during this loop wait for the next frame.
    const std::size_t count = impl.records.size();
    for (std::size_t i = 0; i < count; ++i) {
        // This reference holds even when a callback adds tweens and the vector grows, as records
        // are heap objects and busy blocks erasing.
        Record& r = *impl.records[i];
        if (r.dead) continue;
        if (!r.Bound()) {
            r.dead = true;
            impl.live.erase(r.id);
            continue;
        }
        // Comes after the owner check, so paused tweens are still dropped with their owner. A
        // pause also holds the delay.
        if (r.paused) continue;
        float dt = r.unscaled ? time.unscaledDeltaTime : time.deltaTime;
        if (!r.started) {
            if (r.delay > 0) {
                r.delay -= dt;
                if (r.delay > 0) continue;
                // The time left over after the delay is played at once: 0.1 s of delay against a
                // 0.25 s frame leaves dt at 0.15.
                dt = -r.delay;
                r.delay = 0;
            }
            r.started = true;
            Capture(r);
            if (!Invoke(r, &Record::onStart)) continue;
        }
        r.loopTime += dt;
        bool alive = true;
        // A long frame can finish several loops. With a duration of 0.5 and loopTime at 1.2, two
        // loops end and 0.2 remains, which is position 0.4 below.
        while (alive && r.loopTime >= r.duration) {
            const bool last = r.loops >= 0 && r.completedLoops + 1 >= r.loops;
            // A zero duration would never leave this loop, so such a tween ends on its first
            // advance, even when set to loop without end.
            if (last || r.duration <= 0) {
                KillRecord(r, true);
                alive = false;
                break;
            }
            // Writes the exact loop end before OnStepComplete, which a frame step would otherwise
            // jump over.
            Apply(r, r.completedLoops, 1);
            r.loopTime -= r.duration;
            ++r.completedLoops;
            if (r.loopType == LoopType::Incremental) Shift(r);
            alive = Invoke(r, &Record::onStepComplete);
        }
        if (!alive) continue;
        Apply(r, r.completedLoops, r.loopTime / r.duration);
        // Runs once per frame however many loops ended in it; on the final frame KillRecord calls
        // it instead.
        Invoke(r, &Record::onUpdate);
    }
    --impl.busy;
    impl.Compact();
}

int TweenSystem::Kill(Object* target, bool complete) {
    if (!target) return 0;
    const Object* transform = nullptr;
    // Transform tweens have the Transform as their target, so a GameObject has to match through
    // its transform as well.
    if (auto* go = dynamic_cast<GameObject*>(target); go && IsAlive(go)) transform = &go->transform();
    // Ids rather than pointers, because each kill may run callbacks and erase records, which would
    // upset a walk over the list.
    std::vector<std::uint64_t> ids;
    for (const auto& r : impl_->records) {
        if (r->dead) continue;
        const Object* t = r->target.get();
        // The check on t matters: a destroyed target and an unset transform are both null and
        // would otherwise match.
        if (t && (t == target || t == transform)) ids.push_back(r->id);
    }
    int killed = 0;
    for (std::uint64_t id : ids)
        if (Record* r = Find(id)) {
            KillRecord(*r, complete);
            ++killed;
        }
    return killed;
}

// ---- handles ----------------------------------------------------------------

namespace {
Record* Lookup(std::uint64_t id) {
    // Handles can outlive the engine; without a current one, every call on them falls through to
    // its default.
    if (id == 0 || !Engine::HasCurrent()) return nullptr;
    return Engine::Current().tweens().Find(id);
}
} // namespace

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The field itself counts down, so a new value during the wait starts the wait over.
    if (Record* r = Lookup(id_); r && !r->started) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    // The value is worked out afresh on each advance, so changing the ease in mid-loop can make it
    // jump.
    if (Record* r = Lookup(id_)) r->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative) {
    // Only Capture and the start depend on this, hence no change once started.
    if (Record* r = Lookup(id_); r && !r->started) r->relative = relative;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
    if (Record* r = Lookup(id_)) {
        // Any negative count means endless, and 0 is raised to 1.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
    if (Record* r = Lookup(id_)) r->unscaled = unscaledTime;
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
    if (Record* r = Lookup(id_); r && target) {
        // Replaces the earlier target: a transform tween is then no longer matched by its
        // Transform, though it still ends with it. Null is ignored, so a target can't be taken
        // away.
        r->target = Ref<Object>(target);
        r->hasTarget = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLink(Object* owner) {
    // Links add up, and losing any one of them ends the tween.
    if (Record* r = Lookup(id_); r && owner) r->links.emplace_back(owner);
    return *this;
}

TweenHandle& TweenHandle::SetSnapping(bool snapping) {
    if (Record* r = Lookup(id_)) r->snapping = snapping;
    return *this;
}

TweenHandle& TweenHandle::OnStart(std::function<void()> callback) {
    // Each callback setter here replaces the function set before rather than adding to it.
    if (Record* r = Lookup(id_)) r->onStart = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (Record* r = Lookup(id_)) r->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
    if (Record* r = Lookup(id_)) r->onStepComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (Record* r = Lookup(id_)) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
    if (Record* r = Lookup(id_)) r->onKill = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (Record* r = Lookup(id_)) Engine::Current().tweens().KillRecord(*r, complete);
}

bool TweenHandle::IsActive() const { return Lookup(id_) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const Record* r = Lookup(id_);
    return r && !r->paused;
}

void TweenHandle::Pause() {
    // Update skips the record altogether, so Play resumes at the same point of the delay or loop.
    if (Record* r = Lookup(id_)) r->paused = true;
}

void TweenHandle::Play() {
    if (Record* r = Lookup(id_)) r->paused = false;
}

float TweenHandle::Elapsed() const {
    const Record* r = Lookup(id_);
    // Two finished loops of 0.5 s and 0.2 s into the third give 1.2.
    return r && r->started ? r->completedLoops * r->duration + r->loopTime : 0.0f;
}

float TweenHandle::Duration() const {
    const Record* r = Lookup(id_);
    return r ? r->duration : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const Record* r = Lookup(id_);
    return r ? r->completedLoops : 0;
}

// ---- making tweens ------------------------------------------------------------

namespace {

std::unique_ptr<Record> NewRecord(TweenKind kind, const Vec4& to, float duration) {
    auto r = std::make_unique<Record>();
    r->kind = kind;
    r->to = to;
    // Negative durations become 0, which Update treats as ending on the first advance.
    r->duration = std::max(0.0f, duration);
    return r;
}

TweenHandle AddTransformTween(TweenKind kind, Transform& t, const Vec3& to, float duration) {
    auto r = NewRecord(kind, Vec4(to, 0), duration);
    r->transform = &t;
    // Lets Kill find the tween by its Transform. hasTarget can stay false, because Bound already
    // checks the transform.
    r->target = Ref<Object>(&t);
    return Engine::Current().tweens().Add(std::move(r));
}

} // namespace

TweenHandle Tween::Move(Transform& t, const Vec3& to, float duration) {
    return AddTransformTween(TweenKind::Move, t, to, duration);
}

TweenHandle Tween::LocalMove(Transform& t, const Vec3& to, float duration) {
    return AddTransformTween(TweenKind::LocalMove, t, to, duration);
}

TweenHandle Tween::Rotate(Transform& t, const Vec3& eulerTo, float duration) {
    return AddTransformTween(TweenKind::Rotate, t, eulerTo, duration);
}

TweenHandle Tween::LocalRotate(Transform& t, const Vec3& eulerTo, float duration) {
    return AddTransformTween(TweenKind::LocalRotate, t, eulerTo, duration);
}

TweenHandle Tween::Scale(Transform& t, const Vec3& to, float duration) {
    return AddTransformTween(TweenKind::Scale, t, to, duration);
}

// Value tweens start with no target, so nothing ends them early by itself; give one a target or
// link when its setter uses an object that may be destroyed.
TweenHandle Tween::Value(float from, float to, float duration, std::function<void(float)> setter) {
    auto r = NewRecord(TweenKind::Float, Vec4(to, 0, 0, 0), duration);
    r->from = Vec4(from, 0, 0, 0);
    r->setFloat = std::move(setter);
    return Engine::Current().tweens().Add(std::move(r));
}

TweenHandle Tween::Value(const Vec3& from, const Vec3& to, float duration, std::function<void(const Vec3&)> setter) {
    auto r = NewRecord(TweenKind::Vector3, Vec4(to, 0), duration);
    r->from = Vec4(from, 0);
    r->setVec3 = std::move(setter);
    return Engine::Current().tweens().Add(std::move(r));
}

TweenHandle Tween::Value(const Vec4& from, const Vec4& to, float duration, std::function<void(const Vec4&)> setter) {
    auto r = NewRecord(TweenKind::Vector4, to, duration);
    r->from = from;
    r->setVec4 = std::move(setter);
    return Engine::Current().tweens().Add(std::move(r));
}

// Needs a current engine, unlike the calls on a handle.
int Tween::Kill(Object* target, bool complete) { return Engine::Current().tweens().Kill(target, complete); }

int Tween::ActiveCount() { return Engine::Current().tweens().ActiveCount(); }

} // namespace engine
