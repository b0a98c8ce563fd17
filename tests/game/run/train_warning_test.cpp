// A coming train must be seen and heard wherever the player stands: the
// flashing bars along the track lie in the picture from every column and from
// the rows before the track, and the bell is loud enough to hear from anywhere.
#include "RunFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "game/lanes/train/TrafficLight.h"
#include "game/lanes/train/TrainSegment.h"
#include "game/play/Character.h"
#include "game/play/FollowCamera.h"
#include "game/play/GameManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using engine::Vec3;

// The heads-up display covers the top rows of a 1280 × 720 picture.
constexpr int kHudRows = 110;

struct Stand {
    float x;
    int rowsBefore;  // cells nearer than the track
    int barCellsSeen = -1;  // of the ten columns, where a lit bar shows on screen
};

class TrainWarningTest : public GameRunTest {
protected:
    void SetUp() override { ReturningPlayer(); }
};

// Columns 0 to 9 of the bar, on the screen below the heads-up display.
int CellsOnScreen(const engine::Camera& camera, const engine::Transform& bar) {
    int seen = 0;
    for (int x = 0; x <= 9; ++x) {
        const Vec3 screen = camera.WorldToScreenPoint({static_cast<float>(x), bar.position().y, bar.position().z});
        const float top = static_cast<float>(engine::Screen::height() - kHudRows);
        if (screen.z > 0 && screen.x >= 0 && screen.x < engine::Screen::width() && screen.y >= 0 && screen.y < top) ++seen;
    }
    return seen;
}

const engine::Transform* Named(const engine::Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (const engine::Transform* child : root.children())
        if (const engine::Transform* found = Named(*child, name)) return found;
    return nullptr;
}

TEST_F(TrainWarningTest, TheFlashingBarsAreInViewAndTheBellHeardWhereverThePlayerStands) {
    // The player waits at the start of a level with two tracks ahead while trains come and go.
    std::vector<Stand> stands;
    for (float x : {0.0f, 4.0f, 9.0f})
        for (int rows : {0, 1, 2, 3, 4}) stands.push_back({x, rows});
    bool lit = false;
    float nearestTrack = 0, playerZ = 0;
    const std::string script = Write("wait.txt", "130 start\n");
    const int status = GameRun::Main({"--headless", "--content-dir", Content().string(), "--data-dir",
                                      (scratch / "data").string(), "--level", "19", "--frames", "1500", "--input",
                                      script},
                                     (scratch / "trinklets-hop").string(), [&] {
        GameManager* manager = GameManager::Instance();
        Character* character = manager ? manager->character.get() : nullptr;
        const std::vector<FollowCamera*> follows = engine::FindObjectsOfType<FollowCamera>();
        const engine::Camera* camera = engine::Camera::main();
        if (!character || follows.empty() || !camera) return;
        FollowCamera& follow = *follows.front();
        playerZ = character->transform().position().z;
        // The first track ahead of the player and its warning, lit.
        const TrainSegment* track = nullptr;
        for (const TrainSegment* lane : engine::FindObjectsOfType<TrainSegment>()) {
            const float z = lane->transform().position().z;
            if (z > playerZ && (!track || z < track->transform().position().z)) track = lane;
        }
        if (!track) return;
        nearestTrack = track->transform().position().z;
        for (const auto& light : track->trafficLights)
            if (light) light->FlashLights();
        const engine::Transform* bar = Named(track->transform(), "WarningBarNear");
        if (!bar) return;
        lit = bar->gameObject().activeInHierarchy();
        for (Stand& stand : stands) {
            character->transform().SetPosition({stand.x, 0, nearestTrack - static_cast<float>(stand.rowsBefore)});
            // Where the rig comes to rest over that cell: the offset, within the sideways range.
            follow.SetPositionInstantly();
            Vec3 rig = follow.transform().position();
            rig.x = std::clamp(rig.x, follow.xBounds.x, follow.xBounds.y);
            follow.transform().SetPosition(rig);
            stand.barCellsSeen = CellsOnScreen(*camera, *bar);
        }
    });
    ASSERT_EQ(status, 0);
    ASSERT_GT(nearestTrack, playerZ) << "no track ahead of the start: pick another level";

    EXPECT_TRUE(lit) << "the near bar does not light with the signals";
    for (const Stand& stand : stands)
        EXPECT_GE(stand.barCellsSeen, 6) << "standing at x " << stand.x << ", " << stand.rowsBefore
                                        << " rows before the track: the bar shows in " << stand.barCellsSeen
                                        << " of 10 columns";

    // Every bell rang, from where the player waited, at least at the floor.
    const engine::NullAudioBackend* audio = engine::Audio::nullBackend();
    ASSERT_NE(audio, nullptr);
    int bells = 0;
    for (const engine::NullAudioBackend::Play& play : audio->plays()) {
        if (play.clip.find("TrainWarning") == std::string::npos) continue;
        ++bells;
        EXPECT_TRUE(play.oneShot);
        // What is heard: the lane's volume through the mixer, sound on.
        EXPECT_GE(play.gain, TrainSegment::WarningFloor - 1e-4f)
            << "a bell " << nearestTrack - playerZ << " rows ahead is too soft to hear";
    }
    EXPECT_GE(bells, 2) << "no trains came while the player waited";
}

} // namespace
