// Pictures of the HUD and the goal panel as a player sees them, on landscape
// and portrait screens: the counters' numbers are drawn where their texts sit,
// and the goal panel shows the prize character, not a blank square.
#include "RunFixture.h"

#include "engine/host/native/OffscreenContext.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"
#include "support/ReadPng.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // x from the left, y from the bottom, as the UI counts.
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
    }
    // Pixels of a screen rectangle that match.
    int Count(const engine::Rect& r, const std::function<bool(const std::uint8_t*)>& match) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(height, static_cast<int>(r.y + r.height)); ++y)
            for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(width, static_cast<int>(r.x + r.width)); ++x)
                if (match(at(x, y))) ++n;
        return n;
    }
};

Shot Load(const std::string& path) {
    engine::Picture picture = testing_support::ReadPng(path);
    return {picture.width, picture.height, std::move(picture.pixels)};
}

class HudScreenshotTest : public GameRunTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        const engine::OffscreenContext probe(16, 16);
        if (!probe.ok()) GTEST_SKIP() << "no off-screen drawing here: " << probe.error();
        ReturningPlayer();
    }
    // A run of level 0 with that script, its picture and what `look` read at the end.
    Shot Run(const std::string& script, int frames, const std::function<void()>& look) {
        const std::string png = (scratch / "shot.png").string();
        const std::vector<std::string> args{"--headless", "--content-dir", Content().string(), "--data-dir",
                                            (scratch / "data").string(), "--level", "0", "--frames",
                                            std::to_string(frames), "--window", GetParam(), "--input",
                                            Write("script.txt", script), "--screenshot", png};
        EXPECT_EQ(GameRun::Main(args, (scratch / "trinklets-hop").string(), look), 0);
        return Load(png);
    }
};

TEST_P(HudScreenshotTest, TheCountersAreDrawnInTheirOwnColourInsideTheirRectangles) {
    engine::Rect steps, presents;
    engine::Vec4 stepsColour, presentsColour;
    std::string stepsValue;
    const Shot shot = Run("130 start\n180 swipe up\n", 260, [&] {
        const GameManager* m = GameManager::Instance();
        if (!m || !m->stepsText || !m->countText) return;
        steps = engine::RectTransform::Of(m->stepsText->gameObject()).ScreenRect();
        presents = engine::RectTransform::Of(m->countText->gameObject()).ScreenRect();
        stepsColour = m->stepsText->color;
        presentsColour = m->countText->color;
        stepsValue = m->stepsText->text();
    });
    ASSERT_GT(shot.width, 0);
    ASSERT_GT(steps.width, 0) << "no level manager or steps text at the end of the run";
    ASSERT_FALSE(stepsValue.empty());
    const auto near = [](engine::Vec4 colour) {
        return [colour](const std::uint8_t* p) {
            for (int k = 0; k < 3; ++k)
                if (std::abs(p[k] - colour[k] * 255.0f) > 24) return false;
            return true;
        };
    };
    // A digit or two at these sizes covers well over a hundred pixels.
    EXPECT_GT(shot.Count(steps, near(stepsColour)), 100) << "the steps number is not drawn";
    EXPECT_GT(shot.Count(presents, near(presentsColour)), 100) << "the present count is not drawn";
    // Drawn in its rectangle only: the same colour is rare in the middle of the lanes.
    const engine::Rect middle{shot.width * 0.4f, shot.height * 0.4f, shot.width * 0.2f, shot.height * 0.2f};
    EXPECT_LT(shot.Count(middle, near(stepsColour)), 20);
}

TEST_P(HudScreenshotTest, TheGoalPanelShowsThePrizeCharacterNotABlankSquare) {
    engine::Rect picture;
    bool enabled = false;
    const Shot shot = Run("", 200, [&] {
        const GameManager* m = GameManager::Instance();
        if (!m || m->trinkletImages.empty() || !m->trinkletImages[0]) return;
        picture = engine::RectTransform::Of(m->trinkletImages[0]->gameObject()).ScreenRect();
        enabled = m->trinkletImages[0]->enabled();
    });
    ASSERT_GT(shot.width, 0);
    ASSERT_GT(picture.width, 0) << "no goal panel picture at the end of the run";
    EXPECT_TRUE(enabled);
    // The middle half: the name and the presents row reach into the picture's edges.
    const engine::Rect middle{picture.x + picture.width * 0.25f, picture.y + picture.height * 0.25f,
                              picture.width * 0.5f, picture.height * 0.5f};
    const int area = static_cast<int>(middle.width * middle.height);
    // The panel and its glow are pale; a lit model has darker, coloured sides.
    const int dark = shot.Count(middle, [](const std::uint8_t* p) { return std::min({p[0], p[1], p[2]}) < 110; });
    const int white = shot.Count(middle, [](const std::uint8_t* p) { return p[0] > 245 && p[1] > 245 && p[2] > 245; });
    EXPECT_GT(dark, area / 50) << "nothing of a character inside the picture";
    EXPECT_LT(white, area / 5) << "the picture is a white square";
}

INSTANTIATE_TEST_SUITE_P(Screens, HudScreenshotTest, ::testing::Values("1280x720", "720x1280"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "Landscape" : "Portrait"); });

} // namespace
