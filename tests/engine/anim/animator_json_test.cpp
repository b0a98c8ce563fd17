/*
 * Tests how animator controllers are loaded from JSON text, from a value already parsed and from a
 * file. One test plays a loaded controller frame by frame and compares its states and the messages
 * received. The others mainly feed in faulty input and compare what is left out, what still loads
 * and which lines reach the log. Log counts are exact, so the log is cleared wherever an earlier
 * step would add to them.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// An eighth is exact in binary, so sums of frames hit 0.5 and 1 second without rounding, and the
// frame counts below can be exact.
constexpr float kEighth = 0.125f;

// Keeps the messages in order of arrival, so a test can compare the whole list and would notice an
// event sent twice or too early.
struct Listener : Component {
    std::vector<std::string> got;
    bool OnMessage(std::string_view message) override {
        got.emplace_back(message);
        return true;
    }
};

// The default state is the second one listed, so a loader that simply took the first would be
// caught. Events are given in both places, inside a state and in a list of their own, and "*"
// stands for a transition from any state.
const char* const kPanel = R"({
  "name": "Panel", "defaultState": "Open",
  "parameters": [ {"name": "Close", "type": "trigger"},
                  {"name": "Idle", "type": "bool", "default": true},
                  {"name": "StepSwap", "type": "int", "default": 1},
                  {"name": "Speed", "type": "float", "default": 0.5} ],
  "states": [ {"name": "Shown", "length": 2, "loop": true},
              {"name": "Open", "length": 0.5},
              {"name": "Closing", "length": 0.5,
               "events": [ {"time": 1, "message": "HideComplete"} ]} ],
  "transitions": [ {"from": "Open", "to": "Shown", "exitTime": 1},
                   {"from": "*", "to": "Closing",
                    "conditions": [ {"parameter": "Close", "mode": "trigger"} ]},
                   {"from": "Shown", "to": "Open",
                    "conditions": [ {"parameter": "Idle", "mode": "equals", "value": false},
                                    {"parameter": "StepSwap", "mode": "greater", "value": 2} ]} ],
  "events": [ {"state": "Shown", "time": 0.5, "message": "Twinkle"} ]
})";

class AnimatorJson : public EngineTest {};

TEST_F(AnimatorJson, ControllerFromJsonPlaysLikeOneBuiltInCode) {
    std::shared_ptr<AnimatorController> c = AnimatorController::FromJson(kPanel, "Panel.json");
    ASSERT_TRUE(c);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(c->name(), "Panel");
    EXPECT_EQ(c->defaultState(), "Open");

    GameObject& go = GameObject::Create("Panel");
    Listener& listener = go.AddComponent<Listener>();
    Animator& a = go.AddComponent<Animator>(c);
    EXPECT_TRUE(a.IsInState("Open"));
    EXPECT_TRUE(a.GetBool("Idle"));
    EXPECT_EQ(a.GetInteger("StepSwap"), 1);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);

    // Four eighths make 0.5 seconds, the full length of Open, so its exitTime of 1 is reached and
    // Shown takes over.
    Frames(4, kEighth);
    EXPECT_TRUE(a.IsInState("Shown"));
    Frames(8, kEighth);  // half of the two-second loop
    EXPECT_EQ(listener.got, (std::vector<std::string>{"Twinkle"}));

    a.SetBool("Idle", false);  // both conditions must hold
    Frame(kEighth);
    EXPECT_TRUE(a.IsInState("Shown"));
    a.SetInteger("StepSwap", 3);
    Frame(kEighth);
    EXPECT_TRUE(a.IsInState("Open"));

    a.SetTrigger("Close");
    // One frame to take the transition, then four to play the 0.5 seconds of Closing, whose event
    // sits at its very end. Only one "Twinkle" is in the list, because Shown was left before its
    // loop came round again.
    Frames(5, kEighth);
    EXPECT_EQ(listener.got, (std::vector<std::string>{"Twinkle", "HideComplete"}));
}

TEST_F(AnimatorJson, TextThatIsNotJsonGivesNullAndSaysWhere) {
    EXPECT_EQ(AnimatorController::FromJson("{\n  \"states\": [\n    {\"name\": \"A\",, }\n  ]\n}", "Broken.json"),
              nullptr);
    // Stops the test here if nothing was logged, since the lines below read the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find("Broken.json"), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("line 3"), std::string::npos) << log.Lines()[0].text;

    log.Clear();
    // Both texts are valid JSON, but a list is not a controller and an object without states has
    // nothing to play. Each gives null and a single line.
    EXPECT_EQ(AnimatorController::FromJson("[1, 2]", "List.json"), nullptr);
    EXPECT_EQ(AnimatorController::FromJson("{\"parameters\": []}", "Empty.json"), nullptr);
    EXPECT_EQ(log.Count("List.json"), 1);
    EXPECT_EQ(log.Count("Empty.json: the controller has no states"), 1);
}

TEST_F(AnimatorJson, FaultyEntriesAreNamedAndLeftOut) {
    // Good and faulty entries are mixed. The trigger "Go", the state "B" and the transition with
    // only an exit time are the ones that should remain.
    const char* text = R"({
      "parameters": [ {"name": "Go", "type": "trigger"}, {"name": "Level", "type": "colour"},
                      {"name": "Count", "type": "int", "default": 1.5} ],
      "states": [ {"name": "A", "length": "long"}, {"name": "B"}, {"name": "C", "loop": 1} ],
      "transitions": [ {"from": "B"},
                       {"from": "B", "to": "B", "conditions": [ {"parameter": "Go", "mode": "sometimes"} ]},
                       {"from": "B", "to": "B", "exitTime": 1} ],
      "events": "none"
    })";
    std::shared_ptr<AnimatorController> c = AnimatorController::FromJson(text, "Faulty.json");
    ASSERT_TRUE(c);
    // An index counts the entries as written, not those kept: the third state is still states[2]
    // although states[0] was left out.
    const std::vector<std::string> expected = {
        "Faulty.json: parameters[1]: type \"colour\"",
        "Faulty.json: parameters[2]: \"default\" must be a whole number",
        "Faulty.json: states[0]: \"length\" must be a number",
        "Faulty.json: states[2]: \"loop\" must be true or false",
        "Faulty.json: transitions[0]: \"to\" is missing",
        "Faulty.json: transitions[1].conditions[0]: mode \"sometimes\"",
        "Faulty.json: events: must be an array",
    };
    // An equal number of lines, with each expected one found once, also rules out extra or
    // repeated messages.
    ASSERT_EQ(log.Lines().size(), expected.size());
    for (const std::string& line : expected) EXPECT_EQ(log.Count(line), 1) << line;
    ASSERT_EQ(c->parameters().size(), 1u);
    ASSERT_EQ(c->states().size(), 1u);
    EXPECT_EQ(c->states()[0].name, "B");
    EXPECT_FLOAT_EQ(c->states()[0].length, 1);  // the default length
    ASSERT_EQ(c->transitions().size(), 1u);
    ASSERT_TRUE(c->transitions()[0].exitTime.has_value());
    EXPECT_FLOAT_EQ(*c->transitions()[0].exitTime, 1);
}

TEST_F(AnimatorJson, WrongTypesAndNumbersOutOfRangeAreOneLineNotAThrow) {
    struct Case {
        const char* json;  // a controller with one state "S" unless said otherwise
        bool loads;        // the rest of the controller still loads
        const char* logged;
    };
    // The cases differ in who refuses the number. 99E999 is too large even for a double, so
    // parsing fails and nothing loads. 1e39 fits a double but not a float, which ends near 3.4e38,
    // and 4294967296 is 2 to the power of 32, past a 32-bit int. Those parse, so only the entry or
    // value is refused and the rest still loads.
    const Case cases[] = {
        {R"({"states": [{"name": "S", "length": 99E999}]})", false, "Odd.json: number overflow parsing '99E999'"},
        {R"({"states": [{"name": "S", "length": -99E999}]})", false, "Odd.json: number overflow parsing '-99E999'"},
        {R"({"states": [{"name": "S"}], "parameters": [{"name": "P", "type": "int", "default": 99E999}]})", false,
         "Odd.json: number overflow parsing '99E999'; the file is not used"},
        {R"({"states": [{"name": "S"}, {"name": "T", "length": 1e39}]})", true,
         "Odd.json: states[1]: \"length\" must be a number a float can hold"},
        {R"({"states": [{"name": "S"}], "parameters": [{"name": "P", "type": "int", "default": 4294967296}]})", true,
         "Odd.json: parameters[0]: \"default\" is out of range for an int"},
        {R"({"states": [{"name": "S"}], "parameters": [{"name": "P", "type": "float", "default": "half"}]})", true,
         "Odd.json: parameters[0]: \"default\" must be a number"},
        {R"({"states": [{"name": "S"}], "transitions": [{"to": "S", "conditions": [{"parameter": "P", "mode": "greater", "value": 1e300}]}]})",
         true, "Odd.json: transitions[0].conditions[0]: \"value\" must be a number a float can hold"},
        {R"({"name": 5, "states": [{"name": "S"}]})", true, "Odd.json: controller: \"name\" must be a string"},
        {R"({"states": [{"name": ["S"]}, {"name": "S"}]})", true, "Odd.json: states[0]: \"name\" must be a string"},
        {R"({"states": [{"name": "S"}], "events": {"time": 1}})", true, "Odd.json: events: must be an array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        log.Clear();
        std::shared_ptr<AnimatorController> controller;
        // The pointer starts out null, so if the call did throw, the check on loading below would
        // still read a defined value.
        EXPECT_NO_THROW(controller = AnimatorController::FromJson(c.json, "Odd.json"));
        EXPECT_EQ(controller != nullptr, c.loads);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(c.logged), 1) << (log.Lines().empty() ? "nothing logged" : log.Lines()[0].text);
        for (const LogLine& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Error) << line.text;
    }
}

TEST_F(AnimatorJson, ControllerInsideALargerDocument) {
    const nlohmann::json model = nlohmann::json::parse(R"({
      "shapes": [],
      "animator": { "parameters": [ {"name": "Wave", "type": "trigger"} ],
                    "states": [ {"name": "Idle", "loop": true}, {"name": "Wave"} ],
                    "transitions": [ {"from": "Idle", "to": "Wave",
                                      "conditions": [ {"parameter": "Wave"} ]} ] }
    })");
    std::shared_ptr<AnimatorController> c = AnimatorController::FromJsonValue(model["animator"], "Finisher.json");
    ASSERT_TRUE(c);
    // The value carries no name of its own, so the source name passed in takes its place.
    EXPECT_EQ(c->name(), "Finisher.json");
    GameObject& go = GameObject::Create("Finisher");
    Animator& a = go.AddComponent<Animator>(c);
    a.SetTrigger("Wave");  // a condition's mode defaults to "if"
    Frame(kEighth);
    EXPECT_TRUE(a.IsInState("Wave"));
    EXPECT_EQ(AnimatorController::FromJsonValue(model["shapes"], "Finisher.json"), nullptr);
    // The single line belongs to the refused array, so this also shows that the good load above
    // logged nothing under that name.
    EXPECT_EQ(log.Count("Finisher.json"), 1);
}

TEST_F(AnimatorJson, LoadFileReadsTheFileAndNamesAMissingOne) {
    const std::string path = ::testing::TempDir() + "anim_panel_controller.json";
    {
        // The inner block closes the stream at its end, so the text is fully written before the
        // file is loaded.
        std::ofstream out(path);
        out << kPanel;
    }
    std::shared_ptr<AnimatorController> c = AnimatorController::LoadFile(path);
    // Removed before the first check, so a failure leaves no file behind, and the same path serves
    // as the missing file further down.
    std::remove(path.c_str());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->states().size(), 3u);
    EXPECT_EQ(AnimatorController::LoadFile(path), nullptr);
    // The one line comes from the second load; the first, which succeeded, must not have logged
    // the path.
    EXPECT_EQ(log.Count(path), 1);
}

} // namespace
