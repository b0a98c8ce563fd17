// The waiting character's waves and the strolling backdrop character.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/lanes/end/FinishCharacter.h"
#include "game/lanes/end/HubTrinklet.h"
#include "game/play/GameManager.h"
#include "LaneTestSupport.h"

#include <cmath>
#include <set>

using namespace engine;

namespace {

class Waving : public lanes_test::LaneTest {
protected:
    // An animator that keeps a fired "Wave" set until the test reads it.
    static std::shared_ptr<const AnimatorController> WaveOnly() {
        // No transition uses up the trigger, so a fired "Wave" stays set until WavesOver resets
        // it.
        auto controller = std::make_shared<AnimatorController>("WaveOnly");
        controller->AddParameter({"Wave", AnimatorParameterType::Trigger});
        controller->AddState("Idle", 1, true);
        return controller;
    }

    // Times (seconds since the character appeared) at which it waved.
    std::vector<float> WavesOver(float seconds, Animator& animator) {
        std::vector<float> at;
        // Starts at 0 on each call, so the times equal the character's age only if this is called
        // right after it is made.
        float clock = 0;
        while (clock < seconds) {
            Frame();
            clock += kStep;
            if (animator.IsTriggerSet("Wave")) {
                at.push_back(clock);
                // Reset at once, so that the same wave is not counted again in the next frame.
                animator.ResetTrigger("Wave");
            }
        }
        return at;
    }
};

TEST_F(Waving, FirstWaveAfterThreeSecondsThenEveryThreeToFive) {
    GameObject& model = GameObject::Create("Model");
    auto& animator = model.AddComponent<Animator>(WaveOnly());
    model.AddComponent<FinishCharacter>();
    const std::vector<float> waves = WavesOver(40, animator);
    // Slowest case: the first wave at 3 s and seven more 5 s apart bring the eighth to 38 s,
    // inside the 40.
    ASSERT_GE(waves.size(), 8u);
    EXPECT_NEAR(waves[0], 3, 2.5f * kStep);
    std::set<int> gapsInFrames;
    for (std::size_t i = 1; i < waves.size(); ++i) {
        const float gap = waves[i] - waves[i - 1];
        EXPECT_GE(gap, 3 - kStep) << i;
        EXPECT_LE(gap, 5 + 2 * kStep) << i;
        // Gaps are compared in whole frames, since rounding errors in the summed clock would make
        // equal gaps look different.
        gapsInFrames.insert(static_cast<int>(std::lround(gap / kStep)));
    }
    EXPECT_GT(gapsInFrames.size(), 3u);  // drawn afresh each time
}

TEST_F(Waving, GoesOnWhileTheGameIsPaused) {
    GameManager& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    manager.gameRunning = true;
    manager.gamePaused = true;
    GameObject& model = GameObject::Create("Model");
    auto& animator = model.AddComponent<Animator>(WaveOnly());
    model.AddComponent<FinishCharacter>();
    // The first wave comes at 3 s, the second between 6 and 8 s and the third no sooner than 9 s,
    // so 8.5 s holds exactly two.
    EXPECT_EQ(WavesOver(8.5f, animator).size(), 2u);
}

TEST_F(Waving, UsesTheAnimatorOnItsOwnObjectAndManagesWithoutOne) {
    GameObject& model = GameObject::Create("Model");
    auto& wave = model.AddComponent<FinishCharacter>();
    GameObject& part = GameObject::Create("Part");
    part.transform().SetParent(&model.transform(), false);
    // This animator sits on a child object. It must get no wave, which shows that the search does
    // not go down the hierarchy.
    auto& elsewhere = part.AddComponent<Animator>(WaveOnly());
    EXPECT_TRUE(WavesOver(10, elsewhere).empty());
    EXPECT_FALSE(wave.anim);
    // Even with no animator the timer must stay between 0 and the longest wait of 5 s.
    EXPECT_GE(wave.interactTimer, 0);
    EXPECT_LE(wave.interactTimer, 5);
}

class Strolling : public lanes_test::LaneTest {};

TEST_F(Strolling, MovesSidewaysAtItsSpeedInEitherDirection) {
    for (int direction : {1, -1}) {
        SCOPED_TRACE(direction);
        GameObject& walker = GameObject::Create("Walker");
        walker.transform().SetPosition(Vec3(2, 0.5f, 7));
        auto& stroll = walker.AddComponent<HubTrinklet>();
        stroll.walkSpeed = 1.5f;
        stroll.walkDirection = direction;
        Frames(120);
        const Vec3 at = walker.transform().position();
        // Distance is speed times elapsed time, 1.5 * 120 * kStep, added to the start at x 2 or
        // taken from it by the sign of the direction.
        EXPECT_NEAR(at.x, 2 + direction * 1.5f * 120 * kStep, 1e-3);
        EXPECT_EQ(at.y, 0.5f);
        EXPECT_EQ(at.z, 7);
        // Walking the other way does not turn the object: its rotation is left to whoever places
        // it.
        EXPECT_EQ(walker.transform().rotation(), Math::Identity);
    }
}

TEST_F(Strolling, TheBackdropTemplateCarriesACharacterModel) {
    RegisterLaneTemplates();
    GameObject& walker = Instantiate(*Resources::LoadTemplate(LaneTemplatePaths::HubTrinklet), Vec3(0), Math::Identity);
    auto* stroll = walker.GetComponent<HubTrinklet>();
    ASSERT_TRUE(stroll);
    EXPECT_TRUE(stroll->animator);
    EXPECT_GT(stroll->walkSpeed, 0);
    Frames(60);
    // It starts at x 0, so a positive x after 60 frames also shows that the template walks towards
    // positive x.
    EXPECT_GT(walker.transform().position().x, 0);
}

} // namespace
