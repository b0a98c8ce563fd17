// Broken content is reported once, line by line, and start-up goes on.
#include "engine/resources/Resources.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "MasterFixture.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

// Builds a temporary content folder with good, broken and missing pieces, points the resource
// loader at it and wakes a controller that loads its content from there. The test then checks the
// level counts, the roster and the log lines together, so the files written in the constructor
// pair with expectations further down. The folders have to exist before files are written into
// them, and the content root is set before the controller is built.
class BadContent : public MasterTest {
protected:
    BadContent() {
        root = fs::temp_directory_path() / ("th-content-" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "levels");
        fs::create_directories(root / "characters/Glimmets");
        const fs::path shipped = fs::path(TH_SOURCE_DIR) / "content/characters";
        fs::copy(shipped / "Animators", root / "characters/Animators", fs::copy_options::recursive);
        fs::copy_file(shipped / "Glimmets/Mintabelle.json", root / "characters/Glimmets/Mintabelle.json");
        Write("characters/Glimmets/Broken.json", "{ \"identifier\": \"Broken\", ");
        Write("characters/roster.txt", "Mintabelle\nBroken\nNobody\n");
        Write("levels/Level01.txt", "Mintabelle\nPavement\nLava,EMP\nGrass\n");
        Write("levels/Level02.txt", "Mintabelle,x,y\nPavement\n");
        Write("levels/Level03.txt", "\r\n\r\n");
        // Carriage returns and the blank line in the middle add nothing to the count: three lines
        // count here, header included.
        Write("levels/Level04.txt", "Mintabelle,1\r\nPavement\r\n\r\nStreetR2\r\n");
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(root);
        CharacterModelLoader::Register();
    }
    ~BadContent() override {
        engine::Resources::Clear();
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the loader reads it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    fs::path root;
};

TEST_F(BadContent, EachFaultIsOneClearLineAndLoadingGoesOn) {
    engine.BeginBuild();
    MasterController& mc = BuildMasterControllerObject({.tv = false, .loadContent = true});
    engine.EndBuild();
    ASSERT_TRUE(MasterController::IsReady());

    LevelsController& levels = *mc.levelsController;
    ASSERT_EQ(levels.LevelCount(), 4);
    // The sum is the two header numbers, the non-blank lines with the header among them, and 2: no
    // numbers and 4 lines give 6.
    EXPECT_EQ(levels.GetLevelPerfectSteps(0), 0 + 0 + 4 + 2);  // the unknown lane still counts
    EXPECT_EQ(levels.GetLevelPerfectSteps(1), 0 + 0 + 2 + 2);  // no numbers in the header
    EXPECT_TRUE(levels.GetLevel(2).empty());
    EXPECT_EQ(log.Count("Level file 'Level03.txt' has no lines"), 1);
    // The header gives 1 and no second number, so the result is 1 + 0 + 3 + 2 = 6.
    EXPECT_EQ(levels.GetLevelPerfectSteps(3), 1 + 0 + 3 + 2);

    // The broken model and the missing one are left out of the roster, each with its reason.
    EXPECT_EQ(mc.Characters(), (std::vector<std::string>{"Mintabelle"}));
    EXPECT_EQ(log.Count("Broken.json"), 1);
    EXPECT_EQ(log.Count("\"Nobody\""), 1);

    // Asking for the broken model falls back to the default one.
    engine::GameObject* model = mc.LoadCharacterByName("Broken");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponent<CharacterDetails>()->identifier, "Mintabelle");
}

} // namespace
