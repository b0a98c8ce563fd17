#pragma once
// Tweens: timed moves, turns, scalings and value animations with eases,
// delays and loops, advanced by the engine in frame step 4 after the routines.
//
// Lifetime of a tween:
// - It plays from the frame it is made: made before the tweens of step 4 (in
//   Start, Update, a routine woken in step 4) its first advance is that frame's
//   step 4; made later (a tween callback, LateUpdate, an end-of-frame routine,
//   between frames) its first advance is the next frame's.
// - It starts when its delay has run out, inside such an advance: only then are
//   the start values captured (the transform's current position, rotation or
//   scale; with SetRelative the target becomes an offset from them) and OnStart
//   called, then the rest of that frame's time is played.
// - It ends when its last loop completes (OnComplete, then OnKill) or when it is
//   killed (OnKill). A tween whose transform, target or link has been destroyed
//   is over at once (IsActive is false) and is dropped silently: none of its
//   callbacks run again. Tweens go on while their object is inactive.
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Object;
class Transform;
struct TimeState;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Restart jumps back to the start value each loop; Yoyo plays every other loop
// backwards; Incremental starts each loop where the previous one ended.
enum class LoopType { Restart, Yoyo, Incremental };

constexpr Ease kDefaultEase = Ease::OutExpo;

// The eased fraction for t in [0, 1] (t is clamped). 0 maps to 0 and 1 to 1;
// Back and Elastic overshoot in between.
float Evaluate(Ease ease, float t);
const char* EaseName(Ease ease);

// Refers to a tween that may have ended; once it has, every call does nothing
// and the queries answer false or 0. Cheap to copy.
class TweenHandle {
public:
    TweenHandle() = default;

    // Settings; those about the start (delay, relative) only count before the tween starts.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetRelative(bool relative = true);
    // count: loops in all (1 plays once); -1 loops without end.
    TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: play on unscaled time, so the tween goes on while timeScale is 0.
    TweenHandle& SetUpdate(bool unscaledTime);
    // Tween::Kill(target) finds the tween by it, and the tween dies with it.
    TweenHandle& SetTarget(Object* target);
    // The tween also dies (silently) with this object; link the component a callback calls into.
    TweenHandle& SetLink(Object* owner);
    // Round every value written to whole units.
    TweenHandle& SetSnapping(bool snapping = true);

    TweenHandle& OnStart(std::function<void()> callback);       // once, when the delay is over
    TweenHandle& OnUpdate(std::function<void()> callback);      // after every advance
    TweenHandle& OnStepComplete(std::function<void()> callback);  // at the end of every loop
    TweenHandle& OnComplete(std::function<void()> callback);    // once, after the last loop
    TweenHandle& OnKill(std::function<void()> callback);        // once, when it ends in any way but with its target

    // Stops the tween; with complete, it first jumps to its end value and calls OnComplete
    // (an endless tween ends its current loop).
    void Kill(bool complete = false);
    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused (also while waiting out its delay)
    void Pause();
    void Play();
    // Seconds played since the start, over all loops, without the delay.
    float Elapsed() const;
    // Seconds of one loop.
    float Duration() const;
    int CompletedLoops() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.id_ == b.id_; }

private:
    friend class TweenSystem;
    explicit TweenHandle(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;  // 0: no tween
};

struct Tween {
    static TweenHandle Move(Transform& t, const Vec3& to, float duration);
    static TweenHandle LocalMove(Transform& t, const Vec3& to, float duration);
    // Absolute turns take the shortest way to the target rotation; relative ones
    // add the Euler angles as given, so they can turn more than half a circle.
    static TweenHandle Rotate(Transform& t, const Vec3& eulerTo, float duration);
    static TweenHandle LocalRotate(Transform& t, const Vec3& eulerTo, float duration);
    static TweenHandle Scale(Transform& t, const Vec3& to, float duration);  // local scale
    static TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
    static TweenHandle Value(const Vec3& from, const Vec3& to, float duration,
                             std::function<void(const Vec3&)> setter);
    static TweenHandle Value(const Vec4& from, const Vec4& to, float duration,
                             std::function<void(const Vec4&)> setter);

    // Every tween whose target is that object (for a GameObject, also those of its
    // transform); returns how many were killed.
    static int Kill(Object* target, bool complete = false);
    static int ActiveCount();
};

// Owns and advances the tweens of one engine.
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Frame step 4, after the routines: advances every tween by the frame's
    // delta (or its unscaled delta, for tweens that ignore the time scale).
    void Update(const TimeState& time);
    // Drops every tween without calling anything (engine shutdown).
    void Clear();

    int ActiveCount() const;
    int Kill(Object* target, bool complete);

    // Internal: for Tween and TweenHandle.
    struct Record;
    struct Impl;
    TweenHandle Add(std::unique_ptr<Record> record);
    Record* Find(std::uint64_t id) const;  // null once the tween is over
    void KillRecord(Record& record, bool complete);

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
