// Files named by content that must not be read: a link out of the content
// folder, a link to an endless device, a folder or a pipe where a file should
// be, and a missing picture. Each is refused with one line naming the file,
// however often it is asked for, and nothing blocks or reads without end.
#include "ResourcesTestSupport.h"

#include "engine/render/TextureFile.h"
#include "engine/resources/JsonText.h"

#include <functional>
#include <sys/stat.h>

using namespace engine;
using resources_test::ResourcesTest;

namespace {

class ContentFileTest : public ResourcesTest {
protected:
    // What a case plants at `file` (a path below the content folder).
    void Link(const std::filesystem::path& target, const std::string& file) {
        std::filesystem::create_directories((root / file).parent_path());
        std::filesystem::create_symlink(target, root / file);
    }
    void Pipe(const std::string& file) {
        std::filesystem::create_directories((root / file).parent_path());
        ASSERT_EQ(::mkfifo((root / file).c_str(), 0600), 0);
    }
};

TEST_F(ContentFileTest, HostileLevelsAndTexturesAreRefusedWithOneLineEach) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the web build reads its content from the page's packed files: no links or pipes there";
#endif
    Write("outside.txt", "Bloopy,0,0\nGrass,EMP", true);
    Write("outside.png", "not read either", true);
    struct Loader {
        const char* name;
        std::string file;                                // below the content folder
        std::function<std::function<bool()>()> start;  // a fresh run's loader: true when it read something
    };
    const Loader loaders[] = {
        {"level", "levels/Level02.txt",
         [] { return std::function<bool()>([] { return Resources::LoadText("levels/Level02").has_value(); }); }},
        {"texture", "Pics/Stripes.png",
         [] {
             return std::function<bool()>([load = TextureFile::ContentLoader()] { return load("Pics/Stripes") != nullptr; });
         }},
    };
    struct Plant {
        const char* name;
        std::function<void(const std::string&)> plant;
        const char* why;
    };
    const Plant plants[] = {
        {"link out", [this](const std::string& f) { Link(scratch / "outside.txt", f); }, "leads outside"},
        {"link to /dev/zero", [this](const std::string& f) { Link("/dev/zero", f); }, "leads outside"},
        {"folder", [this](const std::string& f) { MakeFolder(f); }, "is a folder"},
        {"pipe", [this](const std::string& f) { Pipe(f); }, "not a regular file"},
    };
    for (const Loader& loader : loaders) {
        for (const Plant& plant : plants) {
            SCOPED_TRACE(std::string(loader.name) + ", " + plant.name);
            std::filesystem::remove_all(root);
            std::filesystem::create_directories(root);
            plant.plant(loader.file);
            log.Clear();
            const std::function<bool()> load = loader.start();
            EXPECT_FALSE(load());
            EXPECT_FALSE(load()) << "asked again";
            // A level is read once a run; a texture is asked for every frame and says so once.
            const int lines = std::string(loader.name) == "texture" ? 1 : 2;
            EXPECT_EQ(log.Count(plant.why), lines);
            EXPECT_EQ(log.Lines().size(), static_cast<std::size_t>(lines));
            for (const LogLine& line : log.Lines()) EXPECT_NE(line.text.find(loader.file), std::string::npos) << line.text;
        }
    }
}

TEST_F(ContentFileTest, AMissingTextureIsOneLineOnceAndAHugePictureIsRefusedBeforeItIsDecoded) {
    auto load = TextureFile::ContentLoader();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(load("Pics/Missing"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("Pics/Missing.png does not exist"), 1);

    // A header claiming 16384 x 16384 pixels (1 GB once decoded) and a few bytes of data.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    const auto be32 = [&png](unsigned v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    };
    be32(13);
    png += "IHDR";
    be32(16384);
    be32(16384);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0);  // the decoder does not check sums
    be32(8);
    png += "IDAT";
    png += std::string("\x78\x9c\x63\x60\x00\x00\x00\x02", 8);
    be32(0);
    be32(0);
    png += "IEND";
    be32(0);
    Write("Pics/Huge.png", png);
    log.Clear();
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(load("Pics/Huge"), nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count("Huge.png is 16384x16384 pixels, more than the 4096x4096"), 1);
}

TEST_F(ContentFileTest, EachRepeatedJsonKeyIsOneLineNamingTheFileAndTheLastOneCounts) {
    const nlohmann::json doc =
        JsonText::Parse(R"({"hop": {"file": "a.wav", "file": "b.wav"}, "hop": {"file": "c.wav"}, "coin": 1})", "audio/bank.json");
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["hop"]["file"], "c.wav");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Count("audio/bank.json: the key \"hop.file\" appears more than once"), 1);
    EXPECT_EQ(log.Count("audio/bank.json: the key \"hop\" appears more than once"), 1);
}

} // namespace
