// Taking a pick-up: its effect stays in the world, plays, and goes with the player.
#include "game/lanes/static/PlayParticle.h"
#include "game/play/Character.h"
#include "LaneTestSupport.h"

using namespace engine;

namespace {

// Checks who keeps a pick-up's effect alive: after Play it has no parent, it survives the pick-up,
// and it is destroyed together with the character given to Play. Where there is an effect, the
// test takes a Ref to it before playing, since the pick-up that leads to it is destroyed later;
// the Ref turns false once the object is gone. Destruction is followed by a Frame before its
// outcome is checked.
class PickupEffect : public lanes_test::LaneTest {
protected:
    PickupEffect() { RegisterLaneTemplates(); }

    GameObject& Spawn(const char* path, const Vec3& at) {
        return Instantiate(*Resources::LoadTemplate(path), at, Math::Identity);
    }
    Character& NewCharacter() { return GameObject::Create("Player").AddComponent<Character>(); }
};

TEST_F(PickupEffect, TheEffectIsLeftPlayingWhereThePickupWasAndOutlivesIt) {
    for (const char* path : {LaneTemplatePaths::Present2, LaneTemplatePaths::Coin}) {
        SCOPED_TRACE(path);
        GameObject& pickup = Spawn(path, Vec3(3, 0, 5));
        Character& character = NewCharacter();
        Ref<GameObject> effect = pickup.GetComponent<PlayParticle>()->particle;
        // A copy taken before Play, so the comparison below would show the effect jumping when its
        // parent is cleared.
        const Vec3 where = effect->transform().position();

        pickup.GetComponent<PlayParticle>()->Play(character);
        EXPECT_EQ(effect->transform().parent(), nullptr);
        EXPECT_TRUE(effect->activeInHierarchy());
        EXPECT_EQ(effect->transform().position(), where);

        Destroy(pickup);  // what the player does after playing it
        Frame();
        EXPECT_TRUE(effect);
        EXPECT_TRUE(effect->activeInHierarchy());
    }
}

TEST_F(PickupEffect, TheEffectGoesWhenTheCharacterIsDestroyed) {
    GameObject& present = Spawn(LaneTemplatePaths::Present1, Vec3(2, 0, 4));
    GameObject& coin = Spawn(LaneTemplatePaths::Coin, Vec3(6, 0, 4));
    Character& character = NewCharacter();
    Ref<GameObject> presentEffect = present.GetComponent<PlayParticle>()->particle;
    Ref<GameObject> coinEffect = coin.GetComponent<PlayParticle>()->particle;
    present.GetComponent<PlayParticle>()->Play(character);
    coin.GetComponent<PlayParticle>()->Play(character);
    Destroy(present);
    Destroy(coin);
    // Twice the 60 frames after which the last test finds a burst inactive; a finished effect must
    // still exist.
    Frames(120);  // long after the burst has finished
    EXPECT_TRUE(presentEffect);
    EXPECT_TRUE(coinEffect);

    Destroy(character.gameObject());
    Frame();
    EXPECT_FALSE(presentEffect);
    EXPECT_FALSE(coinEffect);
}

TEST_F(PickupEffect, AnEffectDestroyedEarlierIsNoTroubleWhenTheCharacterGoes) {
    GameObject& present = Spawn(LaneTemplatePaths::Present3, Vec3(2, 0, 4));
    Character& character = NewCharacter();
    Ref<GameObject> effect = present.GetComponent<PlayParticle>()->particle;
    present.GetComponent<PlayParticle>()->Play(character);
    // The effect goes first, so the character is later destroyed while the effect it was given no
    // longer exists.
    Destroy(effect.get());
    Frame();
    Destroy(character.gameObject());
    Frame();
    EXPECT_FALSE(effect);
}

TEST_F(PickupEffect, APickupWithoutAnEffectPlaysNothing) {
    GameObject& bare = GameObject::Create("Bare");
    auto& pickup = bare.AddComponent<PlayParticle>();
    Character& character = NewCharacter();
    // Counted with both objects present, so the drop of one is the character alone and Play must
    // have created nothing.
    const std::size_t objects = engine.objectCount();
    pickup.Play(character);
    Destroy(character.gameObject());
    Frame();
    EXPECT_EQ(engine.objectCount(), objects - 1);
}

TEST_F(PickupEffect, TheBurstPutsItselfAwayWhenDone) {
    GameObject& coin = Spawn(LaneTemplatePaths::Coin, Vec3(1, 0, 1));
    Ref<GameObject> effect = coin.GetComponent<PlayParticle>()->particle;
    coin.GetComponent<PlayParticle>()->Play(NewCharacter());
    // After one frame the burst is still on; 60 frames later it exists but is switched off.
    Frame();
    EXPECT_TRUE(effect->activeSelf());
    Frames(60);
    EXPECT_TRUE(effect);
    EXPECT_FALSE(effect->activeSelf());
}

} // namespace
