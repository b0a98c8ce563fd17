// Trigger enter/exit: which pairs qualify, where the events go, and what
// happens when volumes vanish or callbacks tear the scene apart.
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <functional>

using namespace engine;
using physics_test::Events;
using physics_test::PhysicsTest;
using physics_test::Recorder;

namespace {

// Adds nothing to PhysicsTest, so the tests below run on its scene helpers and its shared event
// log.
class PhysicsTriggerEvents : public PhysicsTest {};

// The cart moves 0.1 per frame from x = 0 to 9.9. At 4.1 its front face just touches the gate,
// which must not count as overlap, so the enter belongs to x = 4.2. At 5.9 its back face touches
// the far side, and that is already the exit.
TEST_F(PhysicsTriggerEvents, MoverPassingThroughATriggerEntersOnceThenExitsOnce) {
    Volume("Gate", Vec3(5, 0, 0));
    GameObject& cart = Mover("Cart", Vec3(0, 0, 0));
    // Reads the position inside the callback, which ties each event to the step that raised it.
    // The cart never goes below x = 0, so a value of -1 means the callback did not run.
    struct Where : Component {
        float enteredAt = -1, exitedAt = -1;
        void OnTriggerEnter(Collider&) override { enteredAt = transform().position().x; }
        void OnTriggerExit(Collider&) override { exitedAt = transform().position().x; }
    };
    Where& where = cart.AddComponent<Where>();
    for (int i = 0; i < 100; ++i) {
        cart.transform().SetPosition(Vec3(0.1f * float(i), 0, 0));
        Frame();
    }
    // One crossing gives one line per side. The gate was created first and so hears first, for the
    // exit as well as for the enter.
    EXPECT_EQ(Take(), (Events{"Gate enter Cart", "Cart enter Gate", "Gate exit Cart", "Cart exit Gate"}));
    // Gate spans 4.5..5.5 and the cart is 0.8 wide: overlap runs for 4.1 < x < 5.9.
    EXPECT_NEAR(where.enteredAt, 4.2f, 1e-3f);
    EXPECT_NEAR(where.exitedAt, 5.9f, 1e-3f);
}

// Which pairs report, for a 1-unit box "A" sitting inside a 1-unit box "B".
struct Qualify {
    const char* name;
    bool aTrigger, aBody, bTrigger, bBody;
    bool expectEvents;
};

class PhysicsQualification : public PhysicsTest, public ::testing::WithParamInterface<Qualify> {};

// A covers -0.5..0.5 and B covers -0.3..0.7, so they overlap from the first frame. The second
// frame would expose an enter that repeats while nothing changes. A then jumps to 2.5..3.5, clear
// of B, and that must give the exit.
TEST_P(PhysicsQualification, PairReportsOnlyWithATriggerAndARigidbody) {
    const Qualify& q = GetParam();
    GameObject& a = Box("A", Vec3(0), Vec3(1), q.aTrigger, q.aBody);
    Box("B", Vec3(0.2f, 0, 0), Vec3(1), q.bTrigger, q.bBody);
    Frame();
    Frame();
    // A is the side that moves in every case, even where the rigidbody sits on B, so an exit must
    // also be noticed when the collider without a body is the one that left.
    a.transform().SetPosition(Vec3(3, 0, 0));
    Frame();
    const Events expected = q.expectEvents ? Events{"A enter B", "B enter A", "A exit B", "B exit A"} : Events{};
    EXPECT_EQ(Take(), expected);
}

// A pair reports when at least one side is a trigger and at least one side has a rigidbody; the
// two may be on the same object or on different ones. The last case has both on both sides and
// still expects a single enter and exit per side.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsQualification,
    ::testing::Values(Qualify{"TriggerWithoutAnyRigidbody", true, false, true, false, false},
                      Qualify{"RigidbodyButNoTrigger", false, true, false, false, false},
                      Qualify{"BothRigidbodiesNoTrigger", false, true, false, true, false},
                      Qualify{"MoverIntoTrigger", false, true, true, false, true},
                      Qualify{"TriggerMoverIntoSolid", true, true, false, false, true},
                      Qualify{"RigidbodyOnTheStillSide", true, false, false, true, true},
                      Qualify{"TwoTriggerMoversReportOnce", true, true, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Two overlapping triggers with a rigidbody above them would meet the trigger and rigidbody rule.
// What rules the pair out is that both colliders belong to the same body.
TEST_F(PhysicsTriggerEvents, ColliderOnTheSameRigidbodyNeverPair) {
    GameObject& player = GameObject::Create("Player");
    player.AddComponent<Rigidbody>();
    for (const char* name : {"ProbeA", "ProbeB"}) {
        GameObject& probe = Box(name, Vec3(0), Vec3(1), true, false);
        probe.transform().SetParent(&player.transform());
    }
    Frames(2);
    EXPECT_EQ(Take(), Events{});
}

// The probe has the collider and its parent has the rigidbody. Each event goes to the collider's
// own object, then to the body's object, then to the other side. Water is told about the probe,
// the collider it met, and not about the player.
TEST_F(PhysicsTriggerEvents, EventsReachTheParentRigidbodysObject) {
    GameObject& player = GameObject::Create("Player");
    player.AddComponent<Rigidbody>();
    // The player is a bare object, made without the Box helper, so its recorder has to be attached
    // and pointed at the log by hand.
    player.AddComponent<Recorder>().out = &events;
    GameObject& probe = Box("Probe", Vec3(0), Vec3(0.8f), true, false);
    probe.transform().SetParent(&player.transform());
    Box("Water", Vec3(0, 0, 3), Vec3(1), false, false);  // a solid level volume

    // Moving the parent carries the probe along, so the collider reaches the water without its own
    // local position being touched.
    player.transform().SetPosition(Vec3(0, 0, 3));
    Frame();
    EXPECT_EQ(Take(), (Events{"Probe enter Water", "Player enter Water", "Water enter Probe"}));
    player.transform().SetPosition(Vec3(0, 0, 6));
    Frame();
    EXPECT_EQ(Take(), (Events{"Probe exit Water", "Player exit Water", "Water exit Probe"}));
}

// Ways a volume can leave the world while a mover overlaps it.
struct Removal {
    const char* name;
    // Gets both the volume and its parent, so a case can act on either one.
    std::function<void(GameObject& volume, GameObject& parent)> remove;
    std::function<void(GameObject& volume, GameObject& parent)> restore;  // null: can't come back
};

class PhysicsVolumeRemoval : public PhysicsTest, public ::testing::WithParamInterface<Removal> {};

// A volume that goes away ends the overlap silently, unlike one that is merely left behind. Its
// return counts as a new overlap with a new enter.
TEST_P(PhysicsVolumeRemoval, SendsNoExitOnEitherSideAndEntersAgainWhenBack) {
    const Removal& r = GetParam();
    GameObject& lane = GameObject::Create("Lane");
    GameObject& volume = Volume("Log", Vec3(0));
    // The parent exists for the cases that destroy or deactivate the lane instead of the volume
    // itself.
    volume.transform().SetParent(&lane.transform());
    GameObject& player = Mover("Player", Vec3(0));
    Frame();
    ASSERT_EQ(Take(), (Events{"Log enter Player", "Player enter Log"}));

    r.remove(volume, lane);
    // Several frames give a late exit the chance to show up in the log.
    Frames(3);
    player.transform().SetPosition(Vec3(0, 0, 10));  // and the overlap would have ended anyway
    Frame();
    EXPECT_EQ(Take(), Events{});
    if (!r.restore) return;

    // The player goes back first, so the restored volume covers it again on the very next step.
    player.transform().SetPosition(Vec3(0));
    r.restore(volume, lane);
    Frame();
    // Enabled again, the volume now comes after the player.
    EXPECT_EQ(Take(), (Events{"Player enter Log", "Log enter Player"}));
}

// The two destroying cases pass no restore and end after the silence check. ColliderDisabled
// leaves the object active, so it shows that switching off the component alone is enough to drop
// the pair without an exit.
INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsVolumeRemoval,
    ::testing::Values(
        Removal{"Destroyed", [](GameObject& v, GameObject&) { Destroy(v); }, nullptr},
        Removal{"DestroyedWithItsParent", [](GameObject&, GameObject& p) { Destroy(p); }, nullptr},
        Removal{"Deactivated", [](GameObject& v, GameObject&) { v.SetActive(false); },
                [](GameObject& v, GameObject&) { v.SetActive(true); }},
        Removal{"ParentDeactivated", [](GameObject&, GameObject& p) { p.SetActive(false); },
                [](GameObject&, GameObject& p) { p.SetActive(true); }},
        Removal{"ColliderDisabled", [](GameObject& v, GameObject&) { v.GetComponent<Collider>()->SetEnabled(false); },
                [](GameObject& v, GameObject&) { v.GetComponent<Collider>()->SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Ways a still volume two units from a mover can come to cover it, each undone again.
struct Change {
    const char* name;
    // Called with true to bring the volume over the player and with false to put back the starting
    // state.
    std::function<void(GameObject& volume, GameObject& lane, bool apply)> change;
};

class PhysicsChanges : public PhysicsTest, public ::testing::WithParamInterface<Change> {};

// Each change is made straight on a field or transform with no call to tell the physics, and a
// single frame later the events must be there. The volume starts at 1.5..2.5, clear of the player
// around 0.
TEST_P(PhysicsChanges, AreSeenByTheNextStep) {
    GameObject& lane = GameObject::Create("Lane");
    lane.transform().SetPosition(Vec3(1, 0, 0));
    // Serves only the Reparented case, which looks it up by name.
    GameObject::Create("OtherLane").transform().SetPosition(Vec3(-1, 0, 0));
    GameObject& volume = Volume("Log", Vec3(2, 0, 0));
    volume.transform().SetParent(&lane.transform());  // one unit along the lane
    Mover("Player", Vec3(0));
    Frame();
    ASSERT_EQ(Take(), Events{});
    GetParam().change(volume, lane, true);
    Frame();
    EXPECT_EQ(Take(), (Events{"Log enter Player", "Player enter Log"}));
    GetParam().change(volume, lane, false);
    Frame();
    EXPECT_EQ(Take(), (Events{"Log exit Player", "Player exit Log"}));
}

// With the lane at x = 1 and the log at local 1, each case reaches the player by other arithmetic.
// Size or scale 4 stretches the log to 0..4 around x = 2. A center of -2 puts the box at 0. Local
// -0.5 gives 1 - 0.5 = 0.5, so the log covers 0..1. A lane at -1 gives -1 + 1 = 0, and turning or
// mirroring the lane gives 1 - 1 = 0.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PhysicsChanges,
    ::testing::Values(
        Change{"BoxSize", [](GameObject& v, GameObject&, bool on) { v.GetComponent<BoxCollider>()->size.x = on ? 4.0f : 1.0f; }},
        Change{"BoxCenter", [](GameObject& v, GameObject&, bool on) { v.GetComponent<BoxCollider>()->center.x = on ? -2.0f : 0.0f; }},
        Change{"OwnScale", [](GameObject& v, GameObject&, bool on) { v.transform().SetLocalScale(Vec3(on ? 4.0f : 1.0f, 1, 1)); }},
        Change{"OwnPosition", [](GameObject& v, GameObject&, bool on) { v.transform().SetLocalPosition(Vec3(on ? -0.5f : 1.0f, 0, 0)); }},
        Change{"ParentPosition", [](GameObject&, GameObject& l, bool on) { l.transform().SetPosition(Vec3(on ? -1.0f : 1.0f, 0, 0)); }},
        Change{"ParentRotation", [](GameObject&, GameObject& l, bool on) { l.transform().SetEulerAngles(Vec3(0, on ? 180.0f : 0.0f, 0)); }},
        Change{"ParentScale", [](GameObject&, GameObject& l, bool on) { l.transform().SetLocalScale(Vec3(on ? -1.0f : 1.0f, 1, 1)); }},
        Change{"Reparented", [](GameObject& v, GameObject& l, bool on) {
                   // Passing false keeps the local offset of 1 instead of the world position.
                   // Under OtherLane at -1 the log therefore lands on 0; if the world position
                   // were kept, it would stay at 2 and nothing would change.
                   v.transform().SetParent(on ? &GameObject::Find("OtherLane")->transform() : &l.transform(), false);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the volume removals: here the side with the rigidbody goes away, and the
// remaining volume hears nothing either.
TEST_F(PhysicsTriggerEvents, DestroyedMoverSendsNoExit) {
    Volume("Water", Vec3(0));
    GameObject& cart = Mover("Cart", Vec3(0));
    Frame();
    // Empties the log of the enter events, so the check at the end sees only what follows the
    // destroy.
    Take();
    Destroy(cart);
    Frames(2);
    EXPECT_EQ(Take(), Events{});
}

// No step runs while the volume is off, so comparing overlaps before and after would show no
// difference. The pair must still be dropped and entered afresh, without an exit, and the volume
// now hears after the player.
TEST_F(PhysicsTriggerEvents, DisabledAndEnabledBetweenStepsEntersAgain) {
    GameObject& volume = Volume("Lilly", Vec3(0));
    Mover("Player", Vec3(0));
    Frame();
    Take();
    volume.SetActive(false);
    volume.SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Events{"Player enter Lilly", "Lilly enter Player"}));
}

// Here both colliders stay enabled and in place, so losing the right to report gives a real exit,
// unlike disabling a collider. The order stays coin first because neither collider was enabled
// anew.
TEST_F(PhysicsTriggerEvents, PairThatStopsQualifyingExitsWhileBothStayEnabled) {
    GameObject& volume = Volume("Coin", Vec3(0));
    GameObject& player = Mover("Player", Vec3(0));
    Frame();
    Take();
    // Leaves the pair with a rigidbody but no trigger.
    volume.GetComponent<BoxCollider>()->isTrigger = false;
    Frame();
    EXPECT_EQ(Take(), (Events{"Coin exit Player", "Player exit Coin"}));
    volume.GetComponent<BoxCollider>()->isTrigger = true;
    Frame();
    EXPECT_EQ(Take(), (Events{"Coin enter Player", "Player enter Coin"}));
    // Leaves the pair with a trigger but no active rigidbody; the player's collider itself stays
    // on.
    player.GetComponent<Rigidbody>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(Take(), (Events{"Coin exit Player", "Player exit Coin"}));
}

// The pair overlaps from the start and lacks only a rigidbody. Adding one must make the next step
// report it, although nothing has moved.
TEST_F(PhysicsTriggerEvents, RigidbodyAddedLaterMakesTheColliderAMover) {
    Volume("Present", Vec3(0));
    GameObject& player = Box("Player", Vec3(0), Vec3(0.8f), false, false);
    Frame();
    EXPECT_EQ(Take(), Events{});
    player.AddComponent<Rigidbody>();
    Frame();
    EXPECT_EQ(Take(), (Events{"Present enter Player", "Player enter Present"}));
}

// Block and Probe coincide at x = 5, both triggers without a body. The parent's rigidbody is what
// makes the pair qualify.
TEST_F(PhysicsTriggerEvents, ReparentingUnderARigidbodyMakesTheColliderAMover) {
    GameObject& player = GameObject::Create("Player");
    player.AddComponent<Rigidbody>();
    Volume("Block", Vec3(5, 0, 0));
    GameObject& probe = Volume("Probe", Vec3(5, 0, 0));
    Frame();
    EXPECT_EQ(Take(), Events{});
    // The probe keeps its world position here, so it still lies on the block after changing
    // parents.
    probe.transform().SetParent(&player.transform());
    Frame();
    EXPECT_EQ(Take(), (Events{"Block enter Probe", "Probe enter Block"}));
}

// Each side tears down the other at once as soon as it hears of it.
struct Wrecker : Component {
    int heard = 0;
    void OnTriggerEnter(Collider& other) override {
        ++heard;
        // Takes effect inside the callback, while the step is still handing out events, so the
        // remaining calls for this pair have lost their target.
        Engine::Current().DestroyImmediate(other.gameObject());
    }
    void OnTriggerExit(Collider&) override { ADD_FAILURE() << "no exit after a destroy"; }
};

class PhysicsDestroyingCallbacks : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PhysicsDestroyingCallbacks, NothingIsCalledOnWhatAnEarlierCallbackDestroyed) {
    const bool cartFirst = GetParam();  // the side enabled first hears first
    // A Ref turns false once its object is gone, so the test can ask about destroyed objects
    // without touching them.
    Ref<GameObject> cart;
    Ref<Wrecker> cartWrecker;
    // Run before or after the volumes are made, which decides who is enabled first.
    const auto makeCart = [&] {
        cart = &Mover("Cart", Vec3(0));
        cartWrecker = &cart->AddComponent<Wrecker>();
        cart->AddComponent<Recorder>().out = &events;  // comes after the wrecker: must not hear of the dead
    };
    if (cartFirst) makeCart();
    std::vector<Ref<GameObject>> volumes;
    std::vector<Ref<Wrecker>> wreckers;
    // At x = 0, 0.1 and 0.2 all three volumes overlap the cart, so one step has three pairs to
    // report.
    for (int i = 0; i < 3; ++i) {
        GameObject& v = Volume("V" + std::to_string(i), Vec3(0.1f * float(i), 0, 0));
        wreckers.emplace_back(&v.AddComponent<Wrecker>());
        v.AddComponent<Recorder>().out = &events;
        volumes.emplace_back(&v);
    }
    if (!cartFirst) makeCart();
    Frames(3);
    if (cartFirst) {
        // Mover's own recorder sits ahead of the wrecker and logs each volume once. A second copy
        // of a line would come from the recorder behind it, and a line from a volume would mean a
        // destroyed object was called.
        EXPECT_EQ(Take(), (Events{"Cart enter V0", "Cart enter V1", "Cart enter V2"}));
        ASSERT_TRUE(cartWrecker);
        EXPECT_EQ(cartWrecker->heard, 3);
        for (const auto& v : volumes) EXPECT_FALSE(v);
    } else {
        // V0 destroys the cart on the first event, so V1 and V2 have nobody left to hear of, and
        // just one wrecker counts a call.
        EXPECT_EQ(Take(), (Events{"V0 enter Cart"}));
        EXPECT_FALSE(cart);
        ASSERT_TRUE(wreckers[0] && wreckers[1] && wreckers[2]);
        EXPECT_EQ(wreckers[0]->heard + wreckers[1]->heard + wreckers[2]->heard, 1);
    }
    // The destroyed pairs must also leave the physics' own bookkeeping.
    EXPECT_EQ(engine.physics().overlapCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WhoHearsFirst, PhysicsDestroyingCallbacks, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Cart" : "Volume"); });

// The player is created first, so it hears of each volume before that volume hears of the player.
// Whatever Chaos does therefore happens between the two halves of a pair.
TEST_F(PhysicsTriggerEvents, CallbacksMayDeactivateCreateAndMoveObjects) {
    struct Chaos : Component {
        std::vector<std::string>* out = nullptr;
        void OnTriggerEnter(Collider& other) override {
            if (other.name() == "Hide") other.gameObject().SetActive(false);
            if (other.name() == "Spawn") {
                GameObject& made = GameObject::Create("Made");
                // Made is a trigger placed on the player, so it qualifies at once, yet it must not
                // join the step that is already running.
                made.AddComponent<BoxCollider>().isTrigger = true;
                made.AddComponent<Recorder>().out = out;
                made.transform().SetPosition(transform().position());
            }
            // Push is far away by the time its own enter is due, but it still gets it, since the
            // overlap was found before the move. The next step reports the exit.
            if (other.name() == "Push") other.transform().SetPosition(Vec3(100, 0, 0));
        }
    };
    GameObject& player = Mover("Player", Vec3(0));
    player.AddComponent<Chaos>().out = &events;
    Volume("Hide", Vec3(0));
    Volume("Spawn", Vec3(0));
    Volume("Push", Vec3(0));
    Frame();
    // Hide went inactive before it heard of the player; Made enters only on the next step.
    EXPECT_EQ(Take(), (Events{"Player enter Hide", "Player enter Spawn", "Spawn enter Player", "Player enter Push",
                              "Push enter Player"}));
    Frame();
    // Exits come before enters within this step.
    EXPECT_EQ(Take(), (Events{"Player exit Push", "Push exit Player", "Player enter Made", "Made enter Player"}));
}

} // namespace
