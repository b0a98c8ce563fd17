/*
 * Steps Animator components through whole engine frames and checks their state, their progress in
 * it and the messages they send. An AnimatorController describes states, transitions, parameters
 * and events; each Animator plays it with values of its own, and a Receiver on the same object
 * records the events. Tests set parameters or call Play, advance with Frame or Frames, then read
 * the result. A frame moves the state's time on before exit times are tested, and a state entered
 * by a transition stands at 0 until the next frame. The frame counts below depend on both rules.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Frame steps that add up exactly in binary.
constexpr float kEighth = 0.125f;

// Notes every message its object receives.
struct Receiver : Component {
    // Kept in order of arrival, so tests can compare the whole sequence and not just the counts.
    std::vector<std::string> got;
    // Optional hook that lets a test act in the middle of event delivery, such as deactivating the
    // object.
    std::function<void(std::string_view)> also;
    bool OnMessage(std::string_view message) override {
        // Builds a string of its own from the view, so the record doesn't depend on how long the
        // sender's text lives. It comes before the hook, so a message is noted even if the hook
        // shuts the object down.
        got.emplace_back(message);
        if (also) also(message);
        return true;
    }
    // Counts exact matches of the whole message, not substrings.
    int Count(const std::string& message) const {
        return static_cast<int>(std::count(got.begin(), got.end(), message));
    }
};

// A panel-like controller: opens, idles in a loop, hops on "Step", closes from
// anywhere on "Close" and reports the end of closing.
std::shared_ptr<AnimatorController> PanelController() {
    // The tests rely on these lengths. With frames of 0.125 s, Open and Closing take 4 frames
    // each, StepA and StepB 2, and a pass of Idle 8.
    auto c = std::make_shared<AnimatorController>("Panel");
    // Only Speed is given a starting value here; the others are expected to begin as false, 0 or
    // not set.
    c->AddTrigger("Step").AddTrigger("Close").AddBool("Ready").AddInt("StepSwap").AddFloat("Speed", 1);
    // Open has to stay first: no default state is named, so the first one added is where the
    // animator starts.
    c->AddState("Open", 0.5f)
        .AddState("Idle", 1, /*loop=*/true)
        .AddState("StepA", 0.25f)
        .AddState("StepB", 0.25f)
        .AddState("Closing", 0.5f)
        .AddState("Closed", 1);
    // No conditions and an exit time of 1.0: the state is left by itself once it has played to its
    // end.
    c->AddTransition("Open", "Idle", {}, 1.0f);
    using Condition = AnimatorCondition;
    // The two hops share one trigger and differ only in the value of StepSwap. With any value but
    // 0 or 1 neither can be taken, and the trigger stays set.
    c->AddTransition("Idle", "StepA", {Condition::Trigger("Step"), Condition::IntEquals("StepSwap", 0)});
    c->AddTransition("Idle", "StepB", {Condition::Trigger("Step"), Condition::IntEquals("StepSwap", 1)});
    c->AddTransition("StepA", "Idle", {}, 1.0f);
    c->AddTransition("StepB", "Idle", {}, 1.0f);
    // Applies from every state except Closing itself, so a second "Close" during closing doesn't
    // restart it.
    c->AddAnyStateTransition("Closing", {AnimatorCondition::Trigger("Close")});
    c->AddTransition("Closing", "Closed", {}, 1.0f);
    // Sits at the same point as the exit to Closed. The event must still be sent in the frame that
    // leaves the state.
    c->AddEvent("Closing", 1.0f, "HideComplete");
    c->AddEvent("Idle", 0.5f, "Blink");
    return c;
}

// Puts a Receiver and an Animator with the panel controller on one object, so events the animator
// sends are found in receiver.got. Tests that need another controller make their own objects
// beside it.
class AnimatorTest : public EngineTest {
protected:
    AnimatorTest()
        : object(GameObject::Create("Panel")),
          receiver(object.AddComponent<Receiver>()),
          animator(object.AddComponent<Animator>(PanelController())) {}

    // Must stay declared before the other two: members are initialised in order of declaration,
    // and both are added to this object.
    GameObject& object;
    Receiver& receiver;
    Animator& animator;
};

// Runs no frame at all: the default state and the parameter values must be in place as soon as the
// component is added, and parameters must read back at once after being set.
TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(animator.GetCurrentStateName(0), "Open");
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1);
    EXPECT_FALSE(animator.GetBool("Ready"));
    EXPECT_EQ(animator.GetInteger("StepSwap"), 0);
    animator.SetInteger("StepSwap", 1);
    animator.SetBool("Ready", true);
    animator.SetFloat("Speed", 2.5f);
    EXPECT_EQ(animator.GetInteger("StepSwap"), 1);
    EXPECT_TRUE(animator.GetBool("Ready"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheEndOfTheState) {
    // 3 x 0.125 s = 0.375 s of a 0.5 s state, which gives the normalized time 0.75. The fourth
    // frame reaches 1.0 and moves to Idle at time 0.
    Frames(3, kEighth);
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0.75f);
    Frame(kEighth);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0);
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionTakesIt) {
    animator.SetTrigger("Step");  // nothing leaves "Open" on a trigger: it waits
    Frames(3, kEighth);
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_TRUE(animator.IsTriggerSet("Step"));
    Frame(kEighth);  // now in Idle
    EXPECT_TRUE(animator.IsTriggerSet("Step"));
    Frame(kEighth);  // Idle takes it
    EXPECT_TRUE(animator.IsInState("StepA"));
    EXPECT_FALSE(animator.IsTriggerSet("Step"));
    // Two frames are the full 0.25 s of StepA. The next four would show a second hop if the
    // trigger had survived the first.
    Frames(2, kEighth);
    EXPECT_TRUE(animator.IsInState("Idle"));  // and it was used up: no second hop
    Frames(4, kEighth);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, IntegerPicksTheBranch) {
    // Four frames finish Open, so the trigger is set when Idle can take it in the very next frame.
    Frames(4, kEighth);
    animator.SetInteger("StepSwap", 1);
    animator.SetTrigger("Step");
    Frame(kEighth);
    EXPECT_TRUE(animator.IsInState("StepB"));
    animator.SetInteger("StepSwap", 2);  // neither branch holds: the trigger waits
    // Plays StepB to its end, back to Idle, before the trigger is set again. The value 2 then
    // blocks both branches for three frames.
    Frames(2, kEighth);
    animator.SetTrigger("Step");
    Frames(3, kEighth);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_TRUE(animator.IsTriggerSet("Step"));
}

TEST_F(AnimatorTest, ResetTriggerClearsIt) {
    Frames(4, kEighth);
    animator.SetTrigger("Step");
    animator.ResetTrigger("Step");
    EXPECT_FALSE(animator.IsTriggerSet("Step"));
    // Idle would have hopped on the first of these frames if the trigger were still set.
    Frames(3, kEighth);
    EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesFromEveryStateButItsTarget) {
    for (const char* from : {"Open", "Idle", "StepB", "Closed"}) {
        // Play jumps straight to the state, so each pass starts from the named one although the
        // pass before ended in Closing.
        animator.Play(from);
        animator.SetTrigger("Close");
        Frame(kEighth);
        EXPECT_TRUE(animator.IsInState("Closing")) << "from " << from;
        EXPECT_FALSE(animator.IsTriggerSet("Close")) << "from " << from;
    }
    animator.SetTrigger("Close");  // already closing: the trigger can't be taken
    Frame(kEighth);
    EXPECT_TRUE(animator.IsInState("Closing"));
    // Closing was entered at 0 in the loop's last frame, so one more frame gives 0.125 / 0.5 =
    // 0.25. A restart would show 0 instead.
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0.25f);
    EXPECT_TRUE(animator.IsTriggerSet("Close"));
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesStateAndTime) {
    Frames(2, kEighth);
    animator.SetEnabled(false);
    animator.SetTrigger("Close");  // parameters still take values
    // Ten frames are more than enough to finish Open, so an unchanged 0.5 shows that time stood
    // still.
    Frames(10, kEighth);
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0.5f);
    EXPECT_TRUE(animator.IsTriggerSet("Close"));
    animator.SetEnabled(true);  // goes on where it stopped
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0.5f);
    // The trigger set while disabled was kept, and the first frame after enabling acts on it.
    Frame(kEighth);
    EXPECT_TRUE(animator.IsInState("Closing"));
}

TEST_F(AnimatorTest, DeactivatedObjectStartsOverWhenActivatedAgain) {
    // Four frames of Open and two of Idle, so that a return to Open at 0 can be told from simply
    // carrying on.
    Frames(6, kEighth);
    animator.SetBool("Ready", true);
    animator.SetTrigger("Close");
    object.SetActive(false);
    Frames(3, kEighth);
    object.SetActive(true);
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0);
    EXPECT_FALSE(animator.GetBool("Ready"));
    EXPECT_FALSE(animator.IsTriggerSet("Close"));

    // With this flag set, switching the object off and on keeps the place: four frames finish Open
    // and the fifth takes Idle to 0.125.
    animator.keepStateOnDisable = true;
    Frames(5, kEighth);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0.125f);
}

TEST_F(AnimatorTest, ClipEventReachesOnMessageOncePerPass) {
    // Taken from Open by the any-state transition. That costs one frame, and the next three bring
    // Closing to 0.75, just short of its event at 1.0.
    animator.SetTrigger("Close");
    Frames(4, kEighth);  // the first frame takes the trigger; Closing then plays from the second
    EXPECT_TRUE(receiver.got.empty());
    Frame(kEighth);
    EXPECT_EQ(receiver.got, (std::vector<std::string>{"HideComplete"}));
    EXPECT_TRUE(animator.IsInState("Closed"));
    Frames(20, kEighth);
    EXPECT_EQ(receiver.Count("HideComplete"), 1);

    // A looping state sends its event on every pass: four passes of Idle, four blinks.
    animator.Play("Idle");
    // 32 frames are 4 s. Blink is due at 0.5, 1.5, 2.5 and 3.5, and the normalized time keeps
    // counting passes, so it ends at 4 and not at 0.
    Frames(32, kEighth);
    EXPECT_EQ(receiver.Count("Blink"), 4);
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 4);
}

TEST_F(AnimatorTest, PlayRestartsTheStateAndItsEventsFireAgain) {
    // The third argument is the normalized time to start from. At 0.5 half of the 0.5 s state is
    // left, which is two frames.
    animator.Play("Closing", 0, 0.5f);
    EXPECT_TRUE(animator.IsInState("Closing"));
    Frames(2, kEighth);
    EXPECT_EQ(receiver.Count("HideComplete"), 1);
    EXPECT_TRUE(animator.IsInState("Closed"));
    animator.Play("Closing");
    EXPECT_FLOAT_EQ(animator.GetCurrentNormalizedTime(), 0);
    // Played from 0, three frames reach only 0.75, so the count stays at 1 until the fourth.
    Frames(3, kEighth);
    EXPECT_EQ(receiver.Count("HideComplete"), 1);
    Frame(kEighth);
    EXPECT_EQ(receiver.Count("HideComplete"), 2);

    // Playing the current state again restarts it too.
    animator.Play("Idle", 0, 0.25f);
    Frames(2, kEighth);
    // The first run went from 0.25 to 0.5 and sent Blink. Going back to 0.25 makes the same event
    // due again, where simply playing on would not reach the next one until 1.5.
    animator.Play("Idle", 0, 0.25f);
    Frames(2, kEighth);
    EXPECT_EQ(receiver.Count("Blink"), 2);
}

TEST_F(AnimatorTest, EventAtTheStartFiresOnEntry) {
    auto c = std::make_shared<AnimatorController>("Flash");
    c->AddState("Flash", 1, true).AddEvent("Flash", 0, "On").AddEvent("Flash", 0.5f, "Off");
    GameObject& go = GameObject::Create("Light");
    Receiver& r = go.AddComponent<Receiver>();
    go.AddComponent<Animator>(c);
    Frame(kEighth);
    // An event at 0 must not be skipped, although this first frame already ends at 0.125.
    EXPECT_EQ(r.got, (std::vector<std::string>{"On"}));
    Frames(15, kEighth);  // up to 2 passes: On Off On Off On (the third pass begins)
    EXPECT_EQ(r.got, (std::vector<std::string>{"On", "Off", "On", "Off", "On"}));
}

TEST_F(AnimatorTest, ReceiverThatDeactivatesTheObjectStopsTheRest) {
    auto c = std::make_shared<AnimatorController>("Hide");
    c->AddState("Hiding", 0.25f).AddState("Hidden", 1);
    c->AddTransition("Hiding", "Hidden", {}, 1.0f);
    // Both events are due in the same frame, in the order added. The first one's receiver switches
    // the object off, so "After" must not be sent any more.
    c->AddEvent("Hiding", 1, "HideComplete").AddEvent("Hiding", 1, "After");
    GameObject& go = GameObject::Create("Popup");
    Receiver& r = go.AddComponent<Receiver>();
    Animator& a = go.AddComponent<Animator>(c);
    r.also = [&](std::string_view m) {
        if (m == "HideComplete") go.SetActive(false);
    };
    Frames(2, kEighth);
    EXPECT_EQ(r.got, (std::vector<std::string>{"HideComplete"}));
    go.SetActive(true);
    EXPECT_TRUE(a.IsInState("Hiding"));  // started over
}

TEST_F(AnimatorTest, ExitTimeOnALoopIsMetOncePerPass) {
    auto c = std::make_shared<AnimatorController>("Wave");
    c->AddTrigger("Wave").AddState("Idle", 1, true).AddState("Wave", 1);
    // Needs both the trigger and the exit time. On a loop the exit time 0.5 comes round at 0.5,
    // 1.5 and so on; having passed it once doesn't leave the way open for the rest of the pass.
    c->AddTransition("Idle", "Wave", {AnimatorCondition::Trigger("Wave")}, 0.5f);
    GameObject& go = GameObject::Create("Finisher");
    Animator& a = go.AddComponent<Animator>(c);
    Frames(6, kEighth);  // 0.75 of the first pass
    a.SetTrigger("Wave");
    Frames(5, kEighth);  // 1.375: past the pass end, not yet at its middle
    EXPECT_TRUE(a.IsInState("Idle"));
    Frame(kEighth);  // 1.5
    EXPECT_TRUE(a.IsInState("Wave"));
}

TEST_F(AnimatorTest, FloatAndBoolConditions) {
    auto c = std::make_shared<AnimatorController>("Mover");
    c->AddFloat("Speed").AddBool("Idle", true);
    c->AddState("Stand", 1, true).AddState("Walk", 1, true).AddState("Run", 1, true);
    // At speed 4 with Idle false, both this and the step from Stand to Walk hold. The table below
    // expects the any-state transition to win.
    c->AddAnyStateTransition("Run", {AnimatorCondition::FloatGreater("Speed", 3.5f)});
    c->AddTransition("Stand", "Walk",
                     {AnimatorCondition::Bool("Idle", false), AnimatorCondition::FloatGreater("Speed", 0.1f)});
    c->AddTransition("Walk", "Stand", {AnimatorCondition::FloatLess("Speed", 0.1f)});
    GameObject& go = GameObject::Create("Cart");
    Animator& a = go.AddComponent<Animator>(c);
    struct Step {
        bool idle;
        float speed;
        const char* state;
    };
    // Each row is one frame and starts from the state the row before left. Row 1 is held in Stand
    // by the bool alone, row 3 goes back because 0 < 0.1, and the last row stays because nothing
    // leads out of Run.
    const Step steps[] = {{true, 1, "Stand"}, {false, 1, "Walk"}, {false, 0, "Stand"}, {false, 4, "Run"},
                          {false, 4, "Run"},  {true, 0, "Run"}};
    for (const Step& s : steps) {
        a.SetBool("Idle", s.idle);
        a.SetFloat("Speed", s.speed);
        Frame(kEighth);
        EXPECT_TRUE(a.IsInState(s.state)) << "idle " << s.idle << " speed " << s.speed << ": in "
                                          << a.GetCurrentStateName();
    }
}

// Each distinct mistake is reported once however often it is made, and none of them changes the
// state or a parameter. Reads of unknown parameters give false or 0.
TEST_F(AnimatorTest, UnknownParameterOrStateLogsOneWarning) {
    Frames(4, kEighth);
    animator.SetTrigger("Wave");
    animator.SetTrigger("Wave");
    EXPECT_FALSE(animator.GetBool("Idle"));
    EXPECT_EQ(animator.GetInteger("Lives"), 0);
    animator.SetBool("Close", true);  // a trigger, not a bool
    animator.Play("Nowhere");
    // The state exists but layer 1 does not, so the warning is about the layer.
    animator.Play("Idle", 1);
    Frames(2, kEighth);

    EXPECT_EQ(log.Count("\"Wave\" does not exist"), 1);
    EXPECT_EQ(log.Count("\"Idle\" does not exist"), 1);
    EXPECT_EQ(log.Count("\"Lives\" does not exist"), 1);
    EXPECT_EQ(log.Count("\"Close\" is a trigger, not a bool"), 1);
    EXPECT_EQ(log.Count("\"Nowhere\" does not exist"), 1);
    EXPECT_EQ(log.Count("layer 1"), 1);
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
        EXPECT_NE(line.text.find("\"Panel\""), std::string::npos) << line.text;  // names the object
    }
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_FALSE(animator.IsTriggerSet("Close"));
}

// Setting a trigger, playing a state and running frames must all work with no controller; the
// state name is then empty and no state matches.
TEST_F(AnimatorTest, AnimatorWithoutControllerIsHarmless) {
    GameObject& go = GameObject::Create("Bare");
    Animator& a = go.AddComponent<Animator>();
    a.SetTrigger("Wave");
    a.Play("Idle");
    Frames(2, kEighth);
    EXPECT_EQ(a.GetCurrentStateName(), "");
    EXPECT_FALSE(a.IsInState("Idle"));
    EXPECT_EQ(log.Count("no controller"), 2);
}

TEST_F(AnimatorTest, SpeedUnscaledTimeAndPose) {
    auto c = std::make_shared<AnimatorController>("Spin");
    c->AddState("Spin", 1, true, /*speed=*/2);
    std::vector<float> poses;
    // Both animators share this pose function, so poses collects the times of both, in the order
    // they are updated.
    c->SetPose("Spin", [&](GameObject& go, float t) {
        poses.push_back(t);
        go.transform().SetLocalEulerAngles(Vec3(0, 360 * t, 0));
    });
    GameObject& scaledGo = GameObject::Create("Scaled");
    GameObject& uiGo = GameObject::Create("UI");
    Animator& scaled = scaledGo.AddComponent<Animator>(c);
    Animator& ui = uiGo.AddComponent<Animator>(c);
    ui.unscaledTime = true;
    ui.speed = 0.5f;

    Frame(kEighth);
    EXPECT_FLOAT_EQ(scaled.GetCurrentNormalizedTime(), 0.25f);  // state speed 2
    // 0.125 s x state speed 2 x animator speed 0.5 = 0.125.
    EXPECT_FLOAT_EQ(ui.GetCurrentNormalizedTime(), 0.125f);     // and animator speed 0.5
    Time::SetTimeScale(0);
    // A time scale of 0 stops only the animator on scaled time. The other gains 4 x 0.125 and
    // reaches 0.625.
    Frames(4, kEighth);
    EXPECT_FLOAT_EQ(scaled.GetCurrentNormalizedTime(), 0.25f);
    EXPECT_FLOAT_EQ(ui.GetCurrentNormalizedTime(), 0.625f);
    Time::SetTimeScale(1);
    Frames(3, kEighth);
    EXPECT_FLOAT_EQ(scaled.GetCurrentNormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(ui.GetCurrentNormalizedTime(), 1.0f);
    // The pose gets the time within the pass, wrapping on a loop.
    ASSERT_FALSE(poses.empty());
    EXPECT_FLOAT_EQ(poses.back(), 0);
    EXPECT_NEAR(Math::EulerAngles(uiGo.transform().localRotation()).y, 0, 1e-3f);
    Frame(kEighth);
    // The UI animator was added second and its pose is the last one recorded: 1.125 wraps to
    // 0.125, which is 45 of 360 degrees.
    EXPECT_FLOAT_EQ(poses.back(), 0.125f);
    EXPECT_NEAR(Math::EulerAngles(uiGo.transform().localRotation()).y, 45, 1e-3f);
}

TEST_F(AnimatorTest, SharedControllerKeepsEachAnimatorsOwnState) {
    GameObject& other = GameObject::Create("Other");
    // Both animators use the very same controller object, so a trigger or state stored in it would
    // show up in the second one.
    Animator& second = other.AddComponent<Animator>(animator.controller());
    animator.SetTrigger("Close");
    Frame(kEighth);
    EXPECT_TRUE(animator.IsInState("Closing"));
    EXPECT_TRUE(second.IsInState("Open"));
    EXPECT_FALSE(second.IsTriggerSet("Close"));
}

TEST_F(AnimatorTest, FaultyControllerEntriesAreLoggedOnceAndLeftOut) {
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddTrigger("Go").AddInt("Count").AddFloat("Speed");
    c->AddState("A", 1).AddState("B", 1);
    c->AddTransition("A", "Nowhere", {AnimatorCondition::Trigger("Go")});
    c->AddTransition("A", "B", {AnimatorCondition::Trigger("Missing")});
    c->AddTransition("A", "B", {AnimatorCondition::FloatGreater("Go", 1)});
    // Built by hand as a condition of name, mode and value, to pair a mode with a parameter type
    // it can't be used on.
    c->AddTransition("A", "B", {{"Speed", AnimatorConditionMode::Equals, 0}});  // no equality test on floats
    c->AddTransition("A", "B", {AnimatorCondition::IntGreater("Count", 2)});
    c->AddEvent("Ghost", 0.5f, "Boo");
    c->SetDefaultState("Z");
    GameObject& one = GameObject::Create("One");
    GameObject& two = GameObject::Create("Two");
    Animator& a = one.AddComponent<Animator>(c);
    two.AddComponent<Animator>(c);
    // Four transitions, one event and the default state are faulty. The sound transition on Count
    // adds no line, and neither does the second animator.
    EXPECT_EQ(log.Count("Broken"), 6);  // resolved once for both animators
    EXPECT_EQ(log.Count("\"Nowhere\""), 1);
    EXPECT_EQ(log.Count("\"Missing\""), 1);
    EXPECT_EQ(log.Count("does not fit trigger parameter \"Go\""), 1);
    EXPECT_EQ(log.Count("does not fit float parameter \"Speed\""), 1);
    EXPECT_EQ(log.Count("\"Ghost\""), 1);
    EXPECT_EQ(log.Count("default state \"Z\""), 1);
    EXPECT_TRUE(a.IsInState("A"));  // the first state stands in
    a.SetTrigger("Go");
    // "Go" is a real trigger, but the transitions that name it were dropped, so A is kept. Count
    // at 3 then passes the one valid test, 3 > 2.
    Frame(kEighth);
    EXPECT_TRUE(a.IsInState("A"));
    a.SetInteger("Count", 3);
    Frame(kEighth);
    EXPECT_TRUE(a.IsInState("B"));
}

} // namespace
