/*
 * Ties a controller's parts together by position. Conditions point into parameters and transitions
 * into states by index, so reordering or removing an entry breaks those links. Transitions are
 * grouped under the state they leave, with those from any state in a list of their own, and the
 * two lookups turn a name into its index.
 */
#pragma once
// Internal to engine/anim: a controller with its names turned into indices.
#include "engine/anim/AnimatorController.h"

#include <string>
#include <vector>

namespace engine {

struct AnimatorController::Resolved {
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float offset;
        bool canTransitionToSelf;
    };
    struct Event {
        float time;  // 0..1
        std::string message;
    };
    struct State {
        std::string name;
        float length;
        bool loop;
        float speed;
        AnimatorPose pose;
        std::vector<Transition> transitions;
        std::vector<Event> events;  // by time
    };

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<State> states;
    std::vector<Transition> anyState;
    // Index into states; -1 means there is none, so test it before indexing.
    int defaultState = -1;

    // Linear search where the first match wins: a second state of the same name is never returned.
    int FindState(std::string_view stateName) const {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == stateName) return static_cast<int>(i);
        return -1;
    }
    int FindParameter(std::string_view parameterName) const {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == parameterName) return static_cast<int>(i);
        return -1;
    }
};

} // namespace engine
