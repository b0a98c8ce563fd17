// Every grown-ups' screen drawn as a player sees it, on a landscape and a
// portrait screen: the pictures are written beside the build for a look, and
// the gate's four buttons show their shapes in their own colours, where they are.
// Off-screen drawing is the desktop build's; the web build leaves this out.
#ifndef __EMSCRIPTEN__
#include "ScreensFixture.h"

#include "engine/host/native/OffscreenContext.h"
#include "engine/ui/Image.h"

#include <cmath>
#include <filesystem>

namespace {

struct Size {
    int width, height;
    const char* name;
};

class ScreensScreenshotTest : public ScreensTest, public ::testing::WithParamInterface<Size> {};

TEST_P(ScreensScreenshotTest, EveryScreenIsDrawnAndTheGateShowsItsColours) {
    const Size size = GetParam();
    engine::OffscreenContext context(size.width, size.height);
    if (!context.ok()) GTEST_SKIP() << "no off-screen drawing here: " << context.error();
    engine::Screen::SetResolution(size.width, size.height);
    Wake();
    const std::filesystem::path folder = std::filesystem::path(TH_BINARY_DIR) / "screens-shots";
    std::filesystem::create_directories(folder);

    const std::pair<const char*, engine::GameObject*> shown[] = {
        {"settings", screens.settings},   {"privacy", screens.privacyPolicy}, {"redirect", screens.redirect},
        {"terms", screens.terms},         {"moregames", screens.moreGames},   {"rate", screens.rate},
        {"notifications", screens.notificationsPrompt}, {"gate", screens.gate},
    };
    for (const auto& [name, screen] : shown) {
        if (screen == screens.gate) ParentalGate::Guard([] {});
        else screen->SetActive(true);
        Frames(40);  // settled after its entrance
        context.Render(*running);
        const engine::Picture picture = context.ReadPixels();
        ASSERT_EQ(picture.width, size.width);
        EXPECT_TRUE(context.WritePng((folder / (std::string(name) + "-" + size.name + ".png")).string()));
        if (screen == screens.gate) {
            // Each button's middle is its shape, in its colour.
            for (int i = 0; i < 4; ++i) {
                const engine::Vec2 at = engine::RectTransform::Of(GateButton(i)).ScreenRect().center();
                const int x = static_cast<int>(at.x), y = picture.height - 1 - static_cast<int>(at.y);
                const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                                                         static_cast<std::size_t>(x)) * 4];
                const engine::Vec4 want = screens.gateway->buttons[static_cast<std::size_t>(i)]->color;
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(p[k], want[k] * 255.0f, 40) << "button " << i << " channel " << k;
            }
        }
        screen->SetActive(false);
        Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensScreenshotTest,
                         ::testing::Values(Size{1280, 720, "1280x720"}, Size{720, 1280, "720x1280"}),
                         [](const auto& info) { return std::string(info.param.name[0] == '1' ? "Landscape" : "Portrait"); });

} // namespace

#endif  // __EMSCRIPTEN__
