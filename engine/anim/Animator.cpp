/*
 * Plays a controller by index into its resolved form: values_ runs parallel to the resolved
 * parameters, and state_ points into the resolved states. Advance moves the time on and hands the
 * stretch it covered to FireEvents and then to TryTransitions, so both judge the same moments;
 * ApplyPose comes last and poses whichever state is current by then. The state changes only in
 * Enter and Rebind, and both raise generation_, which is how FireEvents notices that a message
 * receiver changed the state under it.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorResolved.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {


// A state passes through its events and loop ends many times in one frame only
// when its clip is far shorter than the frame; past this many, the rest are dropped.
constexpr int kMaxPassesPerAdvance = 64;

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    resolved_ = controller_ ? controller_->resolved() : nullptr;
    warned_.clear();
    Rebind();
}

void Animator::Rebind() {
    values_.clear();
    state_ = -1;
    time_ = 0;
    fresh_ = false;
    // Raised before the early return as well: a receiver that takes the controller away during
    // FireEvents must still be noticed, or Advance would go on to use the null resolved_.
    ++generation_;
    if (!resolved_) return;
    for (const AnimatorParameter& p : resolved_->parameters) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        values_.push_back(v);
    }
    if (resolved_->defaultState >= 0) Enter(resolved_->defaultState, 0);
}

// ---- parameters ---------------------------------------------------------------

void Animator::Warn(std::string_view key, const std::string& text) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.emplace_back(key);
    Log::Warning("Animator on \"" + gameObject().name() + "\": " + text);
}

// Turns a name into an index valid for both resolved_->parameters and values_. A missing name and
// a wrong type share one key: for an int "x", SetBool("x") warns and a later SetFloat("x") stays
// silent.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    const std::string key = "parameter " + std::string(name);
    if (!resolved_) {
        Warn(key, "no controller, so no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const int p = resolved_->FindParameter(name);
    if (p < 0) {
        Warn(key, "parameter \"" + std::string(name) + "\" does not exist");
        return -1;
    }
    if (resolved_->parameters[p].type != type) {
        Warn(key, "parameter \"" + std::string(name) + "\" is a " + AnimatorParameterTypeName(resolved_->parameters[p].type) +
                       ", not a " + AnimatorParameterTypeName(type));
        return -1;
    }
    return p;
}

bool Animator::HasParameter(std::string_view name) const { return resolved_ && resolved_->FindParameter(name) >= 0; }

void Animator::SetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0) values_[p].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimatorParameterType::Trigger); p >= 0) values_[p].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Trigger);
    return p >= 0 && values_[p].b;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Parameter(name, AnimatorParameterType::Bool); p >= 0) values_[p].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Bool);
    return p >= 0 && values_[p].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Parameter(name, AnimatorParameterType::Int); p >= 0) values_[p].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Int);
    return p >= 0 ? values_[p].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int p = Parameter(name, AnimatorParameterType::Float); p >= 0) values_[p].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameterType::Float);
    return p >= 0 ? values_[p].f : 0.0f;
}

// ---- states -------------------------------------------------------------------

void Animator::Enter(int state, float normalizedTime) {
    // fresh_ lets the next step count the entry time itself; otherwise an event at 0 would be
    // missed on the first pass. The generation rises even when a state re-enters itself, a change
    // that comparing state_ alone would not show.
    state_ = state;
    time_ = normalizedTime;
    fresh_ = true;
    ++generation_;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (layer != 0) {
        Warn("layer " + std::to_string(layer), "only layer 0 exists, not layer " + std::to_string(layer));
        return;
    }
    const std::string key = "state " + std::string(stateName);
    if (!resolved_) {
        Warn(key, "no controller, so no state \"" + std::string(stateName) + "\" to play");
        return;
    }
    const int state = resolved_->FindState(stateName);
    if (state < 0) {
        Warn(key, "state \"" + std::string(stateName) + "\" does not exist");
        return;
    }
    Enter(state, std::max(0.0f, normalizedTime));
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    static const std::string none;
    return resolved_ && state_ >= 0 && layer == 0 ? resolved_->states[state_].name : none;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    return resolved_ && state_ >= 0 && layer == 0 && resolved_->states[state_].name == stateName;
}

float Animator::GetCurrentNormalizedTime(int layer) const { return state_ >= 0 && layer == 0 ? time_ : 0.0f; }

float Animator::GetCurrentStateLength(int layer) const {
    return resolved_ && state_ >= 0 && layer == 0 ? resolved_->states[state_].length : 0.0f;
}

// ---- advancing ------------------------------------------------------------------

namespace {

// Whether the moment at t lies in the stretch a pass covered this step.
bool Within(float t, float from, float to, bool includeFrom) {
    // Open at the start and closed at the end, so neighbouring steps do not both claim one moment:
    // with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 fires in the first alone.
    return (t > from || (includeFrom && t == from)) && t <= to;
}

} // namespace

// Returns false when Advance must stop at once: this animator is gone or inactive, or a receiver
// has replaced or re-entered its state. The events still left in the stretch are then dropped.
bool Animator::FireEvents(float from, float to, bool includeFrom) {
    const Resolved::State& state = resolved_->states[state_];
    if (state.events.empty()) return true;
    const unsigned generation = generation_;
    const Ref<Component> self(this);
    // Held so that state stays valid if a receiver gives this animator another controller.
    const std::shared_ptr<const Resolved> keep = resolved_;

    auto fire = [&](const Resolved::Event& e) {
        const bool handled = gameObject().SendMessage(e.message);
        if (!self) return false;
        if (!handled)
            Warn("event " + e.message,
                 "clip event \"" + e.message + "\" of state \"" + state.name + "\" has no receiver");
        // A receiver may have played another state, or switched this object or animator off.
        return generation_ == generation && isActiveAndEnabled();
    };

    if (!state.loop) {
        for (const Resolved::Event& e : state.events)
            if (Within(e.time, from, to, includeFrom) && !fire(e)) return false;
        return true;
    }
    // Each whole number is a pass, and an event's moment is pass + time. From 0.9 to 2.1 the
    // passes are 0 to 2; an event at 0.25 has the moments 0.25, 1.25 and 2.25, of which only 1.25
    // fires. The cap drops events but no time, as Advance has already set time_.
    const int first = static_cast<int>(std::floor(from));
    const int last = std::min(static_cast<int>(std::floor(to)), first + kMaxPassesPerAdvance);
    for (int pass = first; pass <= last; ++pass)
        for (const Resolved::Event& e : state.events)
            if (Within(static_cast<float>(pass) + e.time, from, to, includeFrom) && !fire(e)) return false;
    return true;
}

bool Animator::ExitTimeReached(float exitTime, float from, float to, bool includeFrom) const {
    const Resolved::State& state = resolved_->states[state_];
    if (!state.loop || exitTime >= 1) return to >= exitTime;
    // Looping, below one pass: met each time the time goes past pass + exitTime.
    float next = std::floor(from - exitTime) + exitTime;  // the latest such moment at or before from
    // With exitTime 0.75, a step from 1.5 to 1.8 gives 0.75, then 1.75, which is met; the next,
    // from 1.8 to 2.1, gives 1.75, then 2.75, which is not. The conditions must therefore hold in
    // the very step that crosses the moment.
    if (!(includeFrom && next == from)) next += 1;
    return next <= to;
}

bool Animator::TryTransitions(float from, float to, bool includeFrom) {
    auto holds = [&](const Resolved::Transition& t) {
        if (t.hasExitTime && !ExitTimeReached(t.exitTime, from, to, includeFrom)) return false;
        for (const Resolved::Condition& c : t.conditions) {
            const Value& v = values_[c.parameter];
            const bool isInt = resolved_->parameters[c.parameter].type == AnimatorParameterType::Int;
            bool ok = false;
            switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Equals: ok = static_cast<float>(v.i) == c.threshold; break;
            case AnimatorConditionMode::NotEqual: ok = static_cast<float>(v.i) != c.threshold; break;
            case AnimatorConditionMode::Greater: ok = (isInt ? static_cast<float>(v.i) : v.f) > c.threshold; break;
            case AnimatorConditionMode::Less: ok = (isInt ? static_cast<float>(v.i) : v.f) < c.threshold; break;
            }
            if (!ok) return false;
        }
        return true;
    };

    const Resolved::Transition* chosen = nullptr;
    // Without the self check, a bool condition that stays true would re-enter its target on each
    // Update and hold it at its start.
    for (const Resolved::Transition& t : resolved_->anyState)
        if ((t.to != state_ || t.canTransitionToSelf) && holds(t)) {
            chosen = &t;
            break;
        }
    if (!chosen)
        for (const Resolved::Transition& t : resolved_->states[state_].transitions)
            if (holds(t)) {
                chosen = &t;
                break;
            }
    if (!chosen) return false;
    // Only the chosen transition spends its triggers; those tested by transitions that did not
    // hold stay set for a later step.
    for (const Resolved::Condition& c : chosen->conditions)
        if (resolved_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
    Enter(chosen->to, chosen->offset);
    return true;
}

void Animator::ApplyPose() {
    const Resolved::State& state = resolved_->states[state_];
    if (!state.pose) return;
    const float t = state.loop ? time_ - std::floor(time_) : std::min(time_, 1.0f);
    state.pose(gameObject(), t);
}

void Animator::Advance(float seconds) {
    if (!resolved_ || state_ < 0) return;
    const Resolved::State& state = resolved_->states[state_];
    const float step = std::max(0.0f, seconds * speed * state.speed);
    const float from = time_;
    // A step of 0.1 s in a 0.5 s state adds 0.2 of a pass. A state of no length goes straight to
    // 1, so its events fire in one step and nothing is divided by zero.
    const float to = state.length > 0 ? from + step / state.length : std::max(from, 1.0f);
    const bool includeFrom = fresh_;
    // Written before the events go out: a receiver may call Play, and storing these afterwards
    // would overwrite the time and fresh_ it set.
    time_ = to;
    fresh_ = false;
    // No member may be touched after false, as this object may no longer exist; and a stretch
    // measured in the old state means nothing for a new one.
    if (!FireEvents(from, to, includeFrom)) return;
    TryTransitions(from, to, includeFrom);
    ApplyPose();
}

void Animator::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// The reset is only noted here and done by OnEnable, so a parameter set or a state played while
// the object is inactive is lost when it comes back, unless keepStateOnDisable is set.
void Animator::OnDisable() {
    // Only leaving the hierarchy resets; switching the animator itself off freezes it.
    if (!keepStateOnDisable && !gameObject().activeInHierarchy()) resetOnEnable_ = true;
}

void Animator::OnEnable() {
    if (!resetOnEnable_) return;
    resetOnEnable_ = false;
    Rebind();
}

} // namespace engine
