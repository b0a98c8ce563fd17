// The shipped lane templates as the player's probes meet them: which cells hold
// a "Block", "Present", "Coin" or "FinishGate" volume, and that every volume
// stays inside its own cell.
#include "engine/render/FoldedLeaves.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/lanes/static/GrassSegment.h"
#include "game/lanes/static/PavementSegment.h"
#include "game/lanes/static/PlayParticle.h"
#include "LaneTestSupport.h"

#include <iterator>
#include <set>

using namespace engine;
using lanes_test::BaseName;
using lanes_test::Line;
using Tags = std::vector<std::string>;

namespace {

// GoogleTest builds a new fixture object for each test, so the constructor has registered the lane
// templates before a test body first calls MakeLane or loads a template.
class LaneTemplates : public lanes_test::LaneTest {
protected:
    LaneTemplates() { RegisterLaneTemplates(); }
};

// One layout token and what a probe of its cell must report. Two further tests join all the tokens
// into one lane, so a new row also lengthens that lane by a cell.
struct BlockCase {
    const char* token;
    const char* tag;  // the tag on the cell, or "" for none
};

// BUT and GTE expect no tag, yet like the others they must place a piece that is drawn. In the
// joined line a row's index is its cell: TR1 stands at x 0 and PRE, the last of 22, at x 21.
const BlockCase kBlockCases[] = {
    {"TR1", "Block"}, {"TR2", "Block"}, {"TR3", "Block"}, {"FN1", "Block"}, {"FR1", "Block"},
    {"CA1", "Block"}, {"CB1", "Block"}, {"CC1", "Block"}, {"CD1", "Block"}, {"FN2", "Block"},
    {"CNE", "Block"}, {"SL1", "Block"}, {"SL2", "Block"}, {"LBX", "Block"}, {"BIN", "Block"},
    {"GAZ", "Block"}, {"BU1", "Block"}, {"BU2", "Block"}, {"BEN", "Block"},
    {"BUT", ""},      {"GTE", ""},      {"PRE", "Present"},
};

TEST_F(LaneTemplates, EveryTokenOfThePavementLaneBlocksOrNotAsDesignedAndOnlyInItsCell) {
    float z = 1;
    for (int round = 0; round < 3; ++round)  // list tokens draw different members
        for (const BlockCase& c : kBlockCases) {
            SCOPED_TRACE(c.token);
            GameObject& lane = MakeLane(LaneTemplatePaths::Pavement, z);
            // The four EMP entries take x 0 to 3, so the token lands at x 4. That is clear of the
            // edge hedges at -1 and 10 and of the template's coin at x 1, so the probes around it
            // meet this piece alone.
            lane.GetComponent<PavementSegment>()->SetTileArray(Line(std::string("Pavement,EMP,EMP,EMP,EMP,") + c.token));
            lane.GetComponent<PavementSegment>()->PrepareSegment(SegmentType::NONE, SegmentType::NONE, false);
            // An empty tag string starts with its terminator, so *c.tag is false and an empty list
            // is expected. Whole lists are compared: a second, different tag in the cell would
            // fail as well.
            EXPECT_EQ(TagsAt(4, z), *c.tag ? Tags{c.tag} : Tags{});
            EXPECT_EQ(TagsAt(3, z), Tags{});
            EXPECT_EQ(TagsAt(5, z), Tags{});
            EXPECT_EQ(TagsAt(4, z - 1), Tags{});
            EXPECT_EQ(TagsAt(4, z + 1), Tags{});
            // The probes reach one row to either side, so lanes three apart share no probed row:
            // the lane at 1 uses rows 0 to 2, the next, at 4, uses 3 to 5.
            z += 3;
        }
}

TEST_F(LaneTemplates, EveryPlacedPieceCanBeSeen) {
    GameObject& lane = MakeLane(LaneTemplatePaths::Pavement, 2);
    std::string line = "Pavement";
    for (const BlockCase& c : kBlockCases) line += std::string(",") + c.token;
    lane.GetComponent<PavementSegment>()->SetTileArray(Line(line));
    lane.GetComponent<PavementSegment>()->PrepareSegment(SegmentType::Street, SegmentType::Street, false);
    const std::vector<GameObject*> placed = Placed(lane);
    // 22 tokens and two hedges make 24, so a token that placed nothing would show here. CNE, the
    // eleventh, shares x 10 with a hedge, which doesn't matter because pieces are counted, not
    // looked up by cell.
    EXPECT_EQ(placed.size(), std::size(kBlockCases) + 2);  // and the two hedges
    for (GameObject* piece : placed) {
        SCOPED_TRACE(piece->name());
        bool drawn = false;
        for (MeshRenderer* r : piece->GetComponentsInChildren<MeshRenderer>())
            drawn = drawn || (r->material() && r->GetComponent<MeshFilter>() && r->GetComponent<MeshFilter>()->mesh);
        EXPECT_TRUE(drawn);
    }
}

TEST_F(LaneTemplates, TriggerVolumesFitInOneCell) {
    GameObject& lane = MakeLane(LaneTemplatePaths::Pavement, 2);
    std::string line = "Pavement";
    for (const BlockCase& c : kBlockCases) line += std::string(",") + c.token;
    lane.GetComponent<PavementSegment>()->SetTileArray(Line(line));
    lane.GetComponent<PavementSegment>()->PrepareSegment(SegmentType::NONE, SegmentType::NONE, false);
    for (Collider* volume : lane.GetComponentsInChildren<Collider>()) {
        SCOPED_TRACE(volume->gameObject().name());
        EXPECT_TRUE(volume->isTrigger);
        const Aabb box = volume->bounds();
        // Tiles stand at whole numbers, so a box one unit wide would reach from x - 0.5 to x + 0.5
        // and touch the next cell. This limits the size alone; the probes of the first test check
        // the position.
        EXPECT_LT(box.max.x - box.min.x, 1.0f);
        EXPECT_LT(box.max.z - box.min.z, 1.0f);
        EXPECT_GT(box.max.y, 0.75f);  // up to the player's middle, where its probes look
    }
}

TEST_F(LaneTemplates, PavementEdgesBlockAndItsCoinWaitsInAFreeCell) {
    GameObject& lane = MakeLane(LaneTemplatePaths::Pavement, 3);
    lane.GetComponent<PavementSegment>()->SetTileArray(Line("Pavement,EMP,EMP,EMP"));
    lane.GetComponent<PavementSegment>()->PrepareSegment(SegmentType::NONE, SegmentType::NONE, false);
    EXPECT_EQ(TagsAt(-1, 3), Tags{"Block"});
    EXPECT_EQ(TagsAt(10, 3), Tags{"Block"});
    EXPECT_EQ(TagsAt(1, 3), Tags{"Coin"});
    for (int x = 0; x < 10; ++x) {
        if (x == 1) continue;
        EXPECT_EQ(TagsAt(static_cast<float>(x), 3), Tags{}) << x;
    }
}

TEST_F(LaneTemplates, ACoinUnderADecorationIsPutAway) {
    GameObject& lane = MakeLane(LaneTemplatePaths::GrassPawlets, 3);
    lane.GetComponent<GrassSegment>()->SetTileArray(Line("GrassPawlets,EMP,EMP,TR1,EMP,EMP,EMP,EMP,EMP"));
    lane.GetComponent<GrassSegment>()->PrepareSegment(SegmentType::NONE, SegmentType::NONE, false);
    // TR1 is the third token, so it stands at x 2. The list has to be exactly Block: a coin still
    // live in that cell would add its own tag. The coin at x 7 lies under EMP, which places
    // nothing, and stays.
    EXPECT_EQ(TagsAt(2, 3), Tags{"Block"});
    EXPECT_EQ(TagsAt(7, 3), Tags{"Coin"});
}

TEST_F(LaneTemplates, LanesShareOneDecorationTableUntilARegisteredDecorationChanges) {
    // Hands back the lane's pointer to its table, so the comparisons below ask whether two lanes
    // use the same table object, not whether the contents match.
    const auto table = [&](const char* path, float z) {
        return MakeLane(path, z).GetComponent<PavementSegment>()->sharedScenery();
    };
    const auto pavement = table(LaneTemplatePaths::Pavement, 1);
    ASSERT_TRUE(pavement && pavement->benchPrefab && pavement->topHedgePrefab);
    EXPECT_EQ(table(LaneTemplatePaths::Pavement, 2), pavement);
    const auto grass = table(LaneTemplatePaths::GrassPawlets, 3);
    EXPECT_EQ(table(LaneTemplatePaths::GrassPawlets, 4), grass);
    EXPECT_NE(grass, pavement) << "grass lanes have no edge hedges";
    EXPECT_FALSE(grass->topHedgePrefab);

    // A decoration registered anew is in every lane made afterwards, not in those made before.
    const TemplatePtr bench = std::make_shared<const Template>("MyBench", []() -> GameObject& { return GameObject::Create("MyBench"); });
    // `pavement` was fetched before this registration and `later` after it. The old table must
    // keep its old bench for the lanes already made, while lanes made from here on share one new
    // table.
    engine::Resources::RegisterTemplate(LaneTemplatePaths::Bench, bench);
    const auto later = table(LaneTemplatePaths::Pavement, 5);
    EXPECT_EQ(later->benchPrefab, bench);
    EXPECT_NE(pavement->benchPrefab, bench);
    EXPECT_EQ(table(LaneTemplatePaths::Pavement, 6), later);

    // A lane that changes its table changes only its own.
    auto& own = *MakeLane(LaneTemplatePaths::Pavement, 7).GetComponent<PavementSegment>();
    // EditScenery gives the lane a table of its own before the write. Writing through the shared
    // one would take the bench away from the lanes at 5 and 6 too.
    own.EditScenery().benchPrefab = nullptr;
    EXPECT_EQ(later->benchPrefab, bench);
    EXPECT_NE(own.sharedScenery(), later);
}

// Two like lanes side by side; one is put away and brought back between two
// frames. Its coin, made again, goes on spinning exactly as its twin's.
TEST_F(LaneTemplates, AFoldedCoinSpinsOnAsIfItHadStayed) {
    GameObject& kept = MakeLane(LaneTemplatePaths::Pavement, 3);
    GameObject& folded = MakeLane(LaneTemplatePaths::Pavement, 5);
    folded.AddComponent<engine::FoldedLeaves>();
    // The coin is looked up anew on each call because folding removes it and unfolding makes
    // another; a reference kept across SetActive would point at an object that is gone.
    const auto spinner = [](const GameObject& lane) -> const Transform& {
        return *lane.transform().Find("Coin")->Find("Spinner");
    };
    Frame();
    // A copy of the rotation after one frame. Without the check below that it changes, two coins
    // standing still would pass the final comparison.
    const engine::Quat early = spinner(kept).localRotation();
    Frames(20);
    ASSERT_NE(spinner(kept).localRotation(), early) << "the coins turn";
    folded.SetActive(false);
    ASSERT_FALSE(folded.transform().Find("Coin")) << "the coin folded away";
    // No frame runs between the two SetActive calls, so both lanes have seen 41 frames at the end:
    // 1, 20 and 20. A new coin that began its spin afresh would have turned for just 20 of them.
    folded.SetActive(true);
    Frames(20);
    EXPECT_EQ(spinner(folded).localRotation(), spinner(kept).localRotation());
    EXPECT_EQ(spinner(folded).localPosition(), spinner(kept).localPosition());
}

TEST_F(LaneTemplates, KerbLooksDifferFromThePlainPavement) {
    GameObject& lane = MakeLane(LaneTemplatePaths::Pavement, 3);
    auto& pavement = *lane.GetComponent<PavementSegment>();
    const MaterialPtr plain = lane.transform().Find("Pavement")->gameObject().GetComponent<MeshRenderer>()->material();
    ASSERT_TRUE(plain && pavement.topMaterial && pavement.bottomMaterial && pavement.bothMaterial);
    // Four looks, each its own material, in its own shade.
    const std::set<const engine::Material*> looks{plain.get(), pavement.topMaterial.get(), pavement.bottomMaterial.get(),
                                                  pavement.bothMaterial.get()};
    EXPECT_EQ(looks.size(), 4u);
    std::set<float> shades;
    // The shade is the sum of the colour's parts, which asks for more than differing colours: (1,
    // 0, 0) and (0, 1, 0) would both give 1 and count once.
    for (const engine::Material* look : looks) shades.insert(look->color.x + look->color.y + look->color.z);
    EXPECT_EQ(shades.size(), 4u);
    pavement.PrepareSegment(SegmentType::River, SegmentType::Street, false);
    EXPECT_EQ(lane.transform().Find("Pavement")->gameObject().GetComponent<MeshRenderer>()->material(),
              pavement.bothMaterial);
}

TEST_F(LaneTemplates, PresentsAndCoinsCarryTheirTagAndAnInactiveEffect) {
    for (const char* path : {LaneTemplatePaths::Present1, LaneTemplatePaths::Present2, LaneTemplatePaths::Present3,
                             LaneTemplatePaths::Coin}) {
        SCOPED_TRACE(path);
        GameObject& pickup = Instantiate(*Resources::LoadTemplate(path), Vec3(2, 0, 2), Math::Identity);
        EXPECT_EQ(pickup.tag(), std::string(path) == LaneTemplatePaths::Coin ? "Coin" : "Present");
        ASSERT_TRUE(pickup.GetComponent<BoxCollider>());
        EXPECT_TRUE(pickup.GetComponent<BoxCollider>()->isTrigger);
        PlayParticle* effect = pickup.GetComponent<PlayParticle>();
        ASSERT_TRUE(effect);
        ASSERT_TRUE(effect->particle);
        EXPECT_EQ(effect->particle->transform().parent(), &pickup.transform());
        EXPECT_FALSE(effect->particle->activeSelf());
    }
}

TEST_F(LaneTemplates, TheStartLaneIsOpenButClosedBehindAndAtBothEnds) {
    MakeLane(LaneTemplatePaths::Start, 0);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(TagsAt(static_cast<float>(x), 0), Tags{}) << x;
        // Row -1 is the one behind the start, closed at each playable x. Row 0 is closed just past
        // its ends, at -1 and 10.
        EXPECT_EQ(TagsAt(static_cast<float>(x), -1), Tags{"Block"}) << x;
    }
    EXPECT_EQ(TagsAt(-1, 0), Tags{"Block"});
    EXPECT_EQ(TagsAt(10, 0), Tags{"Block"});
}

TEST_F(LaneTemplates, TvBuildsPutOuterSceneryBesidePavementAndGrass) {
    // The constructor registered the templates before this line, so the TV setting can't be fixed
    // at registration: it has to follow the platform in force when a lane is made.
    Application::SetPlatform(RuntimePlatform::tvOS);
    int outer = 0;
    for (const char* path : {LaneTemplatePaths::Pavement, LaneTemplatePaths::Grass, LaneTemplatePaths::GrassPawlets}) {
        for (int i = 0; i < 5; ++i) {
            GameObject& lane = MakeLane(path, static_cast<float>(i));
            auto* segment = lane.GetComponent<PavementSegment>();
            EXPECT_TRUE(segment->appleTV);
            segment->PrepareSegment(SegmentType::NONE, SegmentType::NONE, false);
            for (GameObject* placed : Placed(lane))
                if (BaseName(*placed).rfind("EdgeFiller", 0) == 0) ++outer;
        }
    }
    // Fillers are drawn at random, so a single lane may get none; fifteen lanes together must show
    // at least one.
    EXPECT_GT(outer, 0);

    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(MakeLane(LaneTemplatePaths::Pavement, 9).GetComponent<PavementSegment>()->appleTV);
}

TEST_F(LaneTemplates, EveryRegisteredPathBuilds) {
    for (const char* path :
         {LaneTemplatePaths::Start, LaneTemplatePaths::Pavement, LaneTemplatePaths::Grass,
          LaneTemplatePaths::GrassPawlets, LaneTemplatePaths::End, LaneTemplatePaths::TreeStandard1,
          LaneTemplatePaths::TreeStandard2, LaneTemplatePaths::TreePotted1, LaneTemplatePaths::TreePotted2,
          LaneTemplatePaths::TreeHedge1, LaneTemplatePaths::TreeHedge2, LaneTemplatePaths::FenceOne,
          LaneTemplatePaths::FenceOneRotated, LaneTemplatePaths::FenceOneCorner, LaneTemplatePaths::FenceTwo,
          LaneTemplatePaths::Cone, LaneTemplatePaths::Light, LaneTemplatePaths::LightTwo, LaneTemplatePaths::Letterbox,
          LaneTemplatePaths::Bin1, LaneTemplatePaths::Bin2, LaneTemplatePaths::Button, LaneTemplatePaths::Gazebo,
          LaneTemplatePaths::BushSingle, LaneTemplatePaths::BushDouble1, LaneTemplatePaths::BushDouble2,
          LaneTemplatePaths::Bench, LaneTemplatePaths::Gate, LaneTemplatePaths::HedgeBottom,
          LaneTemplatePaths::HedgeTop, LaneTemplatePaths::HedgeMiddle, LaneTemplatePaths::HedgeSingle,
          LaneTemplatePaths::EdgeFiller1, LaneTemplatePaths::EdgeFiller2, LaneTemplatePaths::EdgeFiller3,
          LaneTemplatePaths::Present1, LaneTemplatePaths::Present2, LaneTemplatePaths::Present3,
          LaneTemplatePaths::Coin, LaneTemplatePaths::HubTrinklet}) {
        SCOPED_TRACE(path);
        TemplatePtr found = Resources::FindTemplate(path);
        ASSERT_TRUE(found);
        GameObject& made = Instantiate(*found, Vec3(0, 0, 50), Math::Identity);
        EXPECT_FALSE(made.GetComponentsInChildren<MeshRenderer>().empty());
    }
    EXPECT_TRUE(log.Lines().empty());
    Frame();
}

} // namespace
