// Every picture painted into the UI atlas must show something: a shape whose
// inside test is turned around paints nothing and the button it sits on looks
// blank, with no error anywhere.
#include "engine/render/Texture.h"
#include "game/templates/ui/UiSprites.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

class UiSpritesTest : public testing_support::EngineTest {};

TEST_F(UiSpritesTest, EverySpriteLiesInTheAtlasAndIsAtLeastATwentiethOpaque) {
    const auto atlas = UiSprites::Atlas();
    ASSERT_NE(atlas, nullptr);
    const int aw = atlas->width(), ah = atlas->height();
    const auto& pixels = atlas->pixels();
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(aw) * static_cast<std::size_t>(ah) * 4);
    ASSERT_FALSE(UiSprites::Names().empty());

    for (const std::string& name : UiSprites::Names()) {
        SCOPED_TRACE(name);
        const auto sprite = UiSprites::Get(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture, atlas);
        const int x0 = static_cast<int>(sprite->x), y0 = static_cast<int>(sprite->y);
        const int w = static_cast<int>(sprite->width), h = static_cast<int>(sprite->height);
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        ASSERT_LE(x0 + w, aw);
        ASSERT_LE(y0 + h, ah);
        int opaque = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                if (pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(aw) + static_cast<std::size_t>(x)) * 4 + 3] >= 128)
                    ++opaque;
        // The sparest picture, the glow that fades from its centre, is about a fifteenth opaque.
        EXPECT_GE(opaque * 20, w * h) << opaque << " opaque pixels of " << w * h;
    }
}

} // namespace
