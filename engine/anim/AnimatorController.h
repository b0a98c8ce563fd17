#pragma once
// The description of an animation state machine, shared by every Animator that
// plays it: parameters, states (length, loop, speed, an optional pose), the
// transitions between them and the clip events. Built in code or read from JSON;
// finish editing it before giving it to an Animator.
//
// JSON form (every key but the state names is optional):
//   { "name": "Panel", "defaultState": "Open",
//     "parameters": [ {"name": "Close", "type": "trigger"},
//                     {"name": "Idle", "type": "bool", "default": true},
//                     {"name": "StepSwap", "type": "int"}, {"name": "Speed", "type": "float"} ],
//     "states": [ {"name": "Open", "length": 0.5},
//                 {"name": "Shown", "length": 2, "loop": true, "speed": 1},
//                 {"name": "Closing", "length": 0.5,
//                  "events": [ {"time": 1, "message": "HideComplete"} ]} ],
//     "transitions": [ {"from": "Open", "to": "Shown", "exitTime": 1},
//                      {"from": "*", "to": "Closing",
//                       "conditions": [ {"parameter": "Close", "mode": "trigger"} ]} ],
//     "events": [ {"state": "Shown", "time": 0.5, "message": "Twinkle"} ] }
// A transition without "from" (or with "*") leaves from any state. Condition modes:
// "trigger"/"if", "ifNot", "equals", "notEqual", "greater", "less" with a "value"
// ("equals" with true/false on a bool).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
const char* AnimatorParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // trigger set, or bool true
    IfNot,     // bool false
    Equals,    // int
    NotEqual,  // int
    Greater,   // int or float
    Less,      // int or float
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    static AnimatorCondition Trigger(std::string name) { return {std::move(name), AnimatorConditionMode::If, 0}; }
    static AnimatorCondition Bool(std::string name, bool value) {
        return {std::move(name), value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0};
    }
    static AnimatorCondition IntEquals(std::string name, int value) {
        return {std::move(name), AnimatorConditionMode::Equals, static_cast<float>(value)};
    }
    static AnimatorCondition IntNotEqual(std::string name, int value) {
        return {std::move(name), AnimatorConditionMode::NotEqual, static_cast<float>(value)};
    }
    static AnimatorCondition IntGreater(std::string name, int value) {
        return {std::move(name), AnimatorConditionMode::Greater, static_cast<float>(value)};
    }
    static AnimatorCondition IntLess(std::string name, int value) {
        return {std::move(name), AnimatorConditionMode::Less, static_cast<float>(value)};
    }
    static AnimatorCondition FloatGreater(std::string name, float value) {
        return {std::move(name), AnimatorConditionMode::Greater, value};
    }
    static AnimatorCondition FloatLess(std::string name, float value) {
        return {std::move(name), AnimatorConditionMode::Less, value};
    }
};

// What a clip moves: called after every advance with the state's time within
// its clip (0..1; a looping state wraps).
using AnimatorPose = std::function<void(GameObject& object, float normalizedTime)>;

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of one pass at speed 1; 0 ends at once
    bool loop = false;
    float speed = 1;
    AnimatorPose pose;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalised time of the source state from which the transition may fire. On a
    // looping state, a value below 1 is met once per loop, as the time passes it.
    std::optional<float> exitTime;
    float duration = 0;  // blends are not modelled: every transition is instant
    float offset = 0;    // normalised time at which the target state starts
    bool canTransitionToSelf = false;  // any-state transitions only
};

// At normalisedTime of the state, the animator sends message to its object.
struct AnimatorEvent {
    std::string state;
    float normalizedTime = 0;
    std::string message;
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "");

    const std::string& name() const { return name_; }

    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddParameter(AnimatorParameter parameter);

    // The first state added is the default unless SetDefaultState says otherwise.
    AnimatorController& AddState(std::string name, float lengthSeconds, bool loop = false, float speed = 1);
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& SetPose(std::string_view state, AnimatorPose pose);
    AnimatorController& SetDefaultState(std::string name);

    AnimatorController& AddTransition(AnimatorTransition transition);
    AnimatorController& AddTransition(std::string from, std::string to, std::vector<AnimatorCondition> conditions = {},
                                      std::optional<float> exitTime = std::nullopt);
    AnimatorController& AddAnyStateTransition(std::string to, std::vector<AnimatorCondition> conditions);

    AnimatorController& AddEvent(std::string state, float normalizedTime, std::string message);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<AnimatorEvent>& events() const { return events_; }
    // The named default, else the first state; empty without states.
    const std::string& defaultState() const;

    // Null, with one error line naming source and the fault, when the text is not a
    // controller; a faulty entry is one error line and is left out.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string_view source);
    // The same from a part of a larger document (a character model, a template's data).
    static std::shared_ptr<AnimatorController> FromJsonValue(const nlohmann::json& doc, std::string_view source);
    static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);

    // Internal: the form an Animator runs, with names resolved. Built on first use;
    // faults (unknown states or parameters, conditions that don't fit their
    // parameter) are logged once then, and the faulty entries left out.
    struct Resolved;
    std::shared_ptr<const Resolved> resolved() const;

private:
    void Changed() { resolved_.reset(); }

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimatorEvent> events_;
    std::string defaultState_;
    mutable std::shared_ptr<const Resolved> resolved_;
};

} // namespace engine
