// Carts and logs come into sight from beyond the field's edge hedges: out past
// the hedge line nothing of them is drawn, over the field all of them is. Each
// case moves a real mover on a real street or river to a spot and compares the
// frame drawn with and without it.
#include "RunFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/street/ShoppingCartCharacter.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

void ShowRenderers(engine::GameObject& object, bool shown) {
    for (engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetEnabled(shown);
}

int PixelsApart(const engine::Picture& a, const engine::Picture& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const engine::Rgba8 p = a.at(x, y), q = b.at(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 6 ? 1 : 0;
        }
    return n;
}

class MoverEdgeTest : public GameRunTest {
protected:
    void SetUp() override {
        const engine::OffscreenContext probe(16, 16);
        if (!probe.ok()) GTEST_SKIP() << "no off-screen drawing here: " << probe.error();
        ReturningPlayer();
    }
};

TEST_F(MoverEdgeTest, CartsAndLogsAreDrawnOverTheFieldAndNotBeyondItsEdges) {
    struct Case {
        const char* name;
        const char* level;
        const char* frames;
        bool log;
    };
    // The first street level with carts on the move, and the log rivers' own level.
    const Case cases[] = {{"cart", "19", "200", false}, {"log", "12", "420", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        struct Spot {
            const char* where;
            float x;  // of the mover's middle; half its length is added beyond the edges
            bool beyond;
            int pixels = -1;
        };
        std::vector<Spot> spots{{"beyond the left edge", -1.5f, true},  {"over the left column", 0.5f, false},
                                {"in the middle", 4.5f, false},         {"over the right column", 8.5f, false},
                                {"beyond the right edge", 10.5f, true}};
        const std::string script = Write(std::string(c.name) + ".txt", "130 start\n180 tap\n");
        const int status = GameRun::Main({"--headless", "--content-dir", Content().string(), "--data-dir",
                                          (scratch / "data").string(), "--level", c.level, "--frames", c.frames,
                                          "--input", script},
                                         (scratch / "trinklets-hop").string(), [&] {
            engine::GameObject* mover = nullptr;
            float half = 0.7f;  // the mover's reach either side of its middle, foam and shadow included
            if (c.log) {
                const std::vector<FloatingLog*> logs = engine::FindObjectsOfType<FloatingLog>();
                if (logs.empty()) return;
                mover = &logs.front()->gameObject();
                half = static_cast<float>(logs.front()->width) / 2 + 0.25f;
            } else {
                const std::vector<ShoppingCartCharacter*> carts = engine::FindObjectsOfType<ShoppingCartCharacter>();
                if (carts.empty()) return;
                mover = &carts.front()->gameObject();
            }
            engine::OffscreenContext context(1280, 720);
            if (!context.ok()) return;
            for (Spot& spot : spots) {
                Vec3 at = mover->transform().position();
                at.x = spot.x + (spot.beyond ? (spot.x < 0 ? -half : half) : 0.0f);
                mover->transform().SetPosition(at);
                ShowRenderers(*mover, true);
                context.Render(engine::Engine::Current());
                const engine::Picture with = context.ReadPixels();
                if (const char* keep = std::getenv("MOVER_EDGE_PICTURES"))
                    context.WritePng(std::string(keep) + "/" + c.name + "-" + std::to_string(static_cast<int>(at.x * 10)) + ".png");
                ShowRenderers(*mover, false);
                context.Render(engine::Engine::Current());
                spot.pixels = PixelsApart(with, context.ReadPixels());
                ShowRenderers(*mover, true);
            }
        });
        ASSERT_EQ(status, 0);
        for (const Spot& spot : spots) {
            ASSERT_GE(spot.pixels, 0) << "no " << c.name << " on the level at that moment";
            if (spot.beyond)
                EXPECT_EQ(spot.pixels, 0) << "a " << c.name << " " << spot.where << " is drawn";
            else
                EXPECT_GT(spot.pixels, 400) << "a " << c.name << " " << spot.where << " hardly shows";
        }
    }
}

} // namespace
