// Movers given back to the pool and taken again: a reused mover must be the
// same as a fresh instance in every way the game can see.
#include "MoversFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/lanes/MoverPool.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/train/ShoppingCart.h"

#include <sstream>
#include <string>

using namespace movers_test;
using engine::GameObject;
using engine::Vec3;

namespace {

// Where a part stands in its mover's tree ("-" when it is not in it).
std::string PlaceOf(const GameObject* part, const GameObject& root) {
    // A missing part and a part outside the tree read differently: "none" for null here, "-" below
    // when the walk runs out of parents before it meets the root.
    if (!part) return "none";
    std::string path;
    // Climbs from the part to the root and puts each name in front of the path, so a part "B"
    // under "A" under the root gives "root/A/B", and the root itself gives just "root". The parent
    // check at the top of the body must stay there, because the loop's step dereferences that
    // parent.
    for (const GameObject* o = part; o != &root; o = &o->transform().parent()->gameObject()) {
        if (!o->transform().parent()) return "-";
        path = "/" + o->name() + path;
    }
    return "root" + path;
}

// Everything a mover's tree holds that play can see, as text.
void Dump(const GameObject& object, const GameObject& root, std::ostream& out, int depth = 0) {
    const engine::Transform& t = object.transform();
    // Placement is read relative to the parent. World position goes into the heading line alone,
    // written by the one-argument overload.
    const Vec3 p = t.localPosition(), s = t.localScale();
    const engine::Quat q = t.localRotation();
    out << std::string(depth * 2, ' ') << object.name() << " tag=" << object.tag() << " layer=" << object.layer()
        << " active=" << object.activeSelf() << " pos=" << p.x << "," << p.y << "," << p.z << " rot=" << q.w << ","
        << q.x << "," << q.y << "," << q.z << " scale=" << s.x << "," << s.y << "," << s.z << "\n";
    // Components are written in the order the object holds them, so a reused mover whose parts
    // came back in another order would give a different text too.
    for (const auto& part : object.components()) {
        out << std::string(depth * 2 + 2, ' ') << "kind " << part->kindId() << " enabled=" << part->enabled();
        if (auto* box = dynamic_cast<const engine::BoxCollider*>(part.get()))
            out << " box=" << box->center.x << "," << box->center.y << "," << box->center.z << " " << box->size.x << ","
                << box->size.y << "," << box->size.z << " trigger=" << box->isTrigger;
        if (auto* animator = dynamic_cast<const engine::Animator*>(part.get())) {
            out << " state=" << animator->GetCurrentStateName() << " t=" << animator->GetCurrentNormalizedTime();
            // Movers do not share one set of animator parameters, so each is asked for by name
            // before its value is read.
            for (const char* trigger : {"Fast", "Bump"})
                if (animator->HasParameter(trigger)) out << " " << trigger << "=" << animator->IsTriggerSet(trigger);
            if (animator->HasParameter("RandomBump")) out << " RandomBump=" << animator->GetInteger("RandomBump");
        }
        if (auto* cart = dynamic_cast<const ShoppingCartCharacter*>(part.get()))
            out << " speed=" << cart->speed << " direction=" << cart->direction << " hit=" << cart->hit
                << " minX=" << cart->minX << " maxX=" << cart->maxX << " flip=" << cart->flipRotation
                << " animator=" << PlaceOf(cart->animator ? &cart->animator->gameObject() : nullptr, root);
        // A collider ref that reads null is written as -99, which keeps it apart from the real
        // centres and lets the dump go on instead of dereferencing null.
        if (auto* log = dynamic_cast<const FloatingLog*>(part.get()))
            out << " speed=" << log->speed << " initial=" << log->initialSpeed << " direction=" << log->direction
                << " ridden=" << log->ridden << " width=" << log->width << " minX=" << log->minX << " maxX=" << log->maxX
                << " left=" << (log->leftCollider ? log->leftCollider->center.x : -99.0f)
                << " right=" << (log->rightCollider ? log->rightCollider->center.x : -99.0f);
        if (auto* car = dynamic_cast<const ShoppingCart*>(part.get())) {
            // The animator and the riders are written as paths inside the mover's own tree, never
            // as addresses. Two separate movers can then compare equal, while a ref that still
            // points into another mover shows up as "-".
            out << " speed=" << car->speed << " direction=" << car->direction << " minX=" << car->minX
                << " maxX=" << car->maxX
                << " animator=" << PlaceOf(car->animator ? &car->animator->gameObject() : nullptr, root) << " riders=";
            for (const auto& rider : car->trinklets) out << PlaceOf(rider.get(), root) << ";";
        }
        out << "\n";
    }
    for (const engine::Transform* child : t.children()) Dump(child->gameObject(), root, out, depth + 1);
}

// Adds what the recursive walk leaves out: where the root stands in the world and which parent it
// hangs from. Equal texts therefore need the same placement under a parent of the same name.
std::string Dump(const GameObject& root) {
    std::ostringstream out;
    out << "world=" << root.transform().position().x << "," << root.transform().position().y << ","
        << root.transform().position().z << " name=" << root.name() << " parent="
        << (root.transform().parent() ? root.transform().parent()->gameObject().name() : "none") << "\n";
    Dump(root, root, out);
    return out.str();
}

// Pairs a template with the function that disturbs it. The function has to suit the template,
// since it dereferences the component it expects on the mover's root.
struct PoolCase {
    const char* path;
    // Plays the mover hard: everything it can change about itself at run time.
    void (*use)(GameObject& mover);
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const PoolCase& c) { return os << c.path; }

// Leaves behind a new speed and direction, the hit flag, an integer parameter, a trigger and a
// disabled animator. Dump prints these, so any of them surviving the pool would make the texts
// differ.
void UseCart(GameObject& mover) {
    auto& cart = *mover.GetComponent<ShoppingCartCharacter>();
    cart.ConfigureCharacter(ShoppingCartCharacter::FastSpeed, 1);
    cart.hit = true;
    if (auto* animator = mover.GetComponent<engine::Animator>()) {
        animator->SetInteger("RandomBump", 1);
        animator->SetTrigger("Bump");
        animator->SetEnabled(false);
    }
}

// Configuring comes before boarding, so that the log is given back while ridden, with its volumes
// and its height already changed by the landing.
void UseLog(GameObject& mover) {
    auto& log = *mover.GetComponent<FloatingLog>();
    log.ConfigureLog(3.0f, -1);
    log.PlayerMoveToLog();
}

void UseLilly(GameObject& mover) { mover.GetComponent<FloatingLilly>()->PlayBob(); }

// The animators are looked up through the whole tree, so those on child objects are given back
// disabled as well.
void UseCar(GameObject& mover) {
    mover.GetComponent<ShoppingCart>()->Configure(12.0f, 1);
    for (auto* animator : mover.GetComponentsInChildren<engine::Animator>()) animator->SetEnabled(false);
}

class MoverPoolTable : public MoversTest, public ::testing::WithParamInterface<PoolCase> {
protected:
    // The lane stands at z 2, not at the world origin, so a mover's local and world positions
    // differ and a mix-up between the two would show in the dump.
    MoverPoolTable() {
        lane = &GameObject::Create("Lane");
        lane->transform().SetPosition({MoverTemplates::LaneOriginX, 0, 2});
    }
    GameObject* lane = nullptr;
};

// Runs one mover through a whole life, gives it back, then compares its second life with an
// instance that never touched the pool: once straight after taking and once more after a few
// frames.
TEST_P(MoverPoolTable, AReusedMoverIsAFreshInstanceAgain) {
    const PoolCase& c = GetParam();
    engine::TemplatePtr source = engine::Resources::LoadTemplate(c.path);
    ASSERT_TRUE(source);
    MoverPool& pool = MoverPool::Current();
    const Vec3 at{3, 0, 2};
    const engine::Quat turn = engine::Math::Euler(0, 90, 0);

    // The first life has another position and rotation than the second (x 8 unturned, then x 3
    // turned by 90 degrees), so placement left over from it cannot pass unseen.
    GameObject& first = pool.Take(source, {8, 0, 2}, engine::Math::Identity, &lane->transform());
    Frame();
    c.use(first);
    Frames(30);
    // Giving back is an ordinary Destroy. It takes effect at the end of the frame, so the parked
    // count is read only after a Frame.
    engine::Destroy(first);
    Frame();
    EXPECT_EQ(pool.ParkedCount(), 1u) << c.path;

    // Instantiate goes round the pool, so the parked mover is still there for Take on the next
    // line. Both get the same position, turn and parent, which the dumps need to be equal.
    GameObject& fresh = engine::Instantiate(*source, at, turn, &lane->transform());
    GameObject& reused = pool.Take(source, at, turn, &lane->transform());
    // An assertion that ends the test: if Take had made a new mover, the comparisons below would
    // set two fresh instances side by side and prove nothing about reuse.
    ASSERT_EQ(&reused, &first) << c.path << ": the mover given back is the one taken";
    EXPECT_EQ(pool.ParkedCount(), 0u);
    EXPECT_EQ(Dump(reused), Dump(fresh)) << c.path;
    // The first frames run the same (Start, the first steps) for both.
    Frames(3);
    EXPECT_EQ(Dump(reused), Dump(fresh)) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Movers, MoverPoolTable,
                         ::testing::Values(PoolCase{MoverTemplates::Cart, UseCart},
                                           PoolCase{MoverTemplates::CartBlue, UseCart},
                                           PoolCase{MoverTemplates::PawletCart, UseCart},
                                           PoolCase{MoverTemplates::PawletCartMint, UseCart},
                                           PoolCase{MoverTemplates::Log2, UseLog},
                                           PoolCase{MoverTemplates::Log3, UseLog},
                                           PoolCase{MoverTemplates::Lilly, UseLilly},
                                           PoolCase{MoverTemplates::TrainCar, UseCar}));

// Stands over a mover and records what its volume tells it.
struct Watcher : engine::Component {
    std::vector<std::string> heard;
    void OnTriggerEnter(engine::Collider& other) override { heard.push_back("enter " + other.gameObject().tag()); }
    void OnTriggerExit(engine::Collider& other) override { heard.push_back("exit " + other.gameObject().tag()); }
};

class MoverPoolWorld : public MoversTest {
protected:
    // The watcher's box is a trigger on a kinematic body, so it reports what overlaps it without
    // being pushed about or falling out of place.
    Watcher& WatcherAt(const Vec3& at) {
        GameObject& object = GameObject::Create("Watcher");
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.center = {0, 0.5f, 0};
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        return object.AddComponent<Watcher>();
    }

    // What a watcher over a log hears when the log goes and another comes.
    std::vector<std::string> HeardAsTheLogGoesAndComes(bool pooled) {
        engine::TemplatePtr source = engine::Resources::LoadTemplate(MoverTemplates::Log2);
        // Both ways of making the log use the same template, position and rotation, so any
        // difference in what is heard comes from the pool.
        const auto make = [&] {
            return pooled ? &MoverPool::Current().Take(source, {4, 0, 3}, engine::Math::Identity, nullptr)
                          : &engine::Instantiate(*source, {4, 0, 3}, engine::Math::Identity, nullptr);
        };
        Watcher& watcher = WatcherAt({4, 0, 3});
        GameObject* log = make();
        Frames(2);
        engine::Destroy(*log);
        Frames(2);
        GameObject* next = make();
        Frames(2);
        // Copied before the clean-up, because the list lives in the watcher that is destroyed
        // next.
        std::vector<std::string> heard = watcher.heard;
        // Nothing of this run is left for the next one to see.
        engine::Destroy(watcher.gameObject());
        engine::Destroy(*next);
        Frame();
        return heard;
    }
};

int reusedId(const GameObject& log) { return log.GetComponent<FloatingLog>()->GetInstanceID(); }

// A mover's memory outlives its stay in the pool, so a Ref cannot tell by address alone that the
// object's life is over. This checks refs to the object and to its components before, during and
// after parking.
TEST_F(MoverPoolWorld, RefsToAMoverGivenBackReadNullAsForADestroyedOne) {
    engine::TemplatePtr source = engine::Resources::LoadTemplate(MoverTemplates::Log2);
    GameObject& made = MoverPool::Current().Take(source, {4, 0, 3}, engine::Math::Identity, nullptr);
    engine::Ref<GameObject> object(&made);
    engine::Ref<FloatingLog> log(made.GetComponent<FloatingLog>());
    engine::Ref<engine::BoxCollider> part(made.GetComponent<engine::BoxCollider>());
    Frame();
    engine::Destroy(made);
    EXPECT_TRUE(object) << "still there until the end of the frame";
    Frame();
    EXPECT_FALSE(object);
    EXPECT_FALSE(log);
    EXPECT_FALSE(part);

    // An object made while the mover is parked marks a point in the id sequence. Ids above it must
    // have been handed out when the mover was taken again, not kept from its first life.
    const int before = GameObject::Create("Before").GetInstanceID();
    GameObject& again = MoverPool::Current().Take(source, {4, 0, 3}, engine::Math::Identity, nullptr);
    ASSERT_EQ(&again, &made);
    EXPECT_FALSE(object) << "an old Ref never sees the mover's next life";
    // New instance ids, as a new mover gets, in the order its parts were made.
    EXPECT_GT(again.GetInstanceID(), before);
    EXPECT_GT(again.transform().GetInstanceID(), again.GetInstanceID());
    EXPECT_GT(reusedId(again), again.transform().GetInstanceID());
    EXPECT_FALSE(log);
    auto* reused = again.GetComponent<FloatingLog>();
    ASSERT_NE(reused, nullptr);
    // Refs held outside stay null for good, yet the refs the log holds to its own colliders have
    // to work again in the new life, and still name two different boxes.
    EXPECT_TRUE(reused->leftCollider) << "its own parts are its own again";
    EXPECT_TRUE(reused->rightCollider);
    EXPECT_NE(reused->leftCollider.get(), reused->rightCollider.get());
}

TEST_F(MoverPoolWorld, VolumesTellTheSameAsForDestroyedAndNewMovers) {
    const std::vector<std::string> made = HeardAsTheLogGoesAndComes(false);
    const std::vector<std::string> pooled = HeardAsTheLogGoesAndComes(true);
    // Without this, two empty lists would compare equal and the test would pass having heard
    // nothing.
    EXPECT_FALSE(made.empty());
    EXPECT_EQ(pooled, made);
}

// A component made after the mover was first taken.
struct Later : engine::Component {
    void Update() override {}
};

// The later component is made while the mover is parked. Although the mover's memory is older, its
// components must be listed after that one, as if they had just been created.
TEST_F(MoverPoolWorld, AReusedMoverComesLastInCreationOrderAsANewOneWould) {
    engine::TemplatePtr source = engine::Resources::LoadTemplate(MoverTemplates::Cart);
    GameObject& made = MoverPool::Current().Take(source, {4, 0, 3}, engine::Math::Identity, nullptr);
    Frame();
    engine::Destroy(made);
    Frame();
    Later& later = GameObject::Create("Later").AddComponent<Later>();
    GameObject& again = MoverPool::Current().Take(source, {4, 0, 3}, engine::Math::Identity, nullptr);
    ASSERT_EQ(&again, &made);
    const auto& all = engine.components();
    // Gives an index into the engine's component list. A component that is not listed gives the
    // list's size, one past the last index.
    const auto at = [&](const engine::Component* c) { return std::find(all.begin(), all.end(), c) - all.begin(); };
    const auto* cart = again.GetComponent<ShoppingCartCharacter>();
    EXPECT_LT(at(&later), at(cart));
    // In the same order among themselves as before.
    EXPECT_LT(at(cart), at(again.GetComponent<engine::Animator>()));
    // The mover's components fill the tail of the list, the cart first. Transforms are not in that
    // list, so they are added back: with 10 entries and a mover of 5 components, 2 of them
    // transforms, the cart stands at 10 - 5 + 2 = 7.
    EXPECT_EQ(static_cast<std::size_t>(at(cart)), all.size() - again.GetComponentsInChildren<engine::Component>(true).size() +
                                                       again.GetComponentsInChildren<engine::Transform>(true).size());
}

} // namespace
