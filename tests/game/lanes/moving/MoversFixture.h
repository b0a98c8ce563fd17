#pragma once
// Moving lanes driven headlessly: the real templates, a seeded generator and
// the scene's GameManager with play running.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/lanes/Segment.h"
#include "game/play/GameManager.h"
#include "game/state/levels/LevelFormat.h"
#include "game/templates/movers/MoverTemplates.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace movers_test {

class MoversTest : public testing_support::EngineTest {
protected:
    MoversTest() {
        engine::Audio::Reset();
        engine::Random::InitState(20240611);
        // The movers draw their props files.
        engine::Resources::SetContentRoot(std::filesystem::path(TH_SOURCE_DIR) / "content");
        RegisterMoverTemplates();
        engine::GameObject& object = engine::GameObject::Create("GameManager");
        manager = &object.AddComponent<GameManager>();
        manager->gameRunning = true;
    }

    // A lane from its template at row z, where the generators put it (x = 4).
    template <class T> T& MakeLane(const char* path, float z) {
        engine::TemplatePtr lane = engine::Resources::LoadTemplate(path);
        EXPECT_TRUE(lane) << path;
        engine::GameObject& made = engine::Instantiate(*lane, {MoverTemplates::LaneOriginX, 0, z}, engine::Math::Identity);
        T* segment = made.GetComponent<T>();
        EXPECT_NE(segment, nullptr) << path;
        return *segment;
    }

    // Applies a level line's head the way the level generator does.
    static void ApplyHead(Segment& lane, const std::string& head) {
        const auto parsed = LevelFormat::ParseLaneHead(head);
        ASSERT_TRUE(parsed) << head;
        if (parsed->direction) lane.SetDirection(*parsed->direction);
        if (parsed->speed) lane.SetSpeed(*parsed->speed);
        if (parsed->spawnMin && parsed->spawnMax) lane.SetSpawnTimeRange(*parsed->spawnMin, *parsed->spawnMax);
    }

    // The components of type T under the lane (movers, pads), in hierarchy order.
    template <class T> static std::vector<T*> Under(const Segment& lane) {
        return lane.gameObject().GetComponentsInChildren<T>();
    }

    float Now() const { return engine::Time::time(); }

    // Runs frames for that many seconds, calling onFrame after each.
    template <class F> void RunFor(float seconds, F&& onFrame) {
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frame();
            onFrame();
        }
    }
    void RunFor(float seconds) {
        RunFor(seconds, [] {});
    }

    GameManager* manager = nullptr;
};

// Records when movers of type T first appear under a lane.
template <class T> class SpawnLog {
public:
    explicit SpawnLog(const Segment& lane) : lane_(lane) {}
    void Sample(float now) {
        for (T* mover : lane_.gameObject().GetComponentsInChildren<T>()) {
            if (seen_.insert(mover->GetInstanceID()).second) {
                times.push_back(now);
                made.push_back(mover);
            }
        }
    }
    std::vector<float> Gaps() const {
        std::vector<float> out;
        for (std::size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
        return out;
    }
    std::vector<float> times;
    std::vector<T*> made;  // valid only while they live

private:
    const Segment& lane_;
    std::set<int> seen_;
};

// A spawn comes on the first frame whose accumulated time passes the interval,
// so a measured gap is the interval plus at most one frame.
inline bool GapMatches(float gap, float interval, float frame) {
    return gap > interval - 1e-3f && gap < interval + frame + 1e-3f;
}

} // namespace movers_test
