// The player's effects draw with the shared props palette and fade as they
// run: a burst fades only its own pieces, never another burst's or the
// palette's, and every burst starts from the palette's full colours.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/templates/player/PlayerEffects.h"
#include "game/templates/player/PlayerTemplates.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class EffectBurstTest : public testing_support::EngineTest {
protected:
    EffectBurstTest() {
        engine::Resources::SetContentRoot(std::filesystem::path(TH_SOURCE_DIR) / "content");
        RegisterPlayerTemplates();
    }

    // The alpha of every material the burst's pieces draw with.
    static std::vector<float> Alphas(engine::GameObject& burst) {
        std::vector<float> alphas;
        for (auto* renderer : burst.GetComponentsInChildren<engine::MeshRenderer>(true))
            for (const engine::MaterialPtr& material : renderer->materials()) alphas.push_back(material->color.a);
        return alphas;
    }
};

TEST_F(EffectBurstTest, FadesOnlyItsOwnPieces) {
    for (const char* path : {PlayerTemplates::SplashParticle, PlayerTemplates::WinParticle}) {
        SCOPED_TRACE(path);
        const engine::TemplatePtr effect = engine::Resources::FindTemplate(path);
        ASSERT_TRUE(effect);
        engine::GameObject& first = engine::Instantiate(*effect);
        Frame();
        const std::vector<float> fresh = Alphas(first);
        ASSERT_FALSE(fresh.empty());
        for (float a : fresh) EXPECT_GT(a, 0.5f);

        // Far into the fade-out, but not spent.
        const auto* burst = first.GetComponent<EffectBurst>();
        ASSERT_TRUE(burst);
        Frames(static_cast<int>(burst->lifetime * 0.9f * 60));
        ASSERT_FALSE(burst->spent());
        engine::GameObject& second = engine::Instantiate(*effect);
        Frame();
        const std::vector<float> faded = Alphas(first), other = Alphas(second);
        ASSERT_EQ(faded.size(), fresh.size());
        ASSERT_EQ(other.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_LT(faded[i], fresh[i] * 0.3f) << "piece material " << i << " of the old burst did not fade";
            EXPECT_GT(other[i], fresh[i] * 0.9f) << "piece material " << i << " of the new burst starts faded";
        }
        engine::Destroy(first);
        engine::Destroy(second);
        Frame();
    }
}

} // namespace
