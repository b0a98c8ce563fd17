/*
 * Holds the description of an animator state machine, checks it and loads it from JSON. The
 * builder methods store entries by name and mostly check nothing; resolved() turns the names into
 * indices, logs and leaves out entries that do not fit, and keeps the result, which is what
 * Animator plays. The JSON readers feed the same builder methods, so a file and a controller built
 * in code pass the same checks. Entries may therefore name states added later, except in SetPose,
 * which needs its state to be there already.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimatorResolved.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}


AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// Names are not checked here; resolved() reports empty and repeated ones. An edit must be followed
// by Changed(), because resolved() hands out its stored result for as long as it has one.
AnimatorController& AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameters_.push_back(std::move(parameter));
    Changed();
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter({std::move(name), AnimatorParameterType::Trigger});
}

AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop, float speed) {
    AnimatorState s;
    s.name = std::move(name);
    s.length = lengthSeconds;
    s.loop = loop;
    s.speed = speed;
    return AddState(std::move(s));
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    Changed();
    return *this;
}

// Gives the pose to the first state of that name, the same one resolved() keeps when a name is
// repeated. The JSON readers set no poses, so a controller from a file can be given them here once
// it is loaded.
AnimatorController& AnimatorController::SetPose(std::string_view state, AnimatorPose pose) {
    for (AnimatorState& s : states_)
        if (s.name == state) {
            s.pose = std::move(pose);
            Changed();
            return *this;
        }
    Log::Error("Animator controller \"" + name_ + "\": no state \"" + std::string(state) + "\" to give a pose");
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string name) {
    defaultState_ = std::move(name);
    Changed();
    return *this;
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    Changed();
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      std::optional<float> exitTime) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    return AddTransition(std::move(t));
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string to,
                                                              std::vector<AnimatorCondition> conditions) {
    return AddTransition("", std::move(to), std::move(conditions));
}

AnimatorController& AnimatorController::AddEvent(std::string state, float normalizedTime, std::string message) {
    events_.push_back({std::move(state), normalizedTime, std::move(message)});
    Changed();
    return *this;
}

// Gives the name as it was set, even if no such state exists; resolved() then starts in the first
// state instead, so the two can differ.
const std::string& AnimatorController::defaultState() const {
    static const std::string none;
    if (!defaultState_.empty()) return defaultState_;
    return states_.empty() ? none : states_.front().name;
}

// ---- resolving --------------------------------------------------------------

namespace {


// Pairs each mode with the value field that Animator::TryTransitions reads for it: the bool for If
// and IfNot, the int for Equals and NotEqual, either number for Greater and Less. A float under
// Equals would be compared through its int field, which SetFloat never writes, so such pairs are
// refused here.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    using M = AnimatorConditionMode;
    switch (type) {
    case AnimatorParameterType::Trigger: return mode == M::If;
    case AnimatorParameterType::Bool: return mode == M::If || mode == M::IfNot;
    case AnimatorParameterType::Int: return mode != M::If && mode != M::IfNot;
    case AnimatorParameterType::Float: return mode == M::Greater || mode == M::Less;
    }
    return false;
}

} // namespace

// Works in the order the lookups need: parameters and states first, then the transitions and
// events that refer to them. The indices it stores count the accepted entries only, so they need
// not match positions in parameters_ or states_. Animators that share a controller can share one
// result, and its errors are logged while it is built, not on each call.
std::shared_ptr<const AnimatorController::Resolved> AnimatorController::resolved() const {
    if (resolved_) return resolved_;
    auto r = std::make_shared<Resolved>();
    r->name = name_;
    const std::string prefix = "Animator controller \"" + name_ + "\": ";
    auto fault = [&](const std::string& text) { Log::Error(prefix + text); };

    // FindParameter sees only what was accepted so far, so the first of two entries with one name
    // wins.
    for (const AnimatorParameter& p : parameters_) {
        if (p.name.empty()) fault("a parameter has no name");
        else if (r->FindParameter(p.name) >= 0) fault("parameter \"" + p.name + "\" is declared twice");
        else r->parameters.push_back(p);
    }
    for (const AnimatorState& s : states_) {
        if (s.name.empty()) {
            fault("a state has no name");
            continue;
        }
        if (r->FindState(s.name) >= 0) {
            fault("state \"" + s.name + "\" is declared twice");
            continue;
        }
        const float length = std::max(0.0f, s.length);
        // A looping state of no length would loop without end within one frame.
        r->states.push_back({s.name, length, s.loop && length > 0, s.speed, s.pose, {}, {}});
    }
    if (!r->states.empty()) {
        // Set before the lookup, so that an unknown default name falls back to the first state.
        r->defaultState = 0;
        if (!defaultState_.empty()) {
            const int found = r->FindState(defaultState_);
            if (found >= 0) r->defaultState = found;
            else fault("default state \"" + defaultState_ + "\" does not exist");
        }
    }

    for (const AnimatorTransition& t : transitions_) {
        const bool any = t.from.empty() || t.from == "*";
        const std::string what = "transition " + (any ? std::string("from any state") : "from \"" + t.from + "\"") +
                                 " to \"" + t.to + "\"";
        const int from = any ? -1 : r->FindState(t.from);
        const int to = r->FindState(t.to);
        if (!any && from < 0) {
            fault(what + ": no state \"" + t.from + "\"");
            continue;
        }
        if (to < 0) {
            fault(what + ": no state \"" + t.to + "\"");
            continue;
        }
        // Whether there is an exit time is kept apart from its value, as 0 is a real exit time.
        // The value has no upper limit, because time counts passes: 2.5 means after two and a half
        // of them. The offset is a place within one pass, so -0.2 becomes 0 and 1.5 becomes 1.
        Resolved::Transition out{from, to, {}, t.exitTime.has_value(), std::max(0.0f, t.exitTime.value_or(0)),
                                 std::clamp(t.offset, 0.0f, 1.0f), t.canTransitionToSelf};
        bool ok = true;
        for (const AnimatorCondition& c : t.conditions) {
            const int p = r->FindParameter(c.parameter);
            if (p < 0) {
                fault(what + ": no parameter \"" + c.parameter + "\"");
                ok = false;
                break;
            }
            if (!ModeFits(c.mode, r->parameters[p].type)) {
                fault(what + ": that condition does not fit " + AnimatorParameterTypeName(r->parameters[p].type) + " parameter \"" +
                      c.parameter + "\"");
                ok = false;
                break;
            }
            out.conditions.push_back({p, c.mode, c.threshold});
        }
        if (!ok) continue;
        if (any) r->anyState.push_back(std::move(out));
        else r->states[from].transitions.push_back(std::move(out));
    }

    for (const AnimatorEvent& e : events_) {
        const int state = r->FindState(e.state);
        if (state < 0) fault("event \"" + e.message + "\": no state \"" + e.state + "\"");
        else if (e.message.empty()) fault("an event of state \"" + e.state + "\" has no message");
        else r->states[state].events.push_back({std::clamp(e.normalizedTime, 0.0f, 1.0f), e.message});
    }
    // FireEvents walks the list as it stands, so the events must be in order of time; the stable
    // sort keeps those at the same time in the order they were added.
    auto earlier = [](const Resolved::Event& a, const Resolved::Event& b) { return a.time < b.time; };
    for (Resolved::State& s : r->states) std::stable_sort(s.events.begin(), s.events.end(), earlier);

    resolved_ = std::move(r);
    return resolved_;
}

// ---- JSON -------------------------------------------------------------------

namespace {

using nlohmann::json;

// Reads fields without throwing; a field of the wrong kind is one error line and
// leaves its entry out.
struct Reader {
    std::string source;

    void Fault(const std::string& where, const std::string& text) { Log::Error(source + ": " + where + ": " + text); }
    const json* Field(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    // Returns true when the caller may go on. An absent optional field leaves out untouched, so
    // whatever the caller put there beforehand is the default, such as "if" for the mode in
    // ReadCondition.
    bool String(const json& object, const char* key, const std::string& where, std::string& out, bool required) {
        const json* v = Field(object, key);
        if (!v) {
            if (required) Fault(where, std::string("\"") + key + "\" is missing");
            return !required;
        }
        if (!v->is_string()) {
            Fault(where, std::string("\"") + key + "\" must be a string");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }
    bool Number(const json& object, const char* key, const std::string& where, float& out) {
        const json* v = Field(object, key);
        if (!v) return true;
        if (!JsonText::ToFloat(*v, out)) {
            Fault(where, std::string("\"") + key + "\" must be a number a float can hold");
            return false;
        }
        return true;
    }
    bool Bool(const json& object, const char* key, const std::string& where, bool& out) {
        const json* v = Field(object, key);
        if (!v) return true;
        if (!v->is_boolean()) {
            Fault(where, std::string("\"") + key + "\" must be true or false");
            return false;
        }
        out = v->get<bool>();
        return true;
    }
    // Entries of an optional array of objects.
    template <class F> void Each(const json& object, const char* key, const std::string& where, F&& f) {
        const json* v = Field(object, key);
        if (!v) return;
        // Builds the path shown in errors: the first event of the third state is read with where =
        // "states[2]", which gives "states[2].events" here and "states[2].events[0]" below.
        const std::string at = where.empty() ? key : where + "." + key;
        if (!v->is_array()) {
            Fault(at, "must be an array");
            return;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            const std::string item = at + "[" + std::to_string(i) + "]";
            if (!(*v)[i].is_object()) Fault(item, "must be an object");
            else f((*v)[i], item);
        }
    }
};

// Fills a local parameter and adds it only once its fields have been read, so a faulty entry never
// reaches the controller half filled. A trigger's "default" is not looked at.
bool ReadParameter(Reader& in, const json& j, const std::string& where, AnimatorController& c) {
    AnimatorParameter p;
    std::string type;
    if (!in.String(j, "name", where, p.name, true) || !in.String(j, "type", where, type, true)) return false;
    const json* def = in.Field(j, "default");
    if (type == "trigger") {
        p.type = AnimatorParameterType::Trigger;
    } else if (type == "bool") {
        p.type = AnimatorParameterType::Bool;
        if (!in.Bool(j, "default", where, p.defaultBool)) return false;
    } else if (type == "int") {
        p.type = AnimatorParameterType::Int;
        // Two checks for two messages: 3.0 is a floating-point number to the JSON library and
        // fails the first, while 3000000000 passes it and is too big for an int in the second.
        if (def && !def->is_number_integer()) {
            in.Fault(where, "\"default\" must be a whole number");
            return false;
        }
        if (def && !JsonText::ToInt(*def, p.defaultInt)) {
            in.Fault(where, "\"default\" is out of range for an int");
            return false;
        }
    } else if (type == "float") {
        p.type = AnimatorParameterType::Float;
        if (!in.Number(j, "default", where, p.defaultFloat)) return false;
    } else {
        in.Fault(where, "type \"" + type + "\" is none of trigger, bool, int, float");
        return false;
    }
    c.AddParameter(std::move(p));
    return true;
}

// An event nested in a state is given that state's name; one in the top-level array comes with an
// empty name and must carry "state" itself. Without "time" it is due at 0, the start of a pass.
bool ReadEvent(Reader& in, const json& j, const std::string& where, std::string state, AnimatorController& c) {
    float time = 0;
    std::string message;
    if (state.empty() && !in.String(j, "state", where, state, true)) return false;
    if (!in.Number(j, "time", where, time) || !in.String(j, "message", where, message, true)) return false;
    c.AddEvent(std::move(state), time, std::move(message));
    return true;
}

bool ReadCondition(Reader& in, const json& j, const std::string& where, AnimatorCondition& out) {
    using M = AnimatorConditionMode;
    std::string mode = "if";
    if (!in.String(j, "parameter", where, out.parameter, true) || !in.String(j, "mode", where, mode, false))
        return false;
    const json* value = in.Field(j, "value");
    // The boolean case must stand before the plain "equals": with "value": false it becomes IfNot,
    // while a number falls through to Equals and is read as the threshold below. Whether the mode
    // suits the parameter is left to resolved(), which looks up its type.
    if (mode == "trigger" || mode == "if") out.mode = M::If;
    else if (mode == "ifNot") out.mode = M::IfNot;
    else if (mode == "equals" && value && value->is_boolean()) out.mode = value->get<bool>() ? M::If : M::IfNot;
    else if (mode == "equals") out.mode = M::Equals;
    else if (mode == "notEqual") out.mode = M::NotEqual;
    else if (mode == "greater") out.mode = M::Greater;
    else if (mode == "less") out.mode = M::Less;
    else {
        in.Fault(where, "mode \"" + mode + "\" is none of trigger, if, ifNot, equals, notEqual, greater, less");
        return false;
    }
    if (out.mode != M::If && out.mode != M::IfNot) {
        if (!value || !JsonText::ToFloat(*value, out.threshold)) {
            in.Fault(where, "\"value\" must be a number a float can hold for mode \"" + mode + "\"");
            return false;
        }
    }
    return true;
}

bool ReadTransition(Reader& in, const json& j, const std::string& where, AnimatorController& c) {
    AnimatorTransition t;
    float exitTime = 0;
    if (!in.String(j, "from", where, t.from, false) || !in.String(j, "to", where, t.to, true)) return false;
    // Presence is tested first so that a missing exit time stays empty, which is not the same as
    // 0: in a looping state, 0 holds only in a step that meets the start of a pass, while none
    // leaves the decision to the conditions.
    if (in.Field(j, "exitTime")) {
        if (!in.Number(j, "exitTime", where, exitTime)) return false;
        t.exitTime = exitTime;
    }
    if (!in.Number(j, "duration", where, t.duration) || !in.Number(j, "offset", where, t.offset) ||
        !in.Bool(j, "canTransitionToSelf", where, t.canTransitionToSelf))
        return false;
    bool ok = true;
    in.Each(j, "conditions", where, [&](const json& cj, const std::string& at) {
        AnimatorCondition condition;
        if (ReadCondition(in, cj, at, condition)) t.conditions.push_back(std::move(condition));
        else ok = false;
    });
    if (!ok) return false;  // leaving a condition out would let the transition fire too often
    c.AddTransition(std::move(t));
    return true;
}

} // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view source) {
    const json doc = JsonText::Parse(text, source, JsonText::Options{JsonText::MAX_DEPTH, false});
    if (doc.is_discarded()) return nullptr;
    return FromJsonValue(doc, source);
}

// Faulty entries are reported and left out while the rest are kept; null comes back only for a
// document that is not an object or one that leaves no states. Names that lead nowhere are not
// noticed here but when resolved() builds its result.
std::shared_ptr<AnimatorController> AnimatorController::FromJsonValue(const nlohmann::json& doc,
                                                                     std::string_view source) {
    Reader in{std::string(source)};
    if (!doc.is_object()) {
        Log::Error(in.source + ": an animator controller must be a JSON object");
        return nullptr;
    }
    // The source serves as the name if "name" is missing or not a string, as String then leaves it
    // alone.
    std::string name(source);
    in.String(doc, "name", "controller", name, false);
    auto c = std::make_shared<AnimatorController>(name);

    in.Each(doc, "parameters", "", [&](const json& j, const std::string& at) { ReadParameter(in, j, at, *c); });
    in.Each(doc, "states", "", [&](const json& j, const std::string& at) {
        AnimatorState s;
        if (!in.String(j, "name", at, s.name, true) || !in.Number(j, "length", at, s.length) ||
            !in.Bool(j, "loop", at, s.loop) || !in.Number(j, "speed", at, s.speed))
            return;
        // Copied, not moved, because the events below still need s.name. A state with a faulty
        // field has returned above, so its nested events go with it.
        c->AddState(s);
        in.Each(j, "events", at, [&](const json& ej, const std::string& eat) { ReadEvent(in, ej, eat, s.name, *c); });
    });
    in.Each(doc, "transitions", "", [&](const json& j, const std::string& at) { ReadTransition(in, j, at, *c); });
    in.Each(doc, "events", "", [&](const json& j, const std::string& at) { ReadEvent(in, j, at, "", *c); });
    std::string defaultState;
    if (in.String(doc, "defaultState", "controller", defaultState, false) && !defaultState.empty())
        c->SetDefaultState(defaultState);

    if (c->states().empty()) {
        Log::Error(in.source + ": the controller has no states");
        return nullptr;
    }
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadFile(const std::string& path) {
    const std::filesystem::path file(path);
    // A bare file name has no parent path, so "." takes its place. The path also goes to FromJson
    // as the source, which puts it in error lines and makes it the name of a controller that gives
    // none.
    const std::optional<std::string> text =
        ContentFile::Read(file.parent_path().empty() ? "." : file.parent_path(), file, ContentFile::MAX_TEXT_BYTES,
                          "Animator controller");
    if (!text) return nullptr;
    return FromJson(*text, path);
}

} // namespace engine
