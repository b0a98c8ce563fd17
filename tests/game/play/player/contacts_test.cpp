// What the character touches: carts and train cars, the finish gate, river
// blockers, presents and coins; and what goes with the character when it goes.
#include "PlayerFixture.h"

#include "engine/anim/AnimatorController.h"
#include "engine/render/Renderer.h"
#include "game/lanes/static/PlayParticle.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/play/FollowCamera.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/templates/player/PlayerEffects.h"

namespace player_test {
namespace {

// The bump a cart plays when it knocks the player over, one of two at random.
std::shared_ptr<const engine::AnimatorController> CartAnimator() {
    using engine::AnimatorCondition;
    auto c = std::make_shared<engine::AnimatorController>("Cart");
    c->AddTrigger("Bump").AddInt("RandomBump");
    c->AddState("Roll", 1, true).AddState("Bump0", 0.5f).AddState("Bump1", 0.5f);
    // Both conditions have to hold, so the trigger alone does not choose a bump. With RandomBump
    // at anything but 0 or 1 neither transition would apply and the cart would stay in Roll.
    c->AddAnyStateTransition("Bump0", {AnimatorCondition::Trigger("Bump"), AnimatorCondition::IntEquals("RandomBump", 0)});
    c->AddAnyStateTransition("Bump1", {AnimatorCondition::Trigger("Bump"), AnimatorCondition::IntEquals("RandomBump", 1)});
    return c;
}

class PlayerContacts : public PlayerTest {
protected:
    // A mover tagged "ShoppingCart" with a body, an animator and, for a street
    // cart, the street cart component; a train car has none.
    GameObject& Cart(Vec3 position, bool streetCart) {
        // The tag and the collider sit on a child, while the rigidbody, the animator and the
        // street cart component sit on the parent. Contact handling therefore has to get from the
        // touched body to its mover, and a flat object would not test that.
        GameObject& cart = GameObject::Create(streetCart ? "Cart" : "TrainCar");
        cart.transform().SetPosition(position);
        cart.AddComponent<engine::Rigidbody>().isKinematic = true;
        cart.AddComponent<engine::Animator>(CartAnimator());
        if (streetCart) cart.AddComponent<ShoppingCartCharacter>();
        GameObject& body = GameObject::Create("Body");
        body.SetTag(ContactTags::ShoppingCart);
        body.transform().SetParent(&cart.transform(), false);
        auto& box = body.AddComponent<engine::BoxCollider>();
        // Half the height up, so the box stands on the ground. With a width of 0.9, a cart placed
        // at x = 4.5 covers 4.05 to 4.95: to the right of a character at x = 4, yet close enough
        // to touch it.
        box.center = {0, 0.5f, 0};
        box.size = {0.9f, 1, 0.8f};
        return cart;
    }

    // A pick-up as the lanes make them: a tagged volume with its effect child.
    GameObject& PickUp(const char* tag, Vec3 position) {
        GameObject& item = Volume(tag, position, {0.6f, 0.6f, 0.6f});
        auto& pickUp = item.AddComponent<PlayParticle>();
        GameObject& sparkle = GameObject::Create("Sparkle");
        sparkle.transform().SetParent(&item.transform(), false);
        // The effect starts switched off, so finding it active later can only come from the
        // pick-up. As a child it would also be destroyed with its item unless it is moved
        // elsewhere first.
        sparkle.SetActive(false);
        pickUp.particle = &sparkle;
        return item;
    }

    double Now() const { return engine::Time::timeAsDouble(); }
};

TEST_F(PlayerContacts, ATrainCarKnocksTheCharacterOverAndTheLevelIsLostASecondLater) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Down);
    auto& camera = GameObject::Create("Main Camera").AddComponent<FollowCamera>();
    camera.followObject = &character.gameObject();
    manager->followCamera = &camera;
    GameObject& car = Cart({4.5f, 0, 0}, false);
    // The contact falls in this frame, and the times below count from it. The next frame is about
    // 0.017 s later, short of the 0.03 s delay; the one after is at about 0.033 s, and there the
    // lock, the camera stop and the sound must have happened.
    Frame();
    const double hitAt = Now();
    EXPECT_TRUE(character.lockControl);
    EXPECT_TRUE(manager->haveLost);
    EXPECT_FALSE(character.lockAllMovement) << "not before 0.03 s";
    EXPECT_TRUE(camera.enabled());
    EXPECT_EQ(master->hitShoppingCartTotalValue(), 1);
    EXPECT_EQ(manager->negativeSounds, 0);
    Frame();
    EXPECT_FALSE(character.lockAllMovement);
    Frame();
    EXPECT_TRUE(character.lockAllMovement);
    EXPECT_FALSE(camera.enabled()) << "the camera stops following";
    EXPECT_EQ(manager->negativeSounds, 1);

    Frame();
    EXPECT_EQ(character.characterAnimator->GetCurrentStateName(), "BumpLeft") << "the car came from the right";
    auto* carAnimator = car.GetComponent<engine::Animator>();
    // The bump is picked at random, so the test reads the number that was drawn and expects the
    // matching state, which keeps it steady for either draw.
    EXPECT_EQ(carAnimator->GetCurrentStateName(), carAnimator->GetInteger("RandomBump") == 0 ? "Bump0" : "Bump1");

    while (manager->losses == 0 && Now() < hitAt + 2) Frame();
    EXPECT_EQ(manager->losses, 1);
    // The loss comes one second after the 0.03 s delay, hence 1.03. The tiny allowance is for
    // rounding in the sums of frame times, and the upper bound leaves three frames for steps that
    // do not fall exactly on the delays.
    EXPECT_GE(manager->loseTime - hitAt, 1.03 - 1e-6);
    EXPECT_LT(manager->loseTime - hitAt, 1.03 + 3 * kStep);
    // The character was spawned facing Down, which is a yaw of 180 degrees, so a yaw of 0 shows
    // that the fall turned it round.
    EXPECT_NEAR(Yaw(character), 0, 0.01f) << "fallen over face forward";

    // Already lost: the next fatal contact changes nothing.
    Volume(ContactTags::RiverBlocker, {4, 0, 0});
    Cart({3.6f, 0, 0}, false);
    // Ninety frames are 1.5 s, longer than the 1.03 s a loss takes, so a second loss started by
    // either new contact would have been counted by now.
    Frames(90);
    EXPECT_EQ(manager->losses, 1);
    EXPECT_EQ(master->hitShoppingCartTotalValue(), 1);
    EXPECT_EQ(manager->negativeSounds, 1);
}

TEST_F(PlayerContacts, AStreetCartIsMarkedHitAndEverythingStopsAtOnce) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Press("DPadUp");
    // Three frames into a hop of nine, so the character is between two cells when the cart is
    // placed 0.4 to its left.
    Frames(3);
    ASSERT_LT(character.movePercentage, 1);
    const Vec3 inTheAir = character.transform().position();
    GameObject& cart = Cart(inTheAir + Vec3(-0.4f, 0, 0), true);
    Frame();
    EXPECT_TRUE(cart.GetComponent<ShoppingCartCharacter>()->hit);
    // A street cart locks all movement in the frame of the contact, where the train car above
    // takes 0.03 s to do so.
    EXPECT_TRUE(character.lockAllMovement);
    Frames(30);
    // The comparison is exact: the hop may not advance even by the frame in which the cart
    // touches. The level manager gets no report either, since the hop never reached its cell.
    EXPECT_EQ(character.transform().position(), inTheAir) << "the hop stops where it was";
    EXPECT_TRUE(manager->moved.empty());
    EXPECT_EQ(character.characterAnimator->GetCurrentStateName(), "BumpRight") << "the cart came from the left";
}

TEST_F(PlayerContacts, TheBumpSideGoesByWhereTheCartIs) {
    const struct {
        float cartX;
        const char* bump;
    } cases[] = {{4.4f, "BumpLeft"}, {3.6f, "BumpRight"}, {4.0f, "BumpRight"}};
    // The side is named for the way the character is knocked, away from the cart. A cart at
    // exactly the same x counts as coming from the left, so 4.0 gives BumpRight just as 3.6 does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cartX);
        // The previous case left the level lost, and a lost level ignores further fatal contacts,
        // so without this reset the second and third carts would do nothing.
        manager->haveLost = false;
        Character& character = Spawn({4, 0, 0}, FaceDirection::Down);
        GameObject& cart = Cart({c.cartX, 0, 0}, true);
        Frames(2);
        EXPECT_EQ(character.characterAnimator->GetCurrentStateName(), c.bump);
        engine::Destroy(character.gameObject());
        engine::Destroy(cart);
        Frame();
    }
}

TEST_F(PlayerContacts, ARiverBlockerEndsPlayWithoutFallingOver) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Volume(ContactTags::RiverBlocker, {4, 0, 0});
    Frame();
    const double hitAt = Now();
    EXPECT_TRUE(character.lockControl);
    EXPECT_TRUE(manager->haveLost);
    // Ten frames are about 0.17 s, well past the 0.03 s after which a cart would have locked all
    // movement, so the lock is not merely late.
    Frames(10);
    EXPECT_FALSE(character.lockAllMovement);
    while (manager->losses == 0 && Now() < hitAt + 2) Frame();
    // One second flat, without the extra 0.03 s of a cart hit, and the cart total stays at 0.
    EXPECT_NEAR(manager->loseTime - hitAt, 1.0, 2 * kStep);
    EXPECT_EQ(master->hitShoppingCartTotalValue(), 0);
}

TEST_F(PlayerContacts, NothingIsTouchedWhileTheLevelIsNotRunning) {
    // Only this flag differs from the tests above: the cart and the coin overlap the character for
    // five whole frames, and neither may have an effect.
    manager->gameRunning = false;
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Cart({4.4f, 0, 0}, true);
    GameObject& coin = PickUp(ContactTags::Coin, {4, 0, 0});
    Frames(5);
    EXPECT_FALSE(character.lockControl);
    EXPECT_FALSE(manager->haveLost);
    EXPECT_EQ(manager->coins, 0);
    EXPECT_TRUE(engine::IsAlive(&coin));
}

struct GateCase {
    int found, toCollect;
    bool wins;
};

TEST_F(PlayerContacts, TheFinishGateWinsOnlyWithEveryPresent) {
    // The gate compares found with to collect, so a level without presents (0 of 0) is won at
    // once, while 0 of 1 and 2 of 3 only raise the alert.
    const GateCase cases[] = {{2, 3, false}, {3, 3, true}, {0, 0, true}, {0, 1, false}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.found << " of " << c.toCollect);
        manager->presentsFound = c.found;
        manager->presentsToCollect = c.toCollect;
        // One manager serves all four cases, so its counters go back to 0 before each; otherwise
        // the alert of the first case would end the wait below too early.
        manager->wins = manager->alerts = manager->celebrations = 0;
        Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
        // The gate is 0.4 deep around z = 1, from 0.8 to 1.2, so a character standing at z = 0
        // does not touch it until it hops.
        GameObject& gate = Volume(ContactTags::FinishGate, {4, 0, 1}, {1, 1.5f, 0.4f});
        Frame();
        Press("DPadUp");
        Frame();
        // Either outcome ends the wait: a win locks control, a refusal raises the alert. The limit
        // of 30 frames keeps a missed contact from hanging the test.
        for (int i = 0; i < 30 && !character.lockControl && manager->alerts == 0; ++i) Frame();
        const double touchedAt = Now();  // the hop reaches the gate before it lands
        UntilLanded(character);
        if (!c.wins) {
            EXPECT_EQ(manager->alerts, 1);
            EXPECT_FALSE(character.lockControl) << "still playable";
            // A win follows its touch by one second, so 1.5 s without one shows that no win was
            // set going behind the alert.
            Frames(90);
            EXPECT_EQ(manager->wins, 0);
            EXPECT_TRUE(engine::FindObjectsOfType<EffectBurst>().empty());
            Press("DPadUp");
            Frame();
            UntilLanded(character);
            // The first hop ended in the gate's cell at z = 1, so this is the second hop, out of
            // the far side.
            EXPECT_EQ(character.transform().position(), Vec3(4, 0, 2)) << "and hops on";
        } else {
            EXPECT_EQ(manager->alerts, 0);
            EXPECT_TRUE(character.lockControl);
            EXPECT_EQ(manager->celebrations, 1);
            const auto effects = engine::FindObjectsOfType<EffectBurst>();
            // This also runs for the second winning case, so the burst of the first win has to be
            // gone by then for the count to be exactly one.
            ASSERT_EQ(effects.size(), 1u);
            EXPECT_EQ(effects[0]->transform().position(), Vec3(4, 0, 2)) << "a cell beyond the gate";
            while (manager->wins == 0 && Now() < touchedAt + 2) Frame();
            EXPECT_EQ(manager->wins, 1);
            EXPECT_NEAR(manager->winTime - touchedAt, 1.0, 2 * kStep);
            Press("DPadUp");
            Frames(60);
            EXPECT_EQ(manager->wins, 1);
            // The win locks control while the hop is still in the air, yet that hop lands at z =
            // 1. Only new moves are refused, so the press above leaves the character there.
            EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1)) << "no moves after the win";
        }
        engine::Destroy(character.gameObject());
        // The gate goes as well as the character; one left behind would touch the next character
        // along with the new gate.
        engine::Destroy(gate);
        Frame();
    }
}

TEST_F(PlayerContacts, PresentsAndCoinsArePickedUpAndTheirEffectsStayWithTheCharacter) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    GameObject& present = PickUp(ContactTags::Present, {4, 0, 1});
    GameObject& coin = PickUp(ContactTags::Coin, {4, 0, 2});
    // A Ref tests false once its object is destroyed. The refs are taken while everything is
    // alive, because the present and the coin are gone when they are checked and plain pointers
    // would then dangle.
    engine::Ref<GameObject> presentSparkle(present.GetComponent<PlayParticle>()->particle);
    engine::Ref<GameObject> coinSparkle(coin.GetComponent<PlayParticle>()->particle);
    engine::Ref<GameObject> presentRef(&present), coinRef(&coin);
    Frame();

    Press("DPadUp");
    Frame();
    UntilLanded(character);
    // One frame more than the landing, so that a present destroyed during the last frame is surely
    // gone before the checks.
    Frame();
    EXPECT_EQ(manager->presents, 1);
    // The coin's box spans z = 1.7 to 2.3, out of reach from the present's cell, so each hop picks
    // up one item.
    EXPECT_EQ(manager->coins, 0);
    EXPECT_FALSE(presentRef);
    ASSERT_TRUE(presentSparkle) << "the effect outlives its present";
    EXPECT_TRUE(presentSparkle->activeInHierarchy());

    Press("DPadUp");
    Frame();
    UntilLanded(character);
    Frame();
    EXPECT_EQ(manager->coins, 1);
    EXPECT_EQ(manager->presents, 1);
    EXPECT_FALSE(coinRef);
    EXPECT_TRUE(coinSparkle);

    engine::Destroy(character.gameObject());
    Frame();
    // The sparkles outlived their items but not the character, so they must have been handed over
    // to it; left loose in the scene they would still be alive here.
    EXPECT_FALSE(presentSparkle);
    EXPECT_FALSE(coinSparkle);
}

TEST_F(PlayerContacts, TheOnDestroyListRunsOnceInOrder) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    std::vector<int> ran;
    character.AddOnDestroy([&] { ran.push_back(1); });
    // The returned number is the handle for taking this entry out again. Removing the middle one
    // of three shows that the others keep their places: 1, then 3.
    const int second = character.AddOnDestroy([&] { ran.push_back(2); });
    character.AddOnDestroy([&] { ran.push_back(3); });
    character.RemoveOnDestroy(second);
    // The probes and the shadow are objects of their own, so destroying the character's hierarchy
    // does not take them along. They have to be destroyed on purpose, and the refs show whether
    // that happened.
    engine::Ref<CharacterMovementCheckManager> probes(character.movementChecker.get());
    engine::Ref<engine::GameObject> shadow(engine::GameObject::Find(PlayerTemplates::Shadow));
    ASSERT_TRUE(probes);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->transform().parent(), nullptr) << "the shadow stands apart too";

    engine::Destroy(character.gameObject());
    EXPECT_TRUE(ran.empty()) << "destruction waits for the end of the frame";
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_FALSE(probes);
    EXPECT_FALSE(shadow);
    Frames(3);
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

TEST_F(PlayerContacts, TheCharacterWearsTheSelectedModelInFullColour) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    ASSERT_TRUE(character.characterModel);
    GameObject& model = *character.characterModel;
    // The fixture emptied the preferences, so this is the model worn when no choice has been
    // stored. The suffix marks it as an instance of its template.
    EXPECT_EQ(model.name(), "Mintabelle(Clone)");
    EXPECT_EQ(model.transform().parent(), &character.transform());
    EXPECT_EQ(model.transform().localPosition(), Vec3(0));
    auto* details = model.GetComponent<CharacterDetails>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->status, Status::Available);
    for (auto* renderer : model.GetComponentsInChildren<engine::Renderer>(true))
        for (const auto& material : renderer->materials())
            EXPECT_EQ(material->shader->name().find("Greyscale"), std::string::npos) << material->name;
    EXPECT_EQ(character.characterAnimator.get(), model.GetComponent<engine::Animator>());
    // Both ends of the move start at the spawn point, so a character that has not hopped yet has
    // no leftover way to go from the origin.
    EXPECT_EQ(character.moveStartPos, Vec3(4, 0, 0));
    EXPECT_EQ(character.moveEndPos, Vec3(4, 0, 0));
}

TEST_F(PlayerContacts, WithoutARosterTheCharacterWearsThePlaceholder) {
    engine::Destroy(master->gameObject());
    // The frame lets the destruction take effect before the spawn; the check after it makes sure
    // that the character really finds no master controller.
    Frame();
    ASSERT_EQ(MasterController::Instance(), nullptr);
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    ASSERT_TRUE(character.characterModel);
    EXPECT_EQ(character.characterModel->name(), "PlaceholderModel(Clone)");
    ASSERT_TRUE(character.characterAnimator);
    Press("DPadUp");
    // Two frames are still inside the nine of the hop, so the step animation is caught while it
    // plays, and the placeholder proves to have a working animator of its own.
    Frames(2);
    EXPECT_EQ(character.characterAnimator->GetCurrentStateName(), "Step0");
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1));
}

} // namespace
} // namespace player_test
