// The shipped catalogue as a whole: every roster character has a display name
// in every language and a rendered picture, and no two characters share a
// silhouette (the same kind of folder, main body shape and set of parts), so
// none of them is a recolour of another.
#include "RosterFixture.h"
#include "engine/external/localisation/LocalizationTable.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureFile.h"
#include "game/state/levels/LevelsController.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

// Folder, the kind of the largest shape, and the names of every shaped part.
std::string SilhouetteSignature(const std::string& folder, engine::GameObject& model) {
    // A set sorts the names and drops repeats, so neither the order of nodes in a file nor two
    // parts of one name change the signature.
    std::set<std::string> parts;
    float largest = 0;
    std::string body = "none";
    for (auto* filter : model.GetComponentsInChildren<engine::MeshFilter>(true)) {
        // A filter without a mesh draws no shape and so adds nothing to the silhouette.
        if (!filter->mesh) continue;
        parts.insert(filter->gameObject().name());
        // This is the size of the mesh itself. The scale of the node and its parents is left out,
        // so a model that differs in scale alone still counts as the same silhouette.
        const engine::Vec3 s = filter->mesh->size;
        // A quad may have a depth of 0; the floor of 0.01 gives it a small volume, 0.01 for a 1 by
        // 1 quad, so a model made of quads still gets a body kind instead of "none".
        const float volume = s.x * s.y * std::max(s.z, 0.01f);
        // The comparison is strict, so of two equally large shapes the first one found decides the
        // kind.
        if (volume > largest) {
            largest = volume;
            body = engine::Mesh::KindName(filter->mesh->kind);
        }
    }
    // The Red model of the next test gives "Glimmets/|sphere|Torso,". With the hat added the part
    // list becomes "Hat,Torso,".
    std::string signature = folder + "|" + body + "|";
    for (const std::string& part : parts) signature += part + ",";
    return signature;
}

TEST_F(RosterTest, NoTwoCharactersShareASilhouette) {
    UseShippedContent();
    std::map<std::string, std::string> owners;
    for (const std::string& name : CharacterModelLoader::LoadRosterList()) {
        // The optional can be dereferenced because the roster list leaves out names that have no
        // model file.
        const std::string folder = *CharacterModelLoader::FindModelFolder(name);
        // The folder comes with its trailing slash, so adding the name gives the full resource
        // path.
        engine::GameObject* model = Spawn(folder + name);
        ASSERT_NE(model, nullptr) << name;
        // When the signature is taken, emplace keeps the old entry and returns it, so the message
        // can name the character that had it first.
        const auto [at, fresh] = owners.emplace(SilhouetteSignature(folder, *model), name);
        EXPECT_TRUE(fresh) << name << " has the silhouette of " << at->second;
        engine::Destroy(*model);
    }
    Frame();
    // Counts distinct signatures, so it fails on a shortened roster as well as on a shared
    // silhouette.
    EXPECT_EQ(owners.size(), 75u) << "the full catalogue";
}

TEST_F(RosterTest, TheSignatureTellsARecolourFromANewShape) {
    // Two files of one body in other colours share a signature; a hat makes a new one.
    const std::string body = R"("identifier": "X", "materials": {"Skin": "#COLOUR"}, "children": [
        {"name": "Body", "children": [{"name": "Torso", "shape": {"kind": "sphere", "size": 0.5}, "material": "Skin"}EXTRA]}]})";
    // Adds the opening brace that the body text lacks, then replaces the two marker words; 6 and 5
    // are their lengths. The extra text has to start with a comma because it follows the Torso
    // node in the list.
    const auto model = [&](const std::string& colour, const std::string& extra) {
        std::string text = "{" + body;
        text.replace(text.find("COLOUR"), 6, colour);
        text.replace(text.find("EXTRA"), 5, extra);
        return text;
    };
    Write("Glimmets/Red.json", model("FF0000", ""));
    Write("Glimmets/Blue.json", model("0000FF", ""));
    Write("Glimmets/Hatted.json", model("0000FF", R"(, {"name": "Hat", "shape": {"kind": "cone", "size": 0.2}, "material": "Skin"})"));
    engine::GameObject* red = Spawn("Glimmets/Red");
    engine::GameObject* blue = Spawn("Glimmets/Blue");
    engine::GameObject* hatted = Spawn("Glimmets/Hatted");
    ASSERT_TRUE(red && blue && hatted);
    EXPECT_EQ(SilhouetteSignature("Glimmets/", *red), SilhouetteSignature("Glimmets/", *blue));
    EXPECT_NE(SilhouetteSignature("Glimmets/", *blue), SilhouetteSignature("Glimmets/", *hatted));
    // The same model under another folder name gets another signature: the folder alone is enough
    // to tell two characters apart.
    EXPECT_NE(SilhouetteSignature("Glimmets/", *red), SilhouetteSignature("Trinklets/Pawlets/", *red));
}

TEST_F(RosterTest, EveryRosterCharacterHasANameInEveryLanguageAndAPicture) {
    UseShippedContent();
    const std::filesystem::path termsPath = Shipped() / "localisation" / "Terms.csv";
    std::ifstream in(termsPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const engine::LocalizationTable terms = engine::LocalizationTable::Parse(text.str(), termsPath.string());
    // Asserted first because the loop below uses the indices 0 to 5 on the language list.
    ASSERT_EQ(terms.languages().size(), 6u);

    const std::vector<std::string> roster = CharacterModelLoader::LoadRosterList();
    ASSERT_EQ(roster.size(), 75u);
    std::set<std::string> englishNames;
    for (const std::string& name : roster) {
        SCOPED_TRACE(name);
        for (int language = 0; language < 6; ++language) {
            // The term key is the roster name behind a fixed prefix, not the identifier written in
            // the model file.
            const std::optional<std::string> shown = terms.Text("Trinklet/" + name, language);
            // Stops the test on a missing term, so the values read below are known to exist.
            ASSERT_TRUE(shown.has_value()) << terms.languages()[static_cast<std::size_t>(language)].code;
            EXPECT_FALSE(shown->empty());
        }
        // Uniqueness is checked for language 0 alone; other languages may repeat a name.
        EXPECT_TRUE(englishNames.insert(*terms.Text("Trinklet/" + name, 0)).second) << "names differ";

        const std::filesystem::path file = Shipped() / (std::string(LevelsController::PictureFolder) + name + ".png");
        const std::shared_ptr<engine::Texture> picture = engine::TextureFile::Load(file);
        ASSERT_NE(picture, nullptr) << file;
        EXPECT_EQ(picture->width(), 128);
        EXPECT_EQ(picture->height(), 128);
        // Four bytes per pixel, row after row, with alpha as the last. Pixel (127, 127) is number
        // 127 * 128 + 127 = 16383, so its alpha is byte 16383 * 4 + 3 = 65535, the last of the
        // 65536.
        const auto alpha = [&](int x, int y) { return picture->pixels()[(static_cast<std::size_t>(y) * 128 + static_cast<std::size_t>(x)) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << "a transparent background";
        EXPECT_EQ(alpha(127, 127), 0);
        int covered = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) covered += alpha(x, y) > 128;
        // The integer division gives 1638, so at least 1639 of the 16384 pixels must be more than
        // half opaque.
        EXPECT_GT(covered, 128 * 128 / 10) << "the character fills a good part of its picture";
    }
}

} // namespace
