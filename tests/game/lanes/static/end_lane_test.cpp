// The end lane: the waiting character, its fallback, the near edge, the gate,
// and the popup handed to the level manager.
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "game/lanes/end/EndGameSegment.h"
#include "game/lanes/end/FinishCharacter.h"
#include "game/play/GameManager.h"
#include "game/state/roster/CharacterDetails.h"
#include "LaneTestSupport.h"

#include <cmath>

using namespace engine;
using lanes_test::BaseName;
using Tags = std::vector<std::string>;

namespace {

class EndLane : public lanes_test::LaneTest {
protected:
    // The base constructor runs first and clears the registry, so the templates have to be
    // registered here, after it.
    EndLane() { RegisterLaneTemplates(); }

    // Where the generator puts it after n level lines.
    EndGameSegment& NewEndLane(int levelLines) {
        // Level lines fill rows 1 to n, which puts the end lane at z n + 1: six lines give z 7.
        return *MakeLane(LaneTemplatePaths::End, static_cast<float>(levelLines + 1)).GetComponent<EndGameSegment>();
    }

    // A missing tile yields a null entry and is not skipped, so the list keeps the length and
    // order of bottomTiles.
    static std::vector<MaterialPtr> NearEdge(const EndGameSegment& lane) {
        std::vector<MaterialPtr> out;
        for (const Ref<Renderer>& tile : lane.bottomTiles) out.push_back(tile ? tile->material() : nullptr);
        return out;
    }
};

TEST_F(EndLane, TheNamedCharacterWaitsAtTheSpawnPointInFullColourAndWaves) {
    EndGameSegment& lane = NewEndLane(6);
    lane.LoadCharacter("Bloopy");
    GameObject* character = lane.GetEndGameCharacter();
    ASSERT_TRUE(character);
    EXPECT_EQ(BaseName(*character), "Bloopy");
    EXPECT_EQ(character->transform().parent(), &lane.transform());
    ASSERT_TRUE(lane.characterSpawnPoint);
    EXPECT_EQ(character->transform().position(), lane.characterSpawnPoint->position());
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1, not the components.
    EXPECT_GT(std::abs(glm::dot(character->transform().rotation(), lane.characterSpawnPoint->rotation())), 0.9999f);
    EXPECT_TRUE(character->GetComponent<FinishCharacter>());
    EXPECT_TRUE(character->GetComponent<Animator>());
    ASSERT_TRUE(character->GetComponent<CharacterDetails>());
    EXPECT_EQ(character->GetComponent<CharacterDetails>()->status, Status::Available);
    // Behind the gate, one row further on, facing the player.
    EXPECT_EQ(character->transform().position().x, 4);
    // Six lines put the lane at z 7, and the spawn point lies one row beyond it.
    EXPECT_EQ(character->transform().position().z, 8);
    EXPECT_NEAR(glm::dot(character->transform().forward(), Vec3(0, 0, -1)), 1, 1e-4);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EndLane, EveryLevelsCharacterHasAModel) {
    for (const FolderEntry& entry : Resources::ListFolder("levels")) {
        // The length is tested before substr: for a name under four characters, size() - 4 would
        // wrap round to a huge offset and substr would throw.
        if (entry.isFolder || entry.name.size() < 4 || entry.name.substr(entry.name.size() - 4) != ".txt") continue;
        SCOPED_TRACE(entry.name);
        const std::optional<std::string> text = Resources::LoadText(entry.path);
        ASSERT_TRUE(text);
        const std::string name = LevelFormat::ParseHeader(LevelFormat::SplitLines(*text).at(0)).trinkletName;
        EndGameSegment& lane = NewEndLane(3);
        // Cleared after the lane is made, so the check below sees just what LoadCharacter logs for
        // this level.
        log.Clear();
        lane.LoadCharacter(name);
        ASSERT_TRUE(lane.GetEndGameCharacter());
        EXPECT_EQ(BaseName(*lane.GetEndGameCharacter()), name);
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST_F(EndLane, ANameWithoutAModelShowsTheDefaultCharacterAndSaysSo) {
    EndGameSegment& lane = NewEndLane(4);
    lane.LoadCharacter("NoSuchTrinklet");
    ASSERT_TRUE(lane.GetEndGameCharacter());
    EXPECT_EQ(BaseName(*lane.GetEndGameCharacter()), EndGameSegment::FallbackCharacter);
    // The fallback is set up like a named character, so it waves as well.
    EXPECT_TRUE(lane.GetEndGameCharacter()->GetComponent<FinishCharacter>());
    EXPECT_EQ(log.Count("NoSuchTrinklet"), 1);
}

TEST_F(EndLane, WithNoCharacterModelsAtAllTheGateStillStands) {
    Resources::Clear();  // no content, no model loader
    // Registered again after Clear, because NewEndLane still has to find the end lane's template.
    RegisterLaneTemplates();
    EndGameSegment& lane = NewEndLane(2);
    lane.LoadCharacter("Bloopy");
    EXPECT_FALSE(lane.GetEndGameCharacter());
    // The missing model, then the missing fallback (the props, missing too, say so on lines of their own).
    EXPECT_EQ(log.Count("Bloopy"), 1);
    EXPECT_GE(log.Count(EndGameSegment::FallbackCharacter), 1);
    EXPECT_EQ(log.Count("props/EndSegment.json"), 1);
    Frames(5);
    // Two lines put the gate at z 3. It has to stand even though neither the props nor a character
    // could be loaded.
    EXPECT_EQ(TagsAt(4, 3), Tags{"FinishGate"});
}

TEST_F(EndLane, LoadingAgainReplacesTheWaitingCharacter) {
    EndGameSegment& lane = NewEndLane(2);
    lane.LoadCharacter("Bloopy");
    // Held as a Ref so that it reads null once the first character is destroyed; a plain pointer
    // would dangle.
    Ref<GameObject> first = lane.GetEndGameCharacter();
    lane.LoadCharacter("Zippa");
    // The old character has to be gone after one frame, not at once when LoadCharacter returns.
    Frame();
    EXPECT_FALSE(first);
    ASSERT_TRUE(lane.GetEndGameCharacter());
    EXPECT_EQ(BaseName(*lane.GetEndGameCharacter()), "Zippa");
}

// kerbed means that all ten near edge tiles take the lane's bottomMaterial; otherwise they keep
// their own.
struct EdgeCase {
    SegmentType previous;
    bool kerbed;
};

TEST_F(EndLane, TheNearEdgeTakesAKerbUnlessAPavementLaneComesBefore) {
    const EdgeCase cases[] = {{SegmentType::River, true},  {SegmentType::Pavement, false},
                              {SegmentType::Grass, true},  {SegmentType::GrassPawlets, true},
                              {SegmentType::Street, true}, {SegmentType::Train, true}};
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(ToString(c.previous));
        // The lanes of all cases pile up on the same row, which does no harm because materials are
        // read here and not volumes.
        EndGameSegment& lane = NewEndLane(5);
        // Read before PrepareSegment, which may replace these materials.
        const std::vector<MaterialPtr> own = NearEdge(lane);
        ASSERT_EQ(own.size(), 10u);
        ASSERT_TRUE(lane.bottomMaterial);
        lane.PrepareSegment(c.previous);
        EXPECT_EQ(NearEdge(lane), c.kerbed ? std::vector<MaterialPtr>(10, lane.bottomMaterial) : own);
        // If the tiles started out with the kerb material, the pavement case could not be told
        // from the others.
        EXPECT_NE(own.front(), lane.bottomMaterial);
    }
}

TEST_F(EndLane, ALevelWithoutLanesLeavesTheNearEdgeAsItIs) {
    // The generator prepares the end lane only after at least one lane.
    EndGameSegment& lane = NewEndLane(0);
    // PrepareSegment is deliberately not called in this test, so LoadCharacter and the lane's own
    // start must leave the edge alone.
    const std::vector<MaterialPtr> own = NearEdge(lane);
    lane.LoadCharacter("Pebblo");
    Frames(3);
    EXPECT_EQ(NearEdge(lane), own);
    EXPECT_EQ(lane.transform().position(), Vec3(4, 0, 1));
    EXPECT_EQ(TagsAt(4, 1), Tags{"FinishGate"});
}

TEST_F(EndLane, OnlyTheGateLetsThePlayerIntoTheRowAndNothingLiesBeyond) {
    NewEndLane(7);  // z 8
    for (int x = 0; x < 10; ++x) {
        // Comparing whole lists also demands exactly one volume per cell: the gate at x 4, a block
        // in the other nine columns.
        EXPECT_EQ(TagsAt(static_cast<float>(x), 8), x == 4 ? Tags{"FinishGate"} : Tags{"Block"}) << x;
        // The row behind is closed in all ten columns, including x 4, where the character waits
        // behind the gate.
        EXPECT_EQ(TagsAt(static_cast<float>(x), 9), Tags{"Block"}) << x;
    }
}

TEST_F(EndLane, TheAlertPopupIsHandedToTheLevelManagerHiddenWhenTheLaneStarts) {
    GameManager& manager = GameObject::Create("GameManager").AddComponent<GameManager>();
    EndGameSegment& lane = NewEndLane(3);
    ASSERT_TRUE(lane.alertPopup);
    // Still empty before the first frame: the lane hands over its popup when it starts, so the
    // manager has to exist by then.
    EXPECT_FALSE(manager.alertPopup);
    Frame();
    EXPECT_EQ(manager.alertPopup.get(), lane.alertPopup.get());
    EXPECT_TRUE(lane.alertPopup->activeInHierarchy());
    // The popup is hidden by a scale of zero while its object stays active, so code that wants to
    // show it has to scale it up.
    EXPECT_EQ(lane.alertPopup->transform().localScale(), Vec3(0));
    EXPECT_TRUE(lane.alertPopup->transform().IsChildOf(lane.transform()));
    EXPECT_GT(lane.alertPopup->transform().position().y, 1.5f);  // above the gate
}

TEST_F(EndLane, StartingWithoutALevelManagerIsFine) {
    NewEndLane(3);
    Frames(2);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
