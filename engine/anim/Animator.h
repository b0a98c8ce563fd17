#pragma once
// Plays an AnimatorController on its object: keeps the parameter values, the
// current state and its time, takes transitions, sends clip events to the
// object (GameObject::SendMessage) and applies the states' poses. One layer.
//
// Each Update advances the current state by deltaTime × speed × the state's
// speed (unscaledDeltaTime with unscaledTime, for UI that plays while the game
// is paused), sends the events whose time it passed, then takes the first
// transition that holds: any-state transitions first, then the state's own, in
// the order they were added. At most one transition per Update; the new state
// starts at the transition's offset and first advances in the next Update. An
// event nothing on the object handles is one warning.
//
// SetEnabled(false) freezes the state and its time; parameters can still be
// set. Deactivating the object resets the animator: when it becomes active
// again it starts over in the default state with the parameters at their
// defaults (unless keepStateOnDisable).
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Starts the default state with the parameters at their defaults.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    float speed = 1;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    // Parameters by name. An unknown name, or one of another type, leaves
    // everything as it was and logs one warning (once per name and animator).
    // A trigger stays set until a transition that needs it fires, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Enters the state at once at that normalised time, even if it is the current one;
    // its events from that time on fire again.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // Empty without a controller.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    // Passes so far: 0.5 is half way through the first pass, 2.25 a quarter into the
    // third; a state that does not loop keeps counting past 1.
    float GetCurrentNormalizedTime(int layer = 0) const;
    float GetCurrentStateLength(int layer = 0) const;  // seconds

    // Back to the default state with the parameters at their defaults.
    void Rebind();
    // One step of the state machine by seconds of game time (before speed); Update calls it.
    void Advance(float seconds);

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Resolved = AnimatorController::Resolved;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    // The parameter of that name and type, or -1 after a warning.
    int Parameter(std::string_view name, AnimatorParameterType type) const;
    void Warn(std::string_view name, const std::string& text) const;
    void Enter(int state, float normalizedTime);
    bool FireEvents(float from, float to, bool includeFrom);
    bool ExitTimeReached(float exitTime, float from, float to, bool includeFrom) const;
    bool TryTransitions(float from, float to, bool includeFrom);
    void ApplyPose();

    std::shared_ptr<const AnimatorController> controller_;
    std::shared_ptr<const Resolved> resolved_;
    std::vector<Value> values_;
    int state_ = -1;
    float time_ = 0;          // normalised, counting passes
    bool fresh_ = false;      // not advanced since entering: events at the entry time are still due
    unsigned generation_ = 0;  // counts state entries, so an event's receiver may change the state
    bool resetOnEnable_ = false;
    mutable std::vector<std::string> warned_;
};

} // namespace engine
