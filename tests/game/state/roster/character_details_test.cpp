// CharacterDetails on loaded models: the greyscale look of locked characters,
// the effect groups of the particles variant, the unlock hook, the idle flag,
// and the animation poses that move the model's parts.
#include "RosterFixture.h"
#include "engine/core/Transform.h"
#include "game/state/roster/CharacterDetailsWithParticles.h"

#include <map>
#include <utility>

using engine::Resources;
using engine::Shader;

namespace {

// One model with a material for each shader that has a grey counterpart, plus Ground, whose Unlit
// shader has none. The active keys of Bubble and Sparkles are the opposite of what the locked
// status shows, so a pass proves that the status sets them and not the file. Stars has no shape: a
// particle group may be an empty node.
const char* const kLooks = R"({
  "identifier": "Looks", "idle": false,
  "materials": {
    "Skin": "#FF8000",
    "Mouth": {"shader": "Trinklets/Trinklet Basic Interior", "color": "#800000"},
    "Glow": {"shader": "Trinklets/Trinklet Alpha", "color": "#FFFF0080"},
    "Ground": {"shader": "Unlit", "color": "#00FF00"}
  },
  "particles": {"locked": ["Bubble"], "unlocked": ["Sparkles", "Stars"]},
  "children": [
    {"name": "Body", "children": [
      {"name": "Head", "position": [0, 0.7, 0], "shape": {"kind": "sphere", "size": 0.5}, "material": "Skin"},
      {"name": "Torso", "position": [0, 0.3, 0], "shape": {"kind": "sphere", "size": 0.5}, "material": "Skin"},
      {"name": "Mouth", "shape": {"kind": "sphere", "size": 0.1}, "material": "Mouth"},
      {"name": "Shadow", "shape": {"kind": "quad", "size": [1, 1, 0]}, "material": "Ground"}
    ]},
    {"name": "Bubble", "active": false, "shape": {"kind": "sphere", "size": 1}, "material": "Glow"},
    {"name": "Sparkles", "shape": {"kind": "sphere", "size": 0.1}, "material": "Glow"},
    {"name": "Stars", "active": false}
  ]
})";

// The smallest model the details tests need. It has no "particles" key, which is what makes its
// record the plain CharacterDetails. The idle value is written as a bare JSON word, since the
// reader refuses a quoted one.
std::string Plain(const std::string& identifier, bool idle) {
    return R"({"identifier": ")" + identifier + R"(", "idle": )" + (idle ? "true" : "false") + R"(,
      "tag": "Trinklet", "materials": {"Skin": "#FF8000"},
      "children": [{"name": "Body", "children": [
        {"name": "Head", "position": [0, 0.7, 0], "shape": {"kind": "sphere", "size": 0.5}, "material": "Skin"}]}]})";
}

// Shader name of each material of the model, by material name.
std::map<std::string, std::string> Look(const engine::GameObject& model) {
    // Keyed by material name, so parts that use the same material fall into one entry and the maps
    // below need one row per material, not per part.
    std::map<std::string, std::string> out;
    for (const engine::MaterialPtr& m : Materials(model)) out[m->name] = m->shader->name();
    return out;
}

// Ground keeps Unlit here and in the coloured table: a shader without a grey counterpart is left
// as it is.
const std::map<std::string, std::string> kGrey = {{"Skin", "Trinklets/Trinklet Greyscale Basic"},
                                                  {"Mouth", "Trinklets/Trinklet Greyscale Basic Interior"},
                                                  {"Glow", "Trinklets/Trinklet Greyscale Alpha"},
                                                  {"Ground", "Unlit"}};
// Skin is written as a bare colour in the file, so its row also pins the shader such a material
// gets by default.
const std::map<std::string, std::string> kColour = {{"Skin", "Trinklets/Trinklet Basic"},
                                                    {"Mouth", "Trinklets/Trinklet Basic Interior"},
                                                    {"Glow", "Trinklets/Trinklet Alpha"},
                                                    {"Ground", "Unlit"}};

TEST_F(RosterTest, LockedInstancesAreGreyAndEachInstanceChangesAlone) {
    Write("Glimmets/Looks.json", kLooks);
    engine::GameObject* a = Spawn("Glimmets/Looks");
    engine::GameObject* b = Spawn("Glimmets/Looks");
    ASSERT_TRUE(a && b);
    auto* da = a->GetComponent<CharacterDetails>();
    auto* db = b->GetComponent<CharacterDetails>();
    // No method has been called yet, so a new instance starts out locked and is already grey.
    EXPECT_EQ(Look(*a), kGrey);
    EXPECT_EQ(Look(*b), kGrey);
    // The two Skin parts share one material; the inactive bubble's material is sorted too.
    EXPECT_EQ(da->trinkletsBasicMaterials.size(), 2u);
    // The lists hold one entry per part, not per material: Head and Torso add the same pointer
    // twice.
    EXPECT_EQ(da->trinkletsBasicMaterials[0], da->trinkletsBasicMaterials[1]);
    EXPECT_EQ(da->trinkletsBasicInteriorMaterials.size(), 1u);
    // The entries are Bubble and Sparkles. The three lists hold 2 + 1 + 2 = 5 entries for six
    // shaped parts; the sixth, Shadow, uses Ground and is not restyled.
    EXPECT_EQ(da->trinkletsAlphaMaterials.size(), 2u);
    EXPECT_NE(da->trinkletsBasicMaterials[0], db->trinkletsBasicMaterials[0]) << "each instance owns its materials";

    // These are shared pointers, so the later comparison is about identity: the same material
    // objects must still be in place after their shaders were switched.
    const std::vector<engine::MaterialPtr> before = Materials(*a);
    da->MarkAsAvailable();
    EXPECT_EQ(Look(*a), kColour);
    EXPECT_EQ(Look(*b), kGrey);
    EXPECT_EQ(Materials(*a), before) << "restyled in place, not rebuilt";
    EXPECT_TRUE(da->Selectable());
    EXPECT_FALSE(da->Unlockable());

    db->MarkAsUnlock();
    EXPECT_EQ(Look(*b), kColour);
    // Setting the field alone is not enough; UpdateStatus is the step that carries the status over
    // to the materials. Any code that writes the field directly has to follow it with that call.
    db->status = Status::Locked;
    db->UpdateStatus();
    EXPECT_EQ(Look(*b), kGrey);
    EXPECT_EQ(Look(*a), kColour);
    // The two questions are opposites for the statuses tried here: locked can be unlocked but not
    // selected, available the other way round.
    EXPECT_TRUE(db->Unlockable());
    EXPECT_FALSE(db->Selectable());
}

TEST_F(RosterTest, TheParticlesVariantShowsTheGroupOfItsStatus) {
    Write("Glimmets/Looks.json", kLooks);
    engine::GameObject* model = Spawn("Glimmets/Looks");
    ASSERT_NE(model, nullptr);
    // The lookup by base type also finds the derived record, so code that knows just
    // CharacterDetails works with both variants.
    auto* details = dynamic_cast<CharacterDetailsWithParticles*>(model->GetComponent<CharacterDetails>());
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->lockedParticles.size(), 1u);
    ASSERT_EQ(details->unlockedParticles.size(), 2u);
    // The three groups are direct children of the root, so a bare name finds them. Find also
    // returns inactive nodes, without which a hidden group could not be tested.
    auto shown = [&](const char* name) { return model->transform().Find(name)->gameObject().activeSelf(); };

    struct Step {
        Status status;
        bool bubble, sparkles, stars;
    };
    // Goes from locked to shown, back, and to shown again, so a switch that works in one direction
    // only would fail. Available and Unlocked show the same group.
    const Step steps[] = {{Status::Locked, true, false, false},
                          {Status::Available, false, true, true},
                          {Status::Locked, true, false, false},
                          {Status::Unlocked, false, true, true}};
    bool first = true;
    for (const Step& step : steps) {
        // The first row is checked without a call, so it tests the groups as spawning left them.
        if (!first) {
            if (step.status == Status::Available) details->MarkAsAvailable();
            else if (step.status == Status::Unlocked) details->MarkAsUnlock();
            else {
                details->status = Status::Locked;
                details->UpdateStatus();
            }
        }
        first = false;
        SCOPED_TRACE(static_cast<int>(step.status));
        EXPECT_EQ(shown("Bubble"), step.bubble);
        EXPECT_EQ(shown("Sparkles"), step.sparkles);
        EXPECT_EQ(shown("Stars"), step.stars);
    }
    // A plain model has the plain record.
    Write("Glimmets/Plain.json", Plain("Plain", false));
    engine::GameObject* plain = Spawn("Glimmets/Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<CharacterDetailsWithParticles*>(plain->GetComponent<CharacterDetails>()), nullptr);
}

TEST_F(RosterTest, MarkAsUnlockReportsTheModelNameWithoutClone) {
    std::vector<std::pair<std::string, Status>> saved;
    // The hook is static and captures a local by reference, so it must not be called once this
    // test has returned. It is reset below, and the fixture's destructor resets it as well if an
    // assertion ends the test early.
    CharacterDetails::onStatusSaved = [&](const std::string& name, Status status) { saved.emplace_back(name, status); };
    // The file name and the identifier differ on purpose, so the test can tell which of the two is
    // reported.
    Write("Trinklets/ArmsLegs/SirHopsalot.json", Plain("Hopsalot", false));
    engine::GameObject* model = Spawn("Trinklets/ArmsLegs/SirHopsalot");
    ASSERT_NE(model, nullptr);
    auto* details = model->GetComponent<CharacterDetails>();
    ASSERT_EQ(details->identifier, "Hopsalot");

    details->MarkAsAvailable();
    EXPECT_TRUE(saved.empty()) << "nothing is saved for Available";
    details->MarkAsUnlock();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].first, "SirHopsalot");
    EXPECT_EQ(saved[0].second, Status::Unlocked);
    EXPECT_EQ(details->status, Status::Unlocked);

    // An instance is named after its model plus "(Clone)". Two suffixes stand for a copy of a
    // copy, and both must go, or the status would be saved under a name no model has.
    model->SetName("SirHopsalot(Clone)(Clone)");
    // The model is unlocked already, yet the hook is called again: a repeated unlock is reported
    // each time.
    details->MarkAsUnlock();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1].first, "SirHopsalot");

    CharacterDetails::onStatusSaved = nullptr;
    details->MarkAsUnlock();  // without a hook it only changes the status
    EXPECT_EQ(details->status, Status::Unlocked);
}

TEST_F(RosterTest, IdleModelsSetTheIdleFlagWhenEnabled) {
    Write("Trinklets/Pawlets/Dozy.json", Plain("Dozy", true));
    Write("Trinklets/Pawlets/Busy.json", Plain("Busy", false));
    // The first pair spells out its type because the compiler cannot deduce one from a nested
    // brace list; the second follows it.
    for (const auto& [name, idle] : {std::pair<const char*, bool>{"Dozy", true}, {"Busy", false}}) {
        SCOPED_TRACE(name);
        engine::GameObject* model = Spawn(std::string("Trinklets/Pawlets/") + name);
        ASSERT_NE(model, nullptr);
        auto* animator = model->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Read before a frame has run, so the flag must come from enabling the model and not from
        // a later update.
        EXPECT_EQ(animator->GetBool("Idle"), idle) << "set on enable";
        // The flag does not change the state by itself; the animator needs frames to take the
        // transition.
        Frames(3);
        EXPECT_EQ(animator->GetCurrentStateName(), idle ? "Idle" : "Stand");
        // Deactivating resets the animator; enabling again must set the flag again.
        model->SetActive(false);
        model->SetActive(true);
        EXPECT_EQ(animator->GetBool("Idle"), idle);
        Frames(2);
        EXPECT_EQ(animator->GetCurrentStateName(), idle ? "Idle" : "Stand");
    }
    // The message is evaluated on failure only, when there is at least one line, so front() has
    // something to return.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(RosterTest, TheStepClipHopsTheBodyAndLandsItBackAtRest) {
    Write("Trinklets/Pawlets/Hoppy.json", Plain("Hoppy", false));
    engine::GameObject* model = Spawn("Trinklets/Pawlets/Hoppy");
    ASSERT_NE(model, nullptr);
    auto* animator = model->GetComponent<engine::Animator>();
    engine::Transform* body = model->transform().Find("Body");
    ASSERT_TRUE(animator && body);
    // One frame runs before the rest position is read, so the later comparisons use the pose the
    // running animator leaves and not the bare values of the file.
    Frame();
    const engine::Vec3 rest = body->localPosition();

    for (int swap : {0, 1}) {
        SCOPED_TRACE(swap);
        // Selects which of the two step states the trigger leads to, so it is set before the
        // trigger is used up.
        animator->SetInteger("StepSwap", swap);
        animator->SetTrigger("Step");
        Frame();
        EXPECT_EQ(animator->GetCurrentStateName(), swap == 0 ? "Step0" : "Step1");
        // Moves the animator on its own by 0.075 s, without running a frame, so the pose is read
        // at a known point near the top of the hop.
        animator->Advance(0.075f);  // half the hop
        EXPECT_GT(body->localPosition().y, rest.y + 0.2f);
        // Enough frames for the clip to end and the state to fall back to Stand. The second pass
        // needs this, since it compares with the same rest position.
        Frames(12);
        EXPECT_EQ(animator->GetCurrentStateName(), "Stand");
        EXPECT_NEAR(body->localPosition().y, rest.y, 1e-4);
        EXPECT_NEAR(body->localEulerAngles().z, 0, 1e-3);
    }
    // Knocked over: the body ends on its side.
    animator->SetTrigger("BumpLeft");
    // Unlike the steps, this state does not return to Stand: after 40 frames it is still current
    // and the 90 degree pose is held.
    Frames(40);
    EXPECT_EQ(animator->GetCurrentStateName(), "BumpLeft");
    EXPECT_NEAR(body->localEulerAngles().z, 90, 1e-2);
}

} // namespace
