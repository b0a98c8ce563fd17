#pragma once
// Shared by the static-lane tests: a fresh engine and resource registry per
// test, the shipped content (for the character models), and helpers to build
// lanes the way the generators do and to read what they placed.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "game/state/levels/LevelFormat.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "game/templates/lanes/LaneTemplates.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <string>
#include <vector>

namespace lanes_test {

class LaneTest : public testing_support::EngineTest {
protected:
    LaneTest() {
        engine::Resources::Clear();
        engine::Resources::SetContentRoot(std::filesystem::path(TH_SOURCE_DIR) / "content");
        CharacterModelLoader::Register();
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Random::InitState(1234);
    }
    ~LaneTest() override {
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
        engine::Resources::Clear();
    }

    // A lane from a registered template at the row the generator would give it.
    engine::GameObject& MakeLane(const char* path, float z, float y = 0) {
        engine::TemplatePtr lane = engine::Resources::LoadTemplate(path);
        EXPECT_TRUE(lane) << path;
        return engine::Instantiate(*lane, engine::Vec3(4, y, z), engine::Math::Identity);
    }

    // The children a lane placed (hedges, tiles, fillers): every "(Clone)" child.
    static std::vector<engine::GameObject*> Placed(const engine::GameObject& lane) {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : lane.transform().children())
            if (child->gameObject().name().find("(Clone)") != std::string::npos &&
                engine::IsAlive(&child->gameObject()))
                out.push_back(&child->gameObject());
        return out;
    }

    // The tags of the volumes overlapping a small box at the middle of a cell,
    // at the height of the player.
    std::vector<std::string> TagsAt(float x, float z, float y = 0) {
        std::vector<std::string> tags;
        for (engine::Collider* c :
             engine.physics().OverlapBox(engine::Vec3(x, y + 0.45f, z), engine::Vec3(0.2f, 0.2f, 0.2f)))
            tags.push_back(c->gameObject().tag());
        return tags;
    }
};

inline std::vector<std::string> Line(const std::string& text) { return LevelFormat::SplitFields(text); }

inline std::string BaseName(const engine::GameObject& object) {
    std::string name = object.name();
    const std::size_t clone = name.find("(Clone)");
    return clone == std::string::npos ? name : name.substr(0, clone);
}

} // namespace lanes_test
