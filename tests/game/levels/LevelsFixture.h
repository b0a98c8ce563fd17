#pragma once
// Lane templates that record what the generators ask of them, and a fixture
// that hands them to a level or endless generator. River and street templates
// can be the real lanes instead, where the exclusions between neighbours matter.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/lanes/Segment.h"
#include "game/lanes/river/RiverSegment.h"
#include "game/lanes/street/StreetSegment.h"
#include "support/EngineTest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PrepareCall {
    SegmentType previous;
    SegmentType next;
    bool secondRun;
    bool operator==(const PrepareCall&) const = default;
};

// A lane of any kind that only remembers.
class RecordingLane : public Segment {
public:
    std::vector<std::string> tileArray;
    bool tilesSet = false;
    std::optional<int> direction, speed, spawnMin, spawnMax;
    std::vector<PrepareCall> prepares;
    int enables = 0, disables = 0;

    void PrepareSegment(SegmentType previous, SegmentType next, bool secondRun) override {
        prepares.push_back({previous, next, secondRun});
    }
    void StartRunning() override { running = true; }
    void SetTileArray(const std::vector<std::string>& tiles) override {
        tileArray = tiles;
        tilesSet = true;
    }
    void SetDirection(int d) override { direction = d; }
    void SetSpeed(int s) override { speed = s; }
    void SetSpawnTimeRange(int min, int max) override {
        spawnMin = min;
        spawnMax = max;
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

inline engine::TemplatePtr RecordingTemplate(const std::string& name, SegmentType type) {
    return std::make_shared<engine::Template>(name, [name, type]() -> engine::GameObject& {
        engine::GameObject& lane = engine::GameObject::Create(name);
        lane.AddComponent<RecordingLane>().type = type;
        return lane;
    });
}

inline engine::TemplatePtr RiverTemplate() {
    return std::make_shared<engine::Template>("River", []() -> engine::GameObject& {
        engine::GameObject& lane = engine::GameObject::Create("River");
        lane.AddComponent<RiverSegment>();
        return lane;
    });
}

inline engine::TemplatePtr StreetTemplate(const std::string& name) {
    return std::make_shared<engine::Template>(name, [name]() -> engine::GameObject& {
        engine::GameObject& lane = engine::GameObject::Create(name);
        lane.AddComponent<StreetSegment>();
        return lane;
    });
}

// Every lane template a generator takes, by the name the lane objects get.
struct LaneTemplates {
    engine::TemplatePtr start = RecordingTemplate("Start", SegmentType::Pavement);
    engine::TemplatePtr pavement = RecordingTemplate("Pavement", SegmentType::Pavement);
    engine::TemplatePtr street = RecordingTemplate("Street", SegmentType::Street);
    // The Pawlets street reports Street too, as the real one does.
    engine::TemplatePtr streetPawlets = RecordingTemplate("StreetPawlets", SegmentType::Street);
    engine::TemplatePtr river = RecordingTemplate("River", SegmentType::River);
    engine::TemplatePtr train = RecordingTemplate("Train", SegmentType::Train);
    engine::TemplatePtr grass = RecordingTemplate("Grass", SegmentType::Grass);
    engine::TemplatePtr grassPawlets = RecordingTemplate("GrassPawlets", SegmentType::GrassPawlets);

    // Real rivers and streets, for the rules between neighbours.
    void UseRealMovingLanes() {
        river = RiverTemplate();
        street = StreetTemplate("Street");
        streetPawlets = StreetTemplate("StreetPawlets");
    }

    template <class G> void Apply(G& g) const {
        g.spawnSegmentPrefab = start;
        g.pavementSegmentPrefab = pavement;
        g.streetSegmentPrefab = street;
        g.streetTrinkletsSegmentPrefab = streetPawlets;
        g.riverSegmentPrefab = river;
        g.trainSegmentPrefab = train;
        g.grassSegmentPrefab = grass;
        g.grassTrinkletsSegmentPrefab = grassPawlets;
    }
};

// The lane object's template, from its "<name>(Clone)".
inline std::string TemplateName(const engine::GameObject& lane) {
    const std::string& name = lane.name();
    const auto cut = name.rfind("(Clone)");
    return cut == std::string::npos ? name : name.substr(0, cut);
}

inline RecordingLane* Recording(const engine::Ref<engine::GameObject>& lane) {
    return lane ? lane->GetComponent<RecordingLane>() : nullptr;
}

inline float LaneZ(const engine::Ref<engine::GameObject>& lane) { return lane->transform().position().z; }

class LevelsTest : public testing_support::EngineTest {
protected:
    LevelsTest() { engine::Random::InitState(20260101); }
    LaneTemplates templates;
};
