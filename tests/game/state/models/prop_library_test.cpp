// Props files and their palette: every shipped file reads, a broken or missing
// file is reported once by name and drawn as a placeholder, and the palette's
// materials are one set shared by every instance.
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/state/models/PropLibrary.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using engine::GameObject;

namespace {

// The tests only read this tree; whatever they write goes to the scratch folder.
std::filesystem::path Shipped() { return std::filesystem::path(TH_SOURCE_DIR) / "content"; }

// Gives each test its own content root with a small valid palette. GoogleTest builds a new fixture
// object per test, so a test may overwrite the palette or add files without the next one seeing
// it. Resources is reached through static calls and outlives the fixture object, which is why it
// is cleared on the way in and on the way out.
class Props : public testing_support::EngineTest {
protected:
    Props() {
        engine::Resources::Clear();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run side by side apart, and the test name keeps
        // the tests of one process apart.
        scratch = std::filesystem::temp_directory_path() /
                  ("th-props-" + std::to_string(::getpid()) + "-" + info->name());
        // A crashed run may have left a folder of the same name behind, and its files would count
        // as this test's content.
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "props");
        // Covers both ways to write a material: a bare colour string, and an object that also
        // picks the shader.
        Write("Palette.json", R"({"materials": {"Red": "#FF0000", "Glow": {"shader": "Unlit", "color": [0, 1, 0]}}})");
        engine::Resources::SetContentRoot(scratch);
    }
    ~Props() override {
        engine::Resources::Clear();
        // The error_code overload does not throw on a failed removal; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the caller goes on to load it. An existing file is replaced.
        std::ofstream(scratch / "props" / name, std::ios::binary) << text;
    }
    // The argument true includes inactive objects, so parts that a file switches off are counted
    // too.
    static std::vector<engine::MeshRenderer*> Renderers(const GameObject& root) {
        return root.GetComponentsInChildren<engine::MeshRenderer>(true);
    }

    std::filesystem::path scratch;
};

TEST_F(Props, EveryShippedPropsFileReadsWithoutALogLine) {
    engine::Resources::SetContentRoot(Shipped());
    auto library = PropLibrary::Load();
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Shipped() / "props")) {
        // The palette lies in the same folder but describes materials, not nodes, so it is not
        // attached as a prop.
        if (entry.path().extension() != ".json" || entry.path().stem() == "Palette") continue;
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_TRUE(library->Has(entry.path().stem().string()));
        GameObject& root = GameObject::Create("Root");
        library->Attach(root, entry.path().stem().string());
        EXPECT_FALSE(Renderers(root).empty());
        ++files;
    }
    // Keeps the test from passing on an empty or half-copied folder, where the loop would have
    // little or nothing to check.
    EXPECT_GT(files, 40);
    EXPECT_TRUE(log.Lines().empty()) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

TEST_F(Props, AFileBuildsItsNodesWithThePalettesSharedMaterials) {
    // Red and Glow come from the palette the fixture wrote. The leading comment line is part of
    // the test: the reader has to accept it. Lamp is nested and inactive, so child nodes and the
    // active key are covered by one node.
    Write("Thing.json", R"(// a comment
{"children": [
  {"name": "Base", "position": [0, 0.5, 0], "rotation": [0, 90, 0], "scale": 2,
   "shape": {"kind": "box", "size": [1, 0.2, 1]}, "material": "Red", "children": [
     {"name": "Lamp", "active": false, "shape": {"kind": "sphere", "size": 0.3}, "material": "Glow"}]}]})");
    auto library = PropLibrary::Load();
    GameObject& one = GameObject::Create("One");
    GameObject& two = GameObject::Create("Two");
    ASSERT_TRUE(library->Attach(one, "Thing"));
    ASSERT_TRUE(library->Attach(two, "Thing"));
    engine::Transform* base = one.transform().Find("Base");
    ASSERT_NE(base, nullptr);
    EXPECT_NEAR(base->localPosition().y, 0.5f, 1e-6f);
    EXPECT_NEAR(base->localScale().x, 2.0f, 1e-6f);
    ASSERT_EQ(base->children().size(), 1u);
    GameObject& lamp = base->children().front()->gameObject();
    EXPECT_FALSE(lamp.activeSelf());
    EXPECT_EQ(lamp.GetComponent<engine::MeshFilter>()->mesh->kind, engine::PrimitiveKind::Sphere);
    // One palette: both instances, and the wiring's own lookups, hold the same material.
    EXPECT_EQ(Renderers(one)[0]->material(), Renderers(two)[0]->material());
    // Index 0 is Base and index 1 its child Lamp, which is in the list although it is inactive.
    EXPECT_EQ(Renderers(one)[1]->material(), library->Material("Glow"));
    EXPECT_EQ(library->Material("Glow")->shader, engine::Shader::Find("Unlit"));
    EXPECT_TRUE(log.Lines().empty());
}

// The fault is matched as a substring, so the rest of the message may be reworded without touching
// the table.
struct BrokenCase {
    const char* text;
    const char* fault;  // a part of the logged line
};
// The rows go from text that does not parse, through a wrong top level, to single faults inside a
// node. Apart from its one fault each row is meant to be valid, so a new row should also break one
// thing only. Blue is unknown because the fixture's palette holds just Red and Glow.
const BrokenCase kBroken[] = {
    {R"({"children": [)", "parse error"},
    {R"([1, 2])", "must be a JSON object"},
    {R"({"kids": []})", "unknown key \"kids\""},
    {R"({"children": [{"shape": {"kind": "box"}, "material": "Red"}]})", "\"name\" is missing"},
    {R"({"children": [{"name": "A", "shape": {"kind": "blob"}, "material": "Red"}]})", "\"blob\" is not a shape"},
    {R"({"children": [{"name": "A", "shape": {"kind": "box"}, "material": "Blue"}]})", "no material named \"Blue\""},
    {R"({"children": [{"name": "A", "shape": {"kind": "box"}}]})", "has a shape but no \"material\""},
    {R"({"children": [{"name": "A", "position": [0, 1]}]})", "must be [x, y, z]"},
};

TEST_F(Props, ABrokenFileLogsOneLineNamingItAndAPlaceholderStandsIn) {
    for (const BrokenCase& c : kBroken) {
        SCOPED_TRACE(c.text);
        // All cases reuse the name Broken.json, so the resources are reset before each one and the
        // content root is set again after the reset.
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(scratch);
        Write("Broken.json", c.text);
        auto library = PropLibrary::Load();
        // Check takes the text itself and returns the fault as a string, so the message can be
        // tested apart from the logging.
        EXPECT_NE(library->Check(c.text).find(c.fault), std::string::npos) << library->Check(c.text);
        // Cleared after Load and Check, so the count below covers the two Attach calls alone.
        log.Clear();
        for (int i = 0; i < 2; ++i) {  // built twice, reported once
            GameObject& root = GameObject::Create("Root");
            EXPECT_FALSE(library->Attach(root, "Broken"));
            const auto renderers = Renderers(root);
            // An assertion, not an expectation, because the next lines index the first renderer.
            ASSERT_EQ(renderers.size(), 1u);
            EXPECT_EQ(renderers[0]->gameObject().name(), PropLibrary::PlaceholderName);
            EXPECT_TRUE(renderers[0]->gameObject().activeInHierarchy());
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("props/Broken.json"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.fault), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(Props, AMissingFileOrPaletteIsReportedAndStillDrawsSomething) {
    auto library = PropLibrary::Load();
    GameObject& root = GameObject::Create("Root");
    EXPECT_FALSE(library->Attach(root, "Nowhere"));
    EXPECT_EQ(Renderers(root).size(), 1u);
    EXPECT_EQ(log.Count("props/Nowhere.json"), 1);
    // A name that would leave the folder is not looked for.
    EXPECT_FALSE(library->Attach(root, "../Palette"));
    // The name is logged as it was given, joined to the folder and not normalised to a path
    // outside it.
    EXPECT_EQ(log.Count("props/../Palette.json"), 1);

    log.Clear();
    // Four hex digits are not a colour the palette accepts, so Red is lost although its key is
    // present.
    Write("Palette.json", R"({"materials": {"Red": "#FF00"}})");
    auto broken = PropLibrary::Load();
    EXPECT_EQ(log.Count("props/Palette.json"), 1);
    // A failed lookup still hands out a usable material, so callers can draw without a null check.
    EXPECT_EQ(broken->Material("Red")->name, PropLibrary::PlaceholderName);
    // The second request for the same name must not add a line; the count below stays at 1.
    broken->Material("Red");
    EXPECT_EQ(log.Count("no material named \"Red\""), 1);
}

} // namespace
