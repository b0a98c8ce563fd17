// Screenshots of whole runs: the picture a player would see, drawn with no
// display, and the camera pointed at the character.
#include "RunFixture.h"

#include "engine/core/Transform.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "game/play/Character.h"
#include "game/play/GameManager.h"
#include "support/ReadPng.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>

namespace {

struct Png {
    int width = 0;
    int height = 0;
    // Four bytes a pixel, row after row. In a picture 1280 wide, pixel (2, 1) starts at (1 * 1280
    // + 2) * 4 = 5128. Nothing checks the range, so callers must stay inside the picture.
    std::vector<std::uint8_t> rgba;
    // x from the left, y from the top.
    const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

Png LoadPng(const std::string& path) {
    engine::Picture picture = testing_support::ReadPng(path);
    return {picture.width, picture.height, std::move(picture.pixels)};
}

class ScreenshotTest : public GameRunTest {
protected:
    // Tries a tiny drawing context first: a machine that cannot draw off screen skips these tests
    // instead of failing them. The probe is gone again before the test body runs.
    void SetUp() override {
        const engine::OffscreenContext probe(16, 16);
        if (!probe.ok()) GTEST_SKIP() << "no off-screen drawing here: " << probe.error();
    }

    // Puts the shared options first and the test's own last, so an option without its value can
    // still end the command line.
    std::vector<std::string> Args(std::vector<std::string> extra) {
        std::vector<std::string> all{"--headless", "--content-dir", Content().string(), "--data-dir",
                                     (scratch / "data").string()};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }
    std::string Exe() const { return (scratch / "trinklets-hop").string(); }
};

TEST_F(ScreenshotTest, LevelPictureShowsTheCharacterWhereTheCameraProjectsIt) {
    const std::string png = (scratch / "level.png").string();
    // Filled in by the callback during the run and read after Main has returned; the values are
    // copied out, so no game object is touched later.
    bool sawCharacter = false;
    engine::Vec3 screen{0, 0, 0};
    engine::Vec4 sky{0, 0, 0, 0};
    // Start play so the goal panel has left the middle of the picture.
    const std::string script = Write("start.txt", "130 start\n");
    const int status =
        GameRun::Main(Args({"--level", "0", "--frames", "300", "--input", script, "--screenshot", png}), Exe(), [&] {
        const engine::Camera* camera = engine::Camera::main();
        const GameManager* manager = GameManager::Instance();
        // Leaving early keeps sawCharacter false, which the assertion after the run reports.
        if (!camera || !manager || !manager->character) return;
        sawCharacter = true;
        screen = camera->WorldToScreenPoint(manager->character->transform().position());
        sky = camera->backgroundColor;
    });
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(sawCharacter) << "no main camera or no character after 300 frames of level 0";

    const Png picture = LoadPng(png);
    // The default size, since no --window is given.
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);

    std::set<std::uint32_t> colours;
    // Every fourth pixel both ways, 320 by 180 samples, is enough to tell a drawn scene from a
    // flat one.
    for (int y = 0; y < picture.height; y += 4)
        for (int x = 0; x < picture.width; x += 4) {
            const std::uint8_t* p = picture.at(x, y);
            // Packs red, green and blue into one number for the set; alpha is left out.
            colours.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GE(colours.size(), 100u) << "the picture is nearly one flat colour";

    // Screen points count y up from the bottom; the file's rows go down from the top.
    ASSERT_GT(screen.z, 0) << "the character is behind the camera";
    const int x = static_cast<int>(std::floor(screen.x));
    // With 720 rows, a point at height 0.5 falls in the last row, 719, and one at 719.5 in row 0.
    const int y = picture.height - 1 - static_cast<int>(std::floor(screen.y));
    // Must come before the pixel is read, as at() does not check its arguments.
    ASSERT_TRUE(x >= 0 && x < picture.width && y >= 0 && y < picture.height)
        << "the character projects outside the picture, at " << screen.x << ", " << screen.y;
    const std::uint8_t* p = picture.at(x, y);
    // The camera's colour runs from 0 to 1 and the file's from 0 to 255. Three steps of slack
    // allow for rounding: a channel of 0.5 is 127.5 and matches bytes 125 to 130.
    const auto near = [](std::uint8_t byte, float channel) { return std::abs(byte - channel * 255.0f) <= 3.0f; };
    // It counts as sky only when all three channels match, so a character sharing one or two of
    // them still passes.
    EXPECT_FALSE(near(p[0], sky.r) && near(p[1], sky.g) && near(p[2], sky.b))
        << "the sky shows where the character stands, at pixel " << x << ", " << y;
}

TEST_F(ScreenshotTest, WindowSizeSetsThePictureSize) {
    const std::string png = (scratch / "small.png").string();
    ASSERT_EQ(GameRun::Main(Args({"--frames", "3", "--window", "320x200", "--screenshot", png}), Exe()), 0);
    const Png picture = LoadPng(png);
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 200);
}

TEST_F(ScreenshotTest, BadScreenshotRequestsFailWithStatusTwo) {
    // In turn: no file name, a folder that does not exist, a size without a height, a width of
    // zero, and a size with a letter after it.
    const std::vector<std::vector<std::string>> cases{
        {"--screenshot"},
        {"--screenshot", (scratch / "no-such-folder" / "x.png").string()},
        {"--window", "1280", "--screenshot", (scratch / "a.png").string()},
        {"--window", "0x720", "--screenshot", (scratch / "b.png").string()},
        {"--window", "12x34y", "--screenshot", (scratch / "c.png").string()},
    };
    for (const auto& extra : cases) {
        // The frame count goes in front, so that the lone --screenshot stays last and has no value
        // to take.
        std::vector<std::string> args{"--frames", "2"};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(GameRun::Main(Args(args), Exe()), 2) << ::testing::PrintToString(extra);
    }
}

} // namespace
