// The character must stand out from every lane it can stand on, seen from the
// front and from behind: along its silhouette the picture differs plainly from
// what lies behind it. Each case puts the player on a lane of one kind, draws
// the frame with and without the character, and compares the two at the
// character's outermost pixels.
#include "RunFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/lanes/Segment.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/play/Character.h"
#include "game/play/GameManager.h"
#include "game/templates/player/PlayerTemplates.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

struct Edge {
    int pixels = 0;        // of the character's outer ring
    double contrast = 0;   // their mean luminance difference from what lies behind, 0 to 255
};

double Luminance(const engine::Rgba8& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// The character's pixels are those the two pictures disagree on; its ring,
// those within two pixels of a pixel that is not the character's.
Edge EdgeOf(const engine::Picture& with, const engine::Picture& without) {
    const int w = with.width, h = with.height;
    std::vector<char> mine(static_cast<std::size_t>(w) * h, 0);
    const auto index = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Rgba8 a = with.at(x, y), b = without.at(x, y);
            mine[index(x, y)] = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 6 ? 1 : 0;
        }
    Edge edge;
    double sum = 0;
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            if (!mine[index(x, y)]) continue;
            bool outer = false;
            for (int dy = -2; dy <= 2 && !outer; ++dy)
                for (int dx = -2; dx <= 2 && !outer; ++dx) outer = !mine[index(x + dx, y + dy)];
            if (!outer) continue;
            ++edge.pixels;
            sum += std::fabs(Luminance(with.at(x, y)) - Luminance(without.at(x, y)));
        }
    edge.contrast = edge.pixels ? sum / edge.pixels : 0;
    return edge;
}

void ShowRenderers(engine::GameObject& object, bool shown) {
    for (engine::MeshRenderer* renderer : object.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetEnabled(shown);
}

class CharacterEdgeTest : public GameRunTest {
protected:
    void SetUp() override {
        const engine::OffscreenContext probe(16, 16);
        if (!probe.ok()) GTEST_SKIP() << "no off-screen drawing here: " << probe.error();
        ReturningPlayer();
    }
};

enum class Ground { Pavement, Grass, Street, Log, Track };

const char* Name(Ground ground) {
    switch (ground) {
    case Ground::Pavement: return "pavement";
    case Ground::Grass: return "grass";
    case Ground::Street: return "street";
    case Ground::Log: return "river log";
    case Ground::Track: return "train track";
    }
    return "?";
}

// Where the character stands on that ground, if the level shows one.
std::optional<Vec3> StandOn(Ground ground) {
    if (ground == Ground::Log) {
        for (const FloatingLog* log : engine::FindObjectsOfType<FloatingLog>())
            return log->transform().position() + Vec3(0, 0.1f, 0);
        return std::nullopt;
    }
    const auto wanted = [ground](SegmentType type) {
        switch (ground) {
        case Ground::Pavement: return type == SegmentType::Pavement;
        case Ground::Grass: return type == SegmentType::Grass;
        case Ground::Street: return type == SegmentType::Street;
        case Ground::Track: return type == SegmentType::Train;
        case Ground::Log: return false;
        }
        return false;
    };
    for (const Segment* lane : engine::FindObjectsOfType<Segment>())
        if (wanted(lane->type)) return Vec3(4, 0, lane->transform().position().z);
    return std::nullopt;
}

TEST_F(CharacterEdgeTest, TheCharacterStandsOutOnEveryLaneFromTheFrontAndFromBehind) {
    // A level with every lane kind, the player hopped in and the camera settled.
    const std::string script = Write("hops.txt", "130 start\n180 tap\n");
    struct Seen {
        Ground ground;
        FaceDirection facing;
        std::optional<Edge> edge;
    };
    std::vector<Seen> seen;
    for (Ground ground : {Ground::Pavement, Ground::Grass, Ground::Street, Ground::Log, Ground::Track})
        for (FaceDirection facing : {FaceDirection::Down, FaceDirection::Up}) seen.push_back({ground, facing, {}});
    const std::string png = (scratch / "last.png").string();
    const int status = GameRun::Main({"--headless", "--content-dir", Content().string(), "--data-dir",
                                      (scratch / "data").string(), "--level", "19", "--frames", "260", "--input",
                                      script, "--screenshot", png},
                                     (scratch / "trinklets-hop").string(), [&] {
        GameManager* manager = GameManager::Instance();
        Character* character = manager ? manager->character.get() : nullptr;
        engine::Camera* camera = engine::Camera::main();
        if (!character || !character->characterModel || !camera) return;
        engine::GameObject& model = *character->characterModel;
        // The camera keeps its place relative to the player wherever it stands.
        const Vec3 offset = camera->transform().position() - character->transform().position();
        if (engine::Transform* shadow = character->transform().Find(PlayerTemplates::Shadow))
            ShowRenderers(shadow->gameObject(), false);  // only the character against the lane
        engine::OffscreenContext context(1280, 720);
        if (!context.ok()) return;
        for (Seen& s : seen) {
            const std::optional<Vec3> at = StandOn(s.ground);
            if (!at) continue;
            character->transform().SetPosition(*at);
            character->FaceDirectionInstantly(s.facing);
            camera->transform().SetPosition(*at + offset);
            ShowRenderers(model, true);
            context.Render(engine::Engine::Current());
            const engine::Picture with = context.ReadPixels();
            ShowRenderers(model, false);
            context.Render(engine::Engine::Current());
            const engine::Picture without = context.ReadPixels();
            ShowRenderers(model, true);
            s.edge = EdgeOf(with, without);
            if (const char* keep = std::getenv("CHARACTER_EDGE_PICTURES")) {
                const std::string name = std::string(keep) + "/" + Name(s.ground) +
                                         (s.facing == FaceDirection::Down ? "-front" : "-back") + ".png";
                context.Render(engine::Engine::Current());
                context.WritePng(name);
            }
        }
    });
    ASSERT_EQ(status, 0);
    for (const Seen& s : seen) {
        const std::string what = std::string(Name(s.ground)) + (s.facing == FaceDirection::Down ? ", front" : ", back");
        ASSERT_TRUE(s.edge) << what << ": no such lane in the level, or no character";
        EXPECT_GE(s.edge->pixels, 150) << what << ": the character hardly shows";
        // Mean luminance step across the silhouette, out of 255.
        EXPECT_GE(s.edge->contrast, 45.0) << what << ": the character's edge blends into the lane";
        if (std::getenv("CHARACTER_EDGE_PICTURES"))
            std::printf("%s: %d ring pixels, contrast %.1f\n", what.c_str(), s.edge->pixels, s.edge->contrast);
    }
}

} // namespace
