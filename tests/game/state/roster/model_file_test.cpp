// The character model file: what it builds, how broken files are reported,
// where models are searched for, and the roster list.
#include "RosterFixture.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "game/state/roster/CharacterRig.h"

#include <cmath>
#include <functional>

using engine::Resources;
using engine::Vec3;

namespace {

// A small valid model; `extra` is spliced in among the top-level keys.
std::string Model(const std::string& identifier, const std::string& extra = "") {
    // The extra text has to end with a comma, because the "materials" key follows it; an empty one
    // is fine as well. Tests rely on the node Body/Head and on its rest height of 0.7.
    return R"({ "identifier": ")" + identifier + R"(", )" + extra + R"(
  "materials": {"Skin": "#FF8000", "Eye": {"shader": "Trinklets/Trinklet Basic Interior", "color": [0, 0, 0.5, 1]}},
  "children": [
    {"name": "Body", "children": [
      {"name": "Head", "position": [0, 0.7, 0], "shape": {"kind": "sphere", "size": 0.5}, "material": "Skin"}
    ]}
  ] })";
}

// The tolerance is on the distance between the points, not on each component.
bool Near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; }

TEST_F(RosterTest, AModelFileBuildsItsNodesShapesAndMaterials) {
    // Mixes the ways a value can be written: colours as six digits, eight digits and a list, a
    // scale as one number and as three, and a shape with and without a size. Capsule is
    // capitalised while the other kinds are not, and both spellings are read.
    Write("Trinklets/ArmsOnly/Tester.json", R"(// comments are allowed
{
  "identifier": "Testy", "tag": "Trinklet", "idle": true,
  "materials": {
    "Skin": "#FF8000",
    "Glass": {"shader": "Trinklets/Trinklet Alpha", "color": "#00FF0080", "texture": "dots"},
    "Plain": {"shader": "Standard", "color": [0.25, 0.5, 0.75]}
  },
  "scale": 2,
  "children": [
    {"name": "Body", "position": [0, 0.1, 0], "children": [
      {"name": "ArmR", "position": [0.3, 0.5, 0], "rotation": [0, 0, 25], "scale": [1, 2, 1],
       "shape": {"kind": "Capsule", "size": [0.1, 0.3, 0.1], "center": [0, -0.12, 0]}, "material": "Skin"},
      {"name": "Visor", "active": false, "shape": {"kind": "quad", "size": [0.3, 0.1, 0]}, "material": "Glass"},
      {"name": "Base", "shape": {"kind": "box"}, "material": "Plain"}
    ]}
  ]
})");
    engine::GameObject* model = Spawn("Trinklets/ArmsOnly/Tester");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    // The instance takes its name from the file, not from the identifier "Testy".
    EXPECT_EQ(model->name(), "Tester(Clone)");
    EXPECT_EQ(model->tag(), "Trinklet");
    // A scale given as one number applies to all three axes.
    EXPECT_TRUE(Near(model->transform().localScale(), Vec3(2)));
    auto* details = model->GetComponent<CharacterDetails>();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->identifier, "Testy");
    EXPECT_TRUE(details->idle);

    engine::Transform* arm = model->transform().Find("Body/ArmR");
    ASSERT_NE(arm, nullptr);
    EXPECT_TRUE(Near(arm->localPosition(), Vec3(0.3f, 0.5f, 0)));
    EXPECT_NEAR(arm->localEulerAngles().z, 25, 1e-3);
    EXPECT_TRUE(Near(arm->localScale(), Vec3(1, 2, 1)));
    auto* filter = arm->gameObject().GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    EXPECT_EQ(filter->mesh->kind, engine::PrimitiveKind::Capsule);
    EXPECT_TRUE(Near(filter->mesh->size, Vec3(0.1f, 0.3f, 0.1f)));
    EXPECT_TRUE(Near(filter->mesh->center, Vec3(0, -0.12f, 0)));
    engine::MaterialPtr skin = arm->gameObject().GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(skin->name, "Skin");
    // The green digits 80 are 128, so the channel is 128 / 255, about 0.502.
    EXPECT_NEAR(skin->color.g, 128 / 255.0f, 1e-6);
    // Six digits carry no alpha, so the colour is opaque.
    EXPECT_FLOAT_EQ(skin->color.a, 1);

    engine::Transform* visor = model->transform().Find("Body/Visor");
    ASSERT_NE(visor, nullptr);
    EXPECT_FALSE(visor->gameObject().activeSelf());
    engine::MaterialPtr glass = visor->gameObject().GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(glass->texture, "dots");
    // The last two of eight digits are the alpha, here 80, or 128 / 255.
    EXPECT_NEAR(glass->color.a, 128 / 255.0f, 1e-6);
    engine::MaterialPtr plain = model->transform().Find("Body/Base")->gameObject().GetComponent<engine::MeshRenderer>()->material();
    EXPECT_EQ(plain->shader, engine::Shader::Find("Standard"));
    // Numbers in a list are taken as they are, on a scale of 0 to 1, and not divided by 255.
    EXPECT_FLOAT_EQ(plain->color.b, 0.75f);
    // A shape without a "size" key is 1 by 1 by 1.
    EXPECT_TRUE(Near(model->transform().Find("Body/Base")->gameObject().GetComponent<engine::MeshFilter>()->mesh->size, Vec3(1)));
}

TEST_F(RosterTest, ABrokenFileLogsOneLineNamingItAndGivesNoTemplate) {
    // The model name is used as the file name too, so it must be unique in the table.
    struct Case {
        const char* model;
        std::string text;
        const char* fault;  // part of the log line
    };
    // Faults inside a file are expected with the path to the value, with list positions counted
    // from 0: "position[1]" is the second number. The two large numbers fail at different stages.
    // 1e300 fits a double but not a float, whose limit is about 3.4e38, so the model reader
    // refuses it and can name the key. 1e400 is too large even for a double, so the JSON parser
    // stops first and no key is named. RootInactive shows that "active" is a key of nodes and not
    // of the root.
    const std::vector<Case> cases = {
        {"NotJson", "{ \"identifier\": \"A\", ", "parse error"},
        {"NoIdentifier", R"({"materials": {}, "children": []})", "\"identifier\" is missing"},
        {"EmptyIdentifier", Model(""), "identifier: must not be empty"},
        {"NumberIdentifier", R"({"identifier": 7})", "identifier: must be a string"},
        {"UnknownShape", R"({"identifier": "X", "materials": {"M": "#FFFFFF"},
            "children": [{"name": "P", "shape": {"kind": "pyramid"}, "material": "M"}]})",
         "children[0].shape.kind: \"pyramid\" is not a shape"},
        {"PositionText", Model("X", R"("position": [0, "up", 0],)"), "position[1]: must be a number"},
        {"ShortVector", Model("X", R"("rotation": [0, 90],)"), "rotation: must be [x, y, z]"},
        {"IdleWord", Model("X", R"("idle": "yes",)"), "idle: must be true or false"},
        {"HugeNumber", Model("X", R"("scale": 1e300,)"), "scale: is not a usable number"},
        {"OverflowNumber", Model("X", R"("scale": 1e400,)"), "number overflow"},
        {"ZeroSize", R"({"identifier": "X", "materials": {"M": "#FFFFFF"},
            "children": [{"name": "P", "shape": {"kind": "box", "size": [1, 0, 1]}, "material": "M"}]})",
         "children[0].shape.size: must be above 0"},
        {"BadColour", R"({"identifier": "X", "materials": {"M": "#FFF"}})", "materials.M: colour \"#FFF\""},
        {"UnknownShader", R"({"identifier": "X", "materials": {"M": {"shader": "Shiny", "color": "#FFFFFF"}}})",
         "no shader named \"Shiny\""},
        {"UnknownMaterial", R"({"identifier": "X", "children": [{"name": "P", "shape": {"kind": "box"}, "material": "Gold"}]})",
         "no material named \"Gold\""},
        {"ShapeWithoutMaterial", R"({"identifier": "X", "children": [{"name": "P", "shape": {"kind": "box"}}]})",
         "has a shape but no \"material\""},
        {"NamelessNode", R"({"identifier": "X", "children": [{"position": [0, 0, 0]}]})", "\"name\" is missing"},
        {"Misspelt", Model("X", R"("postion": [0, 0, 0],)"), "unknown key \"postion\""},
        {"ChildrenObject", R"({"identifier": "X", "children": {"name": "P"}})", "children: must be a list of nodes"},
        {"UnknownParticle", Model("X", R"("particles": {"locked": ["Ghost"]},)"), "no node named \"Ghost\""},
        {"NoAnimator", Model("X", R"("animator": "Moonwalk",)"), "animator \"Moonwalk\" not found"},
        {"TopLevelArray", "[1, 2, 3]", "must be a JSON object"},
        {"RootInactive", Model("X", R"("active": false,)"), "unknown key \"active\""},
        {"BadCurve", Model("X", R"("animator": {"parameters": [{"name": "Idle", "type": "bool"}],
            "states": [{"name": "Idle", "motions": [{"node": "Body", "curve": "wobble"}]}]},)"),
         "\"wobble\" is none of arc"},
    };
    Write("Glimmets/Good.json", Model("Good"));
    // All broken files lie in the folder beside the good one before the first lookup, so loading
    // Good is tested among its broken neighbours.
    for (const Case& c : cases) Write(std::string("Glimmets/") + c.model + ".json", c.text);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Each case counts its own lines, without those of the case before.
        log.Clear();
        EXPECT_EQ(Resources::FindTemplate(std::string("Glimmets/") + c.model), nullptr);
        // The second path finds the same file by searching the model folders. Both requests must
        // log, so a failure is not silently remembered after the first.
        EXPECT_EQ(Resources::FindTemplate(std::string("EndGameTrinkletPrefabs/") + c.model), nullptr);
        // The path of the file itself is expected in both lines, also for the request that came in
        // under the other prefix.
        const std::string file = std::string("characters/Glimmets/") + c.model + ".json";
        // Also rules out a second message for the same fault, as might come from a reader that
        // goes on after the first one.
        ASSERT_EQ(log.Lines().size(), 2u) << "one line per attempt";
        for (const engine::LogLine& line : log.Lines()) {
            EXPECT_NE(line.text.find(file), std::string::npos) << line.text;
            EXPECT_NE(line.text.find(c.fault), std::string::npos) << line.text;
        }
        // The other models go on loading.
        EXPECT_NE(Resources::FindTemplate("Glimmets/Good"), nullptr);
    }
}

TEST_F(RosterTest, AHostileModelFileIsOneLinePerAttemptAndTheOthersStillLoad) {
    std::string deepChildren = R"({"identifier": "Deep", "children": [)";
    // Each round opens one object and one list and the next loop closes both, so the text is
    // well-formed JSON. Its depth is the single thing wrong with it, and a recursive reader
    // without a limit could run out of stack here.
    for (int i = 0; i < 20000; ++i) deepChildren += R"({"name": "N", "children": [)";
    for (int i = 0; i < 20000; ++i) deepChildren += "]}";
    deepChildren += "]}";
    // Used twice below, written inside a model and as a shared animator file, because the two are
    // read by different routes.
    const std::string deepAnimator = std::string(R"({"states": [{"name": "S", "motions": )") + std::string(100000, '[') +
                                     std::string(100000, ']') + "}]}";
    Write("Animators/Deep.json", deepAnimator);
    // The plant functions create files and links directly and, unlike Write, do not make the
    // parent folder.
    std::filesystem::create_directories(scratch / "characters" / "Glimmets");
    // The path starts with the same characters as the scratch folder. A check that compared path
    // text by prefix alone would take it for a file inside.
    const std::filesystem::path outside = scratch.string() + "-outside.json";  // beside the content folder
    // The content is a valid model, so its place is the one reason to refuse it.
    std::ofstream(outside) << Model("Outside");
    // A case brings a function instead of a text because two of them are links, which cannot be
    // written as file content.
    struct Case {
        const char* model;
        std::function<void(const std::filesystem::path&)> plant;  // at characters/Glimmets/<model>.json
        const char* fault;
    };
    // The returned function holds its own copy of the text; the parameter is gone by the time it
    // runs.
    const auto text = [](std::string body) {
        return [body](const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << body; };
    };
    // In DeepShared the model itself is sound and the fault lies in the animator it names, yet the
    // line has to name the model. LinkToZero points at a device that supplies zero bytes without
    // end, so it has to be refused before its content is read.
    const Case cases[] = {
        {"DeepChildren", text(deepChildren), "nests deeper than 64 levels"},
        {"DeepInline", text(Model("DeepInline", R"("animator": )" + deepAnimator + ",")), "nests deeper than 64 levels"},
        {"DeepShared", text(Model("DeepShared", R"("animator": "Deep",)")), "its animator \"Deep\" is broken"},
        {"LinkOut", [&outside](const std::filesystem::path& file) { std::filesystem::create_symlink(outside, file); },
         "leads outside"},
        {"LinkToZero", [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); },
         "leads outside"},
    };
    Write("Glimmets/Good.json", Model("Good"));
    for (const Case& c : cases) c.plant(scratch / "characters" / "Glimmets" / (std::string(c.model) + ".json"));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        log.Clear();
        EXPECT_EQ(Resources::FindTemplate(std::string("Glimmets/") + c.model), nullptr);
        EXPECT_EQ(Resources::FindTemplate(std::string("EndGameTrinkletPrefabs/") + c.model), nullptr);
        const std::string file = std::string("characters/Glimmets/") + c.model + ".json";
        // Counts the matching lines and, unlike the test above, leaves the total open.
        EXPECT_EQ(log.Count(c.fault), 2) << "one line per attempt";
        EXPECT_EQ(log.Count(file), 2);
        EXPECT_NE(Resources::FindTemplate("Glimmets/Good"), nullptr);
    }
    // The file lies beside the scratch folder, so the fixture's cleanup does not reach it.
    std::filesystem::remove(outside);
}

TEST_F(RosterTest, AnInlineAnimatorTheControllerReaderRejectsGivesNoTemplate) {
    // The model part is valid JSON with known keys. The number used as a state name is a fault for
    // the animator reader, and the model must fail with it.
    Write("Glimmets/Odd.json", Model("Odd", R"("animator": {"states": [{"name": 5, "motions": []}]},)"));
    EXPECT_EQ(Resources::FindTemplate("Glimmets/Odd"), nullptr);
    // At least one line has to name the model file; the exact number is left open.
    EXPECT_GE(log.Count("characters/Glimmets/Odd.json"), 1);
    // The accepted counterpart of the file above: the Idle flag leads from Stand to a state that
    // holds Head one unit higher. The motion names its node as "Head", without the path through
    // Body.
    Write("Glimmets/Inline.json", Model("Inline", R"("animator": {"parameters": [{"name": "Idle", "type": "bool"}],
        "states": [{"name": "Stand"}, {"name": "Idle", "loop": true, "motions": [{"node": "Head", "move": [0, 1, 0], "curve": "hold"}]}],
        "transitions": [{"from": "Stand", "to": "Idle", "conditions": [{"parameter": "Idle"}]}]},)"));
    engine::GameObject* model = Spawn("Glimmets/Inline");
    ASSERT_NE(model, nullptr);
    engine::Transform* head = model->transform().Find("Body/Head");
    model->GetComponent<engine::Animator>()->SetBool("Idle", true);
    Frames(2);
    // A motion is added to the rest position and does not replace it: 0.7 + 1 = 1.7.
    EXPECT_NEAR(head->localPosition().y, 1.7f, 1e-4) << "rest 0.7 plus the held move";
}

TEST_F(RosterTest, ModelsAreSearchedInFolderOrder) {
    // The two Twin files have different identifiers, so the spawned instance shows which file was
    // read.
    Write("Trinklets/Pawlets/Twin.json", Model("PawletTwin"));
    Write("Trinklets/ArmsOnly/Lonely.json", Model("Lonely"));
    EXPECT_EQ(CharacterModelLoader::FindModelFolder("Twin"), "Trinklets/Pawlets/");
    Write("Glimmets/Twin.json", Model("GlimmetTwin"));
    // The same question has a new answer once the file exists in an earlier folder, so the search
    // looks at the files each time and does not keep its first result.
    EXPECT_EQ(CharacterModelLoader::FindModelFolder("Twin"), "Glimmets/");
    EXPECT_EQ(CharacterModelLoader::FindModelFolder("Lonely"), "Trinklets/ArmsOnly/");
    EXPECT_EQ(CharacterModelLoader::FindModelFolder("Nobody"), std::nullopt);

    // The prefix is not a folder on disk: the name behind it is looked up in the model folders in
    // order, so the one in Glimmets wins.
    engine::GameObject* endLane = Spawn("EndGameTrinkletPrefabs/Twin");
    ASSERT_NE(endLane, nullptr);
    EXPECT_EQ(endLane->GetComponent<CharacterDetails>()->identifier, "GlimmetTwin");
    // An exact path still means that folder.
    engine::GameObject* pawlet = Spawn("Trinklets/Pawlets/Twin");
    ASSERT_NE(pawlet, nullptr);
    EXPECT_EQ(pawlet->GetComponent<CharacterDetails>()->identifier, "PawletTwin");
    engine::GameObject* lonely = Spawn("EndGameTrinkletPrefabs/Lonely");
    ASSERT_NE(lonely, nullptr);
    EXPECT_EQ(lonely->GetComponent<CharacterDetails>()->identifier, "Lonely");
    // Asking for the unknown name above gave an empty answer and no log line; not finding a model
    // is no error at this level.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RosterTest, PathsThatAreNotModelsAreLeftToOtherLoadersQuietly) {
    Write("Glimmets/Twin.json", Model("Twin"));
    // This file exists and is valid, but it lies one folder too deep, so its path must still be
    // turned down.
    Write("Glimmets/Deep/Inner.json", Model("Inner"));
    // Each path misses the accepted form in its own way: no model name, a folder too deep, a file
    // extension, no folder, an unknown folder, a folder after the search prefix, or another kind
    // of resource.
    for (const char* path : {"Glimmets", "Glimmets/", "Glimmets/Deep/Inner", "Glimmets/Twin.json", "Twin",
                             "Trinklets/Twin", "Trinklets/Other/Twin", "EndGameTrinkletPrefabs/",
                             "EndGameTrinkletPrefabs/Glimmets/Twin", "Analytics/Twin"})
        EXPECT_EQ(CharacterModelLoader::LoadTemplate(path), nullptr) << path;
    // Silence matters because a path may belong to another loader; a line here would report a
    // fault that is none.
    EXPECT_TRUE(log.Lines().empty());
    // Shows that the file itself loads, so the null results above come from the paths.
    EXPECT_NE(CharacterModelLoader::LoadTemplate("Glimmets/Twin"), nullptr);
}

TEST_F(RosterTest, TheRosterListKeepsOrderAndLeavesOutMissingAndRepeatedNames) {
    Write("Glimmets/Mintabelle.json", Model("Mintabelle"));
    Write("Trinklets/Pawlets/Pip.json", Model("Pip"));
    Write("Trinklets/ArmsLegs/Zed.json", Model("Zed"));
    Write("roster.txt", "# the roster\r\nZed\r\n\r\n  Mintabelle  \nGhost\nPip\nZed\n");
    // Zed keeps the place of its first mention; the second is dropped.
    EXPECT_EQ(CharacterModelLoader::LoadRosterList(), (std::vector<std::string>{"Zed", "Mintabelle", "Pip"}));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("\"Ghost\""), 1);
    EXPECT_EQ(log.Count("line 5"), 1);
    EXPECT_EQ(log.Count("\"Zed\" is listed twice"), 1);
}

// Models of one family share their animator: each still gets the joints its
// motions move, whether it is read first or after the animator is known, and
// a broken model in between leaves the others' animator whole.
TEST_F(RosterTest, ModelsSharingAnAnimatorEachGetItsJoints) {
    Write("Glimmets/First.json", Model("First"));
    // The number is no valid idle value, so this file fails after it has been parsed as JSON.
    Write("Glimmets/Broken.json", Model("Broken", R"("idle": 3,)"));
    Write("Glimmets/Second.json", Model("Second"));
    // Broken stands between the two on purpose, so Second is read after a failure.
    Write("roster.txt", "First\nBroken\nSecond\n");
    // Broken has a file and is still left out: listing the roster reads each model and does not
    // just look for its file.
    EXPECT_EQ(CharacterModelLoader::LoadRosterList(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(log.Count("Broken.json"), 1);
    std::shared_ptr<const engine::AnimatorController> shared;
    for (const char* path : {"Glimmets/First", "Glimmets/Second"}) {
        SCOPED_TRACE(path);
        engine::GameObject* model = Spawn(path);
        ASSERT_NE(model, nullptr);
        const CharacterRig* rig = model->GetComponent<CharacterRig>();
        ASSERT_NE(rig, nullptr);
        // The rig must know both nodes in each model, although the second one meets an animator
        // that is already loaded.
        EXPECT_NE(rig->Find("Body"), nullptr);
        EXPECT_NE(rig->Find("Head"), nullptr);
        const auto& controller = model->GetComponent<engine::Animator>()->controller();
        ASSERT_NE(controller, nullptr);
        EXPECT_FALSE(controller->states().empty());
        // The first round stores the controller, so its comparison holds trivially; the second
        // round does the test. Equal pointers mean one object, not two with the same content.
        if (!shared) shared = controller;
        EXPECT_EQ(controller, shared);
    }
}

// The roster lists each model folder once and reads what it finds there as
// the content folder's rules say: a byte-order mark is dropped, a text asset
// named "<model>.json.txt" comes before "<model>.json", and a link out of the
// content folder is refused with one line naming it.
TEST_F(RosterTest, TheRosterReadsListedModelsByTheContentFoldersRules) {
    // The three bytes are the UTF-8 byte-order mark. Left in place they would stand before the
    // opening brace of the model.
    Write("Glimmets/Marked.json", "\xEF\xBB\xBF" + Model("Marked"));
    // Broken on purpose: if this file were chosen over the .json.txt one, Twin would be missing
    // from the list and a line would be logged.
    Write("Glimmets/Twin.json", "not a model");
    Write("Glimmets/Twin.json.txt", Model("Twin"));
    const std::filesystem::path outside = scratch.parent_path() / (scratch.filename().string() + "-outside.json");
    // A valid model, so nothing but the link's target can keep Away out of the list.
    std::ofstream(outside, std::ios::binary) << Model("Away");
    std::filesystem::create_symlink(outside, scratch / "characters" / "Glimmets" / "Away.json");
    Write("roster.txt", "Marked\nTwin\nAway\n");
    EXPECT_EQ(CharacterModelLoader::LoadRosterList(), (std::vector<std::string>{"Marked", "Twin"}));
    std::error_code ec;
    // Removed before the remaining checks, so a failed assertion cannot leave the file behind in
    // the temporary folder.
    std::filesystem::remove(outside, ec);
    ASSERT_EQ(log.Lines().size(), 1u) << log.Lines().front().text;
    EXPECT_EQ(log.Count("Away.json"), 1);
    // With a single line in the log, both counts refer to that line: it gives the name of the link
    // and the reason.
    EXPECT_EQ(log.Count("outside"), 1);
}

TEST_F(RosterTest, AMissingRosterListIsOneLine) {
    // The fixture creates no roster.txt, so nothing needs deleting here. The caller gets an empty
    // list, not an exception.
    EXPECT_TRUE(CharacterModelLoader::LoadRosterList().empty());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("characters/roster.txt"), 1);
}

} // namespace
