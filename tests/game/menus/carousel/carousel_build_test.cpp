// The carousel builds what it shows: a stand-in holds each character's record
// until its stage first comes near the camera, and the model built then keeps
// the status, look and particles the record says, whether set at start or by a draw.
#include "CarouselFixture.h"

#include "engine/core/Random.h"
#include "game/menus/carousel/CarouselTexts.h"
#include "engine/render/Renderer.h"
#include "game/state/roster/CharacterRig.h"

#include <algorithm>

namespace {

// The character models in the scene (a stand-in has no rig).
int ModelsBuilt() {
    // Counts rigs over the whole engine rather than through the carousel's list, so a model built
    // twice or left behind by a replacement would show in the number.
    int built = 0;
    for (engine::Component* c : engine::Engine::Current().components())
        if (dynamic_cast<CharacterRig*>(c)) ++built;
    return built;
}

// Indices come out in ascending order, so the result can be compared directly with Range.
std::vector<int> BuiltStages(CharacterSelector& carousel) {
    std::vector<int> built;
    for (int i = 0; i < carousel.GetTotalCharacterCount(); ++i)
        if (carousel.IsBuilt(i)) built.push_back(i);
    return built;
}

// Both ends are included: Range(0, 2) is {0, 1, 2}. If `from` is above `to`, the list is empty.
std::vector<int> Range(int from, int to) {
    std::vector<int> all;
    for (int i = from; i <= to; ++i) all.push_back(i);
    return all;
}

// One grey material is enough. An object without renderers is reported as not grey, so a false
// result means something only once the model is known to be built; ExpectModelOnItsStage checks
// that first.
bool Greyed(const CharacterDetails& character) {
    const engine::ShaderPtr grey = CharacterDetails::FindShader(CharacterDetails::GreyscaleBasicShaderName);
    const auto renderers = character.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true);
    if (renderers.empty()) return false;
    for (engine::MeshRenderer* renderer : renderers)
        for (const engine::MaterialPtr& material : renderer->materials())
            if (material && material->shader == grey) return true;
    return false;
}

// What stands on stage i is the model of the record kept for it, on that stage.
void ExpectModelOnItsStage(CharacterSelector& carousel, int i, const std::string& model) {
    const auto at = static_cast<std::size_t>(i);
    CharacterDetails& record = *carousel.myCharacters[at];
    EXPECT_TRUE(carousel.IsBuilt(i));
    EXPECT_NE(record.GetComponent<CharacterRig>(), nullptr) << "a model, not a stand-in";
    EXPECT_EQ(record.ModelName(), model);
    EXPECT_EQ(record.identifier, "id" + model);
    EXPECT_EQ(carousel.charactersOnStage[at].get(), &record.gameObject());
    EXPECT_EQ(record.transform().parent(), &carousel.stageMarkers[at]->transform());
    EXPECT_FALSE(record.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true).empty());
}

TEST_F(CarouselTest, OpeningTheCarouselBuildsOnlyTheModelsNearTheCamera) {
    // With the default these make three owned characters out of forty. Order within a group is by
    // text, not number: "idC30" comes before "idC7" because '3' sorts before '7'.
    Tavrin::TavPlayerPrefs::SetStringArray("UnlockedCharacters", {"C7", "C30"}, "|");
    Build(Roster(39));
    Frame();
    const int range = carousel().visibleRange;
    // The camera starts at the first stage, so there are neighbours on one side only: `range` of
    // them plus the stage itself.
    EXPECT_EQ(BuiltStages(carousel()), Range(0, range)) << "the selected first stage and its neighbours";
    EXPECT_EQ(ModelsBuilt(), range + 1) << "and no model besides those";
    // The records of the rest are all there: the count, the order, the owned ones first.
    EXPECT_EQ(carousel().GetTotalCharacterCount(), 40);
    EXPECT_EQ(page.detailsUI->countText->text(), "3/40");
    EXPECT_EQ(Index("C30"), 1);
    EXPECT_EQ(Index("C7"), 2);
    EXPECT_EQ(Index("C9"), 39) << "\"idC9\" is last in reading order";
    EXPECT_FALSE(carousel().AllCharactersUnlocked());
    for (int i = 0; i < 40; ++i) EXPECT_NEAR(StageX(i), -1.5f * static_cast<float>(i), 1e-4f) << "stage " << i;
}

TEST_F(CarouselTest, SteppingRightBuildsTheNextStageThatComesNear) {
    Build(Roster(19));
    Frame();
    const int range = carousel().visibleRange;
    const int next = range + 1;
    ASSERT_FALSE(carousel().IsBuilt(next));
    // Copied before the tap, because the record in this slot is replaced when the model is built.
    const std::string model = carousel().myCharacters[static_cast<std::size_t>(next)]->ModelName();
    Tap(page.rightArrow->gameObject());
    Frame();
    EXPECT_EQ(carousel().selectedCharacterIndex, 1);
    EXPECT_EQ(BuiltStages(carousel()), Range(0, next));
    EXPECT_EQ(ModelsBuilt(), next + 1) << "the stand-in gave way to the model; nothing else was built";
    ExpectModelOnItsStage(carousel(), next, model);
    EXPECT_TRUE(carousel().IsStageShown(next));
    EXPECT_TRUE(Greyed(*carousel().myCharacters[static_cast<std::size_t>(next)])) << "a locked one";

    // Stepping back leaves what was built standing; nothing is built twice.
    Tap(page.leftArrow->gameObject());
    // One second, enough for the camera to slide back and for an unwanted rebuild to show up in
    // the count.
    Frames(60);
    EXPECT_EQ(ModelsBuilt(), next + 1);
    EXPECT_EQ(master->SelectedCharacterPrefabName(), MasterController::DefaultCharacter);
}

TEST_F(CarouselTest, ADrawBuildsTheFarCharacterItRevealsUnlocked) {
    // The stages near the start are all owned, so the draw reaches far along the row.
    Tavrin::TavPlayerPrefs::SetStringArray("UnlockedCharacters", {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"}, "|");
    Tavrin::TavPlayerPrefs::SetInt("CurrentCoins", 150);
    Build(Roster(38));
    // Seeded after Build, so random numbers used while building cannot shift the draw.
    engine::Random::InitState(3);
    Frame();
    // Taken before the draw, to prove afterwards that the drawn stage was not among those already
    // built.
    const std::vector<int> before = BuiltStages(carousel());
    ASSERT_TRUE(DrawThroughToReveal());
    Frame();
    const int at = carousel().selectedCharacterIndex;
    CharacterDetails* drawn = carousel().GetSelectedCharacter();
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(std::count(before.begin(), before.end(), at), 0) << "the draw picked a stage that was still a stand-in";
    // The outcome hangs on the seed: eight of the 38 characters that can be drawn are owned. If
    // the draw changes how it uses random numbers and a duplicate comes up here, another seed is
    // needed.
    ASSERT_EQ(drawn->status, Status::Unlocked) << "with this seed the draw brings a new one";
    const std::string model = drawn->ModelName();
    ExpectModelOnItsStage(carousel(), at, model);
    EXPECT_FALSE(Greyed(*drawn)) << "the reveal shows it in its colours";
    EXPECT_TRUE(carousel().IsStageShown(at));
    EXPECT_EQ(SavedSelection(), "id" + model);
    const auto unlocked = Tavrin::TavPlayerPrefs::GetStringArray("UnlockedCharacters", "|");
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), model), unlocked.end());
    // The default and C1 to C8 make nine owned, and the draw adds the tenth.
    EXPECT_EQ(page.detailsUI->countText->text(), "10/39");
    EXPECT_EQ(page.detailsUI->nameText->text(), CarouselTexts::Term("Trinklet/id" + model));
}

// One status with the look it must produce. The name becomes the end of the test's name, so it has
// to be unique and made of letters, digits or underscores.
struct LookCase {
    const char* name;
    bool owned;
    bool greyed;
};

class CarouselBuiltLook : public CarouselTest, public ::testing::WithParamInterface<LookCase> {};

// A model with particle groups, built far along the row: its look and its
// particles follow the status held by its stand-in.
TEST_P(CarouselBuiltLook, AModelBuiltLateTakesItsStatusLookAndParticles) {
    // The owned characters fill stages 0 to 8. An owned P follows them at stage 9; a locked P
    // sorts behind C10, C11, C12 and C9 and stands at stage 13.
    std::vector<std::string> unlocked{"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"};
    if (GetParam().owned) unlocked.push_back("P");
    Tavrin::TavPlayerPrefs::SetStringArray("UnlockedCharacters", unlocked, "|");
    std::vector<std::string> roster = Roster(12);
    // Written by hand because WriteModel has no particle groups. The group lists refer to children
    // by name, so "Cloud" and "Sparks" must match in both places.
    std::ofstream(scratch / "characters" / "Glimmets" / "P.json") << R"({"identifier": "idP", "idle": true, "animator": "Glimmet",
  "materials": {"Body": "#FFD166"},
  "particles": {"locked": ["Cloud"], "unlocked": ["Sparks"]},
  "children": [{"name": "Body", "position": [0, 0.35, 0], "shape": {"kind": "sphere", "size": [0.6, 0.7, 0.6]}, "material": "Body"},
    {"name": "Cloud", "position": [0, 0.9, 0], "shape": {"kind": "sphere", "size": [0.2, 0.2, 0.2]}, "material": "Body"},
    {"name": "Sparks", "position": [0, 1.0, 0], "shape": {"kind": "box", "size": [0.1, 0.1, 0.1]}, "material": "Body"}]})";
    roster.push_back("P");
    Build(roster);
    Frame();
    const int at = Index("P");
    // Guards the premise: within the visible range P would have been built at the start, and the
    // late path would go untested.
    ASSERT_GT(at, carousel().visibleRange);
    ASSERT_FALSE(carousel().IsBuilt(at));
    // Selection goes by identifier, hence "idP" and not "P". The next call sends the camera there,
    // and the 90 frames give it time to arrive and the model time to be built.
    carousel().SetSelectedCharacterByName("idP");
    carousel().GoToSelectedCharacter(nullptr);
    Frames(90);
    ExpectModelOnItsStage(carousel(), at, "P");
    CharacterDetails& p = *carousel().myCharacters[static_cast<std::size_t>(at)];
    EXPECT_EQ(p.status, GetParam().owned ? Status::Unlocked : Status::Locked);
    EXPECT_EQ(Greyed(p), GetParam().greyed);
    const engine::Transform* cloud = p.transform().Find("Cloud");
    const engine::Transform* sparks = p.transform().Find("Sparks");
    // Stops here if a group is missing, since the pointers are used right below.
    ASSERT_TRUE(cloud && sparks);
    EXPECT_EQ(cloud->gameObject().activeSelf(), !GetParam().owned) << "the locked group";
    EXPECT_EQ(sparks->gameObject().activeSelf(), GetParam().owned) << "the unlocked group";
    EXPECT_EQ(page.detailsUI->lockedIcon->activeSelf(), !GetParam().owned);
}

// Both cases run the same body; only the stored unlock differs, so a difference in look can come
// only from the status.
INSTANTIATE_TEST_SUITE_P(Statuses, CarouselBuiltLook,
                         ::testing::Values(LookCase{"Locked", false, true}, LookCase{"Owned", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
