// The field is ten cells wide on every lane: a hop outward from the first or
// the last cell goes nowhere, whatever the lane; only a log carries its rider
// out, into the river's blocker, and that loses.
#include "PlaySceneFixture.h"

#include "engine/input/InputSystem.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/train/ShoppingCart.h"
#include "game/play/CharacterMovementCheckManager.h"

namespace {

class FieldEdgesTest : public PlaySceneTest {
protected:
    static constexpr int kHopFrames = 9;

    Character& Player() { return *manager->character; }

    void Press(const char* button) {
        engine.input().InjectButton(button, true);
        Frame();
        engine.input().InjectButton(button, false);
        Frame();
    }

    // Carts and trains go: only the edge decides where a hop ends.
    void ClearMovers() {
        for (auto* cart : engine::FindObjectsOfType<ShoppingCartCharacter>()) engine::Destroy(&cart->gameObject());
        for (auto* car : engine::FindObjectsOfType<ShoppingCart>()) engine::Destroy(&car->gameObject());
        Frame();
    }

    // The player stood at a cell, its probes caught up with it.
    void StandAt(float x, float z) {
        Player().transform().SetPosition({x, 0, z});
        Frames(3);
    }
};

struct EdgeCase {
    const char* name;
    std::string line;  // the level's first lane, at z 1
};

TEST_F(FieldEdgesTest, AHopOutwardFromAnOuterCellStaysOnTheField) {
    const std::string open = "EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP";
    const EdgeCase cases[] = {
        {"pavement", "Pavement," + open},
        {"grass", "Grass," + open},
        {"pet grass", "GrassPawlets," + open},
        {"street", "StreetR0-99"},
        {"pet street", "StreetPawletsL0-99"},
        {"train track", "TrainR-99"},
        {"lily pads at both ends", "Water,LIL,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,LIL"},
    };
    for (const EdgeCase& c : cases) levels.push_back(Level({c.line}, 3));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const EdgeCase& c = cases[i];
        SCOPED_TRACE(c.name);
        Play(false, static_cast<int>(i));
        ClearMovers();
        struct Side {
            float x;
            const char* button;
        };
        for (const Side side : {Side{0, "DPadLeft"}, Side{9, "DPadRight"}}) {
            SCOPED_TRACE(side.button);
            StandAt(side.x, 1);
            for (int hop = 0; hop < 3; ++hop) {
                Press(side.button);
                Frames(kHopFrames + 2);
            }
            const engine::Vec3 at = Player().transform().position();
            EXPECT_FALSE(manager->haveLost);
            EXPECT_TRUE(Player().deathCause.empty()) << Player().deathCause;
            EXPECT_GE(at.x, 0.0f);
            EXPECT_LE(at.x, 9.0f);
            EXPECT_FLOAT_EQ(at.z, 1.0f);
        }
    }
}

TEST_F(FieldEdgesTest, ALogCarriesItsRiderOutIntoTheBlockerAndThatLoses) {
    levels = {Level({"WaterL2-11"}, 3)};
    Play(false);
    // From the start lane, onto the first log that comes in front of the middle cell.
    Character& player = Player();
    player.TurnToDirection(FaceDirection::Up);
    ASSERT_TRUE(RunUntil([&] {
        return player.movementChecker->GetMovementTypeForDirection(FaceDirection::Up) == MoveType::Log;
    }, 1200)) << "no log came by";
    Press("DPadUp");
    Frames(kHopFrames + 2);
    ASSERT_TRUE(player.floatingOnLog);

    // Riding left; every press at the edge is refused, and the log goes on.
    float leftmost = player.transform().position().x;
    ASSERT_TRUE(RunUntil([&] {
        if (manager->haveLost) return true;
        if (!player.deathCause.empty()) return true;
        const float x = player.transform().position().x;
        leftmost = std::min(leftmost, x);
        if (x < 0.5f && player.movePercentage >= 1) Press("DPadLeft");
        return false;
    }, 1200)) << "the log never took its rider out";
    EXPECT_EQ(player.deathCause, "log");
    EXPECT_GT(leftmost, -1.5f) << "the rider is gone at the blocker, not further out";
}

} // namespace
