// A folder of levels named on the command line (--levels DIR): its files are
// read like content, so a link out of it or a pipe is one line and left out.
#include "game/state/levels/LevelFolder.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class LevelFolderTest : public testing_support::EngineTest {
protected:
    LevelFolderTest() {
        scratch = fs::temp_directory_path() / ("th-level-folder-" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch / "levels");
    }
    ~LevelFolderTest() override {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
    fs::path scratch;
};

TEST_F(LevelFolderTest, ALinkOutOfTheFolderOrAPipeIsOneLineAndTheOtherLevelsLoad) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build reads its content from the page's packed files: no links or pipes there";
#endif
    std::ofstream(scratch / "levels" / "Level01.txt") << "Bloopy,0,0\nGrass,EMP";
    std::ofstream(scratch / "secret.txt") << "Bloopy,0,0\nGrass,PRE";
    fs::create_symlink(scratch / "secret.txt", scratch / "levels" / "Level02.txt");
    ASSERT_EQ(::mkfifo((scratch / "levels" / "Level03.txt").c_str(), 0600), 0);  // opening it would wait for a writer

    const std::vector<LevelFile> files = LevelFolder::Read(scratch / "levels");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "Level01.txt");
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("Level02.txt: leads outside"), 1);
    EXPECT_EQ(log.Count("Level03.txt: is not a regular file"), 1);
}

} // namespace
