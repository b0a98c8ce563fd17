// Pictures of the world as a player sees it: every lane kind drawn in its own
// colour family where the camera projects it, the movers on their lanes, no
// sky showing through the ground, no camera filming from the wrong place, the
// splash and win effects in flight and gone afterwards, and the waiting
// character's wave plain to see.
#include "RunFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "game/lanes/Segment.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/train/TrafficLight.h"
#include "game/play/Character.h"
#include "game/play/GameManager.h"
#include "game/templates/movers/MoverTemplates.h"
#include "game/templates/player/PlayerEffects.h"
#include "engine/anim/Animator.h"
#include "game/lanes/end/EndGameSegment.h"
#include "engine/render/Renderer.h"
#include "support/ReadPng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace {

using engine::Vec3;

struct Rgb {
    int r = 0, g = 0, b = 0;
    int max() const { return std::max({r, g, b}); }
    int min() const { return std::min({r, g, b}); }
};

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    // x from the left, y from the top.
    Rgb at(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Picture Load(const std::string& path) {
    engine::Picture png = testing_support::ReadPng(path);
    return {png.width, png.height, std::move(png.pixels)};
}

// What a surface or a mover should look like, broadly enough to survive lighting.
enum class Family { Asphalt, Water, Grass, Pavement, Track, Cart, Lily, Log, Signal };

const char* Name(Family family) {
    switch (family) {
    case Family::Asphalt: return "street";
    case Family::Water: return "river";
    case Family::Grass: return "grass";
    case Family::Pavement: return "pavement";
    case Family::Track: return "train track";
    case Family::Cart: return "cart";
    case Family::Lily: return "lily pad";
    case Family::Log: return "log";
    case Family::Signal: return "train signal";
    }
    return "?";
}

bool Matches(Family family, const Rgb& c) {
    switch (family) {
    case Family::Asphalt: return c.max() < 110 && c.max() - c.min() < 28;
    case Family::Water: return c.b > c.r + 60 && c.b > c.g + 15;
    case Family::Grass:
    case Family::Lily: return c.g > c.r + 20 && c.g > c.b + 35;
    case Family::Pavement: return c.min() > 140 && c.max() - c.min() < 35;
    case Family::Track: return (c.r > c.b + 40 && c.r >= c.g) || (c.min() > 120 && c.max() - c.min() < 35);
    case Family::Cart: return c.max() - c.min() > 60;  // a bright basket, never the grey road
    case Family::Log: return c.r > c.b + 50 && c.r > c.g;
    case Family::Signal: return c.max() < 90 || c.r > c.g + 60;  // the dark head, or a lamp lit red
    }
    return false;
}

Family SurfaceOf(SegmentType type) {
    switch (type) {
    case SegmentType::Street:
    case SegmentType::StreetPawlets: return Family::Asphalt;
    case SegmentType::River: return Family::Water;
    case SegmentType::Train: return Family::Track;
    case SegmentType::Grass:
    case SegmentType::GrassPawlets: return Family::Grass;
    default: return Family::Pavement;
    }
}

// A point of the world where the picture should show a family, in the file's
// pixels (y down from the top).
struct Probe {
    Family family;
    int x, y;
};

struct Shot {
    Picture picture;
    std::vector<Probe> probes;
    engine::Vec4 sky{0, 0, 0, 1};
    bool sawCamera = false;
    std::string scene;
    bool lost = false;
    // Cameras that draw into the picture but stand away from the main one.
    std::vector<std::string> strayCameras;
};

// The heads-up display covers the top rows; the world is checked below it.
constexpr int kHudRows = 110;

class WorldLookTest : public GameRunTest {
protected:
    void SetUp() override {
        const engine::OffscreenContext probe(16, 16);
        if (!probe.ok()) GTEST_SKIP() << "no off-screen drawing here: " << probe.error();
        ReturningPlayer();
    }

    // `also` runs in the last frame too, next to the picture's own bookkeeping.
    Shot Take(const std::string& name, std::vector<std::string> args, const std::string& script,
              const std::function<void()>& also = {}) {
        Shot shot;
        const std::string png = (scratch / (name + ".png")).string();
        std::vector<std::string> all{"--headless", "--content-dir", Content().string(), "--data-dir",
                                     (scratch / "data").string(), "--screenshot", png};
        all.insert(all.end(), args.begin(), args.end());
        if (!script.empty()) {
            all.push_back("--input");
            all.push_back(Write(name + ".txt", script));
        }
        const int status = GameRun::Main(all, (scratch / "trinklets-hop").string(), [&] {
            Look(shot);
            if (also) also();
        });
        EXPECT_EQ(status, 0) << name;
        shot.picture = Load(png);
        // WORLD_LOOK_PICTURES=<folder> keeps the pictures, to look at them by eye.
        if (const char* keep = std::getenv("WORLD_LOOK_PICTURES")) {
            std::error_code ec;
            std::filesystem::copy_file(png, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        EXPECT_EQ(shot.picture.width, 1280) << name;
        EXPECT_EQ(shot.picture.height, 720) << name;
        return shot;
    }

    // Where the camera says each lane and mover should appear.
    static void Look(Shot& shot) {
        shot.scene = engine::SceneManager::GetActiveScene().name();
        if (const GameManager* manager = GameManager::Instance()) shot.lost = manager->haveLost;
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return;
        shot.sawCamera = true;
        shot.sky = camera->backgroundColor;
        const Vec3 eye = camera->transform().position();
        for (const engine::Camera* other : engine::Camera::allCameras())
            if (glm::length(other->transform().position() - eye) > 0.01f)
                shot.strayCameras.push_back(other->gameObject().name());

        const auto add = [&](Family family, const Vec3& world) {
            const Vec3 screen = camera->WorldToScreenPoint(world);
            const int x = static_cast<int>(std::floor(screen.x));
            const int y = engine::Screen::height() - 1 - static_cast<int>(std::floor(screen.y));
            if (screen.z <= 0 || x < 0 || x >= engine::Screen::width() || y < kHudRows || y >= engine::Screen::height())
                return;
            shot.probes.push_back({family, x, y});
        };
        for (const Segment* lane : engine::FindObjectsOfType<Segment>()) {
            const float z = lane->transform().position().z;
            // Cells 0 to 9 and the gaps between them, on the lane's middle line.
            for (int half = 0; half <= 18; ++half) add(SurfaceOf(lane->type), {half * 0.5f, 0.0f, z});
        }
        // Carts and logs show only over the field, up to the outer sides of the edge hedges.
        const auto addMover = [&](Family family, const Vec3& world) {
            if (world.x >= MoverTemplates::DrawnMinX && world.x <= MoverTemplates::DrawnMaxX) add(family, world);
        };
        for (const auto* cart : engine::FindObjectsOfType<ShoppingCartCharacter>())
            addMover(Family::Cart, cart->transform().TransformPoint({0, 0.5f, -0.25f}));
        for (const auto* pad : engine::FindObjectsOfType<FloatingLilly>())
            add(Family::Lily, pad->transform().TransformPoint({-0.15f, 0, -0.15f}));
        for (const auto* log : engine::FindObjectsOfType<FloatingLog>())
            addMover(Family::Log, log->transform().TransformPoint({-0.4f, 0.02f, -0.1f}));
        for (const auto* signal : engine::FindObjectsOfType<TrafficLight>())
            add(Family::Signal, signal->transform().TransformPoint({0, 1.15f, -0.06f}));
    }

    // Of the probes of each family, how many show that family, and how many there were.
    static std::map<Family, std::pair<int, int>> Tally(const Shot& shot) {
        std::map<Family, std::pair<int, int>> tally;
        for (const Probe& probe : shot.probes) {
            auto& [hits, all] = tally[probe.family];
            const bool hit = Matches(probe.family, shot.picture.at(probe.x, probe.y));
            hits += hit ? 1 : 0;
            if (!hit && std::getenv("WORLD_LOOK_PICTURES")) {
                const Rgb c = shot.picture.at(probe.x, probe.y);
                std::printf("miss %s at %d,%d: %d %d %d\n", Name(probe.family), probe.x, probe.y, c.r, c.g, c.b);
            }
            ++all;
        }
        return tally;
    }

    static double SkyShare(const Shot& shot) {
        const auto near = [](int byte, float channel) { return std::abs(byte - channel * 255.0f) <= 3.0f; };
        int sky = 0, all = 0;
        for (int y = kHudRows; y < shot.picture.height; y += 4)
            for (int x = 0; x < shot.picture.width; x += 4, ++all) {
                const Rgb c = shot.picture.at(x, y);
                sky += near(c.r, shot.sky.r) && near(c.g, shot.sky.g) && near(c.b, shot.sky.b) ? 1 : 0;
            }
        return all ? static_cast<double>(sky) / all : 1.0;
    }

    static std::size_t Colours(const Shot& shot) {
        std::set<int> colours;
        for (int y = 0; y < shot.picture.height; y += 4)
            for (int x = 0; x < shot.picture.width; x += 4) {
                const Rgb c = shot.picture.at(x, y);
                colours.insert(c.r << 16 | c.g << 8 | c.b);
            }
        return colours.size();
    }
};

TEST_F(WorldLookTest, EveryLaneKindAndMoverShowsInItsOwnColours) {
    // Level 40 puts streets and tracks in view, level 20 (every lane kind once)
    // streets, pads and logs, and the first log level (13) its logs.
    struct Moment {
        const char* name;
        const char* level;
        const char* frames;
        const char* script;
    };
    const Moment moments[] = {
        {"one-hop", "39", "200", "130 start\n180 tap\n"},
        {"four-hops", "19", "600", "130 start\n180 tap\n200 tap\n220 tap\n240 tap\n"},
        // The log rivers' own level, logs well out on the water.
        {"logs", "12", "420", "130 start\n180 tap\n"},
    };
    std::map<Family, std::pair<int, int>> total;
    for (const Moment& moment : moments) {
        const Shot shot = Take(moment.name, {"--level", moment.level, "--frames", moment.frames}, moment.script);
        ASSERT_TRUE(shot.sawCamera) << moment.name;
        ASSERT_EQ(shot.scene, "LevelScene") << moment.name;
        for (const auto& [family, counts] : Tally(shot)) {
            // Movers and decorations may hide part of a lane, never most of it.
            EXPECT_GE(counts.first * 2, counts.second)
                << moment.name << ": " << Name(family) << " shows its colours at " << counts.first << " of "
                << counts.second << " points";
            total[family].first += counts.first;
            total[family].second += counts.second;
        }
    }
    for (Family family : {Family::Asphalt, Family::Water, Family::Grass, Family::Pavement, Family::Track,
                          Family::Cart, Family::Lily, Family::Log, Family::Signal})
        EXPECT_GT(total[family].first, 0) << "no " << Name(family) << " to be seen in either picture";
}

TEST_F(WorldLookTest, GroundFillsTheViewFromTheFirstFrameOnward) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* script;
        const char* scene;
        bool panelUp;  // the goal panel hides the middle of the picture
    };
    const Case cases[] = {
        // The first frame drawn of the level scene, goal panel and all.
        {"level-first-frame", {"--level", "0", "--frames", "80"}, "", "LevelScene", true},
        {"level-hops", {"--level", "2", "--frames", "320"}, "130 start\n180 tap\n200 tap\n220 swipe right\n", "LevelScene", false},
        {"endless", {"--endless", "--seed", "2", "--frames", "300"}, "130 start\n180 tap\n", "EndlessModeScene", false},
        // The last lane and the country past the finish.
        {"level-end", {"--level", "0", "--frames", "420"}, "130 start\n180 tap\n200 tap\n220 tap\n240 tap\n260 tap\n",
         "LevelScene", false},
    };
    for (const Case& c : cases) {
        const Shot shot = Take(c.name, c.args, c.script);
        ASSERT_TRUE(shot.sawCamera) << c.name;
        EXPECT_EQ(shot.scene, c.scene) << c.name;
        EXPECT_FALSE(shot.lost) << c.name << ": a result panel would hide the world";
        EXPECT_LT(SkyShare(shot), 0.03) << c.name << ": sky shows through the world";
        EXPECT_GE(Colours(shot), 200u) << c.name << ": the picture is nearly flat";
        if (c.panelUp) continue;
        int ground = 0;
        for (const auto& [family, counts] : Tally(shot)) ground += counts.first;
        EXPECT_GE(ground * 2, static_cast<int>(shot.probes.size())) << c.name << ": the lanes are not where the camera puts them";
    }
}

TEST_F(WorldLookTest, AfterFallingInTheRiverEveryCameraFilmsFromTheRig) {
    // With this seed the third hop lands in a river; the loss shows the
    // cameras behind the result panel, which must see what the player saw.
    const Shot shot =
        Take("endless-fall", {"--endless", "--seed", "1", "--frames", "300"}, "130 start\n180 tap\n200 tap\n220 tap\n");
    ASSERT_TRUE(shot.sawCamera);
    ASSERT_TRUE(shot.lost) << "the character did not fall in: the course changed, pick another seed";
    EXPECT_TRUE(shot.strayCameras.empty()) << "cameras away from the main one: "
                                           << ::testing::PrintToString(shot.strayCameras);
    EXPECT_LT(SkyShare(shot), 0.03);
    EXPECT_GE(Colours(shot), 200u);
}

// One effect as the last frame left it: whether it still shows, and where each
// of its pieces should appear with which colour.
struct Burst {
    bool active = false;
    int pieces = 0;
    struct Piece {
        int x, y;
        Rgb colour;
        float rise;  // world height above the effect's origin
    };
    std::vector<Piece> drawn;
};

std::vector<Burst> Bursts() {
    std::vector<Burst> out;
    const engine::Camera* camera = engine::Camera::main();
    for (const EffectBurst* effect : engine::FindObjectsOfType<EffectBurst>(true)) {
        Burst burst;
        burst.active = effect->gameObject().activeInHierarchy();
        burst.pieces = static_cast<int>(effect->transform().children().size());
        const Vec3 origin = effect->transform().position();
        for (const engine::Transform* piece : effect->transform().children()) {
            // The first shape of the piece tells its colour.
            const auto* renderer = piece->gameObject().GetComponentInChildren<engine::MeshRenderer>();
            if (!camera || !renderer || !renderer->material() || piece->localScale().x < 0.5f) continue;
            const engine::Transform& shape = renderer->transform();
            const Vec3 screen = camera->WorldToScreenPoint(shape.position());
            const int x = static_cast<int>(std::floor(screen.x));
            const int y = engine::Screen::height() - 1 - static_cast<int>(std::floor(screen.y));
            if (screen.z <= 0 || x < 0 || x >= engine::Screen::width() || y < kHudRows || y >= engine::Screen::height())
                continue;
            const engine::Vec4 c = renderer->material()->color;
            burst.drawn.push_back({x, y, {int(c.r * 255), int(c.g * 255), int(c.b * 255)},
                                   shape.position().y - origin.y});
        }
        out.push_back(std::move(burst));
    }
    return out;
}

// Same hue, whatever the light does to its brightness.
bool SameHue(const Rgb& seen, const Rgb& meant) {
    const double dot = double(seen.r) * meant.r + double(seen.g) * meant.g + double(seen.b) * meant.b;
    const double a = std::sqrt(double(seen.r) * seen.r + double(seen.g) * seen.g + double(seen.b) * seen.b);
    const double b = std::sqrt(double(meant.r) * meant.r + double(meant.g) * meant.g + double(meant.b) * meant.b);
    return a > 60 && b > 0 && dot / (a * b) > 0.97;
}

TEST_F(WorldLookTest, SplashAndWinEffectsFlyOutThenClearAway) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* script;
        int during, after;  // frames: pieces in flight; the effect spent
        int fewest;         // pieces the effect should throw at least
    };
    // With seed 1 the third hop lands in a river; level 0's sixth hop reaches the open finish gate.
    const Case cases[] = {
        {"splash", {"--endless", "--seed", "1"}, "130 start\n180 tap\n200 tap\n220 tap\n", 240, 300, 8},
        {"win", {"--level", "0"}, "130 start\n180 tap\n200 tap\n220 tap\n240 tap\n260 tap\n280 tap\n", 306, 420, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Burst> during, after;
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--frames", std::to_string(c.during)});
        const Shot shot = Take(std::string(c.name) + "-during", args, c.script, [&] { during = Bursts(); });
        ASSERT_EQ(during.size(), 1u) << "the effect did not start: the course changed";
        const Burst& burst = during.front();
        EXPECT_TRUE(burst.active);
        EXPECT_GE(burst.pieces, c.fewest);
        EXPECT_LE(burst.pieces, 30) << "an effect this size should stay cheap";
        // Thrown up and out, and drawn where they are, in their own colours.
        ASSERT_GE(static_cast<int>(burst.drawn.size()), c.fewest / 2);
        int shown = 0, raised = 0;
        for (const Burst::Piece& piece : burst.drawn) {
            shown += SameHue(shot.picture.at(piece.x, piece.y), piece.colour) ? 1 : 0;
            raised += piece.rise > 0.3f ? 1 : 0;
        }
        EXPECT_GE(shown * 2, static_cast<int>(burst.drawn.size())) << shown << " of " << burst.drawn.size() << " pieces show";
        EXPECT_GE(raised * 2, static_cast<int>(burst.drawn.size())) << "the pieces stay on the ground";

        args = c.args;
        args.insert(args.end(), {"--frames", std::to_string(c.after)});
        Take(std::string(c.name) + "-after", args, c.script, [&] { after = Bursts(); });
        for (const Burst& left : after) {
            EXPECT_FALSE(left.active) << "the effect never ends";
            EXPECT_EQ(left.pieces, 0) << "spent pieces stay in the world";
        }
    }
}

// The waiting character behind the finish gate as one frame shows it.
struct Waiting {
    std::string state;
    float time = 0;     // through the state, 0 to 1
    float headX = 0, headY = 0;  // its head on the screen, from its feet
    bool found = false;
};

const engine::Transform* Named(const engine::Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (const engine::Transform* child : root.children())
        if (const engine::Transform* found = Named(*child, name)) return found;
    return nullptr;
}

Waiting LookAtWaiting() {
    Waiting w;
    const engine::Camera* camera = engine::Camera::main();
    for (const EndGameSegment* lane : engine::FindObjectsOfType<EndGameSegment>()) {
        const engine::GameObject* model = lane->GetEndGameCharacter();
        const auto* animator = model ? model->GetComponentInChildren<engine::Animator>() : nullptr;
        const engine::Transform* head = model ? Named(model->transform(), "Head") : nullptr;
        if (!camera || !animator || !head) continue;
        w.found = true;
        w.state = animator->GetCurrentStateName();
        w.time = std::fmod(animator->GetCurrentNormalizedTime(), 1.0f);
        // From where the model stands, so the camera's own drift does not count.
        const Vec3 screen = camera->WorldToScreenPoint(head->position());
        const Vec3 feet = camera->WorldToScreenPoint(model->transform().position());
        w.headX = screen.x - feet.x;
        w.headY = screen.y - feet.y;
    }
    return w;
}

TEST_F(WorldLookTest, TheWaitingCharacterIdlesAndWavesForAllToSee) {
    // Five hops bring the player up to the gate of level 0, where it stands
    // still with the waiting character in view; it waves every 3 to 5 seconds.
    const char* script = "130 start\n180 tap\n200 tap\n220 tap\n240 tap\n260 tap\n";
    std::optional<Waiting> idle, wave;
    // Eight seconds: at least one whole wave and the idling between two.
    for (int frame = 300; frame <= 780 && (!idle || !wave); frame += 24) {
        Waiting w;
        Take("waiting-" + std::to_string(frame), {"--level", "0", "--frames", std::to_string(frame)}, script,
             [&] { w = LookAtWaiting(); });
        ASSERT_TRUE(w.found) << "no waiting character with a head and an animator at frame " << frame;
        if (w.state == "Idle" && !idle) idle = w;
        // Half way through, the wave is at its height.
        if (w.state == "Wave" && w.time > 0.3f && w.time < 0.7f && !wave) wave = w;
    }
    ASSERT_TRUE(idle) << "the waiting character never idles";
    ASSERT_TRUE(wave) << "the waiting character never waves";
    // Seen from the player's camera, the wave moves the head by more than a few pixels.
    const float moved = std::hypot(wave->headX - idle->headX, wave->headY - idle->headY);
    EXPECT_GT(moved, 8.0f) << "the wave hardly shows";
}

} // namespace
