#pragma once
// Fixture for character model tests: a running engine, the model loader
// registered, and either the shipped content or a scratch content folder that
// has the shipped animators (so test models can be written file by file).
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Every material of every renderer of the model, inactive parts included.
inline std::vector<engine::MaterialPtr> Materials(const engine::GameObject& model) {
    std::vector<engine::MaterialPtr> out;
    for (engine::Renderer* r : model.GetComponentsInChildren<engine::Renderer>(true))
        for (const engine::MaterialPtr& m : r->materials()) out.push_back(m);
    return out;
}

class RosterTest : public testing_support::EngineTest {
protected:
    RosterTest() {
        engine::Resources::Clear();
        CharacterDetails::onStatusSaved = nullptr;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        scratch = std::filesystem::temp_directory_path() / ("th-roster-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "characters");
        std::filesystem::copy(Shipped() / "characters" / "Animators", scratch / "characters" / "Animators",
                              std::filesystem::copy_options::recursive);
        engine::Resources::SetContentRoot(scratch);
        CharacterModelLoader::Register();
    }
    ~RosterTest() override {
        CharacterDetails::onStatusSaved = nullptr;
        engine::Resources::Clear();
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }

    static std::filesystem::path Shipped() { return std::filesystem::path(TH_SOURCE_DIR) / "content"; }
    void UseShippedContent() { engine::Resources::SetContentRoot(Shipped()); }

    // Writes a file below the scratch content folder's "characters/".
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = scratch / "characters" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A new instance of the model at that resource path, or null.
    engine::GameObject* Spawn(const std::string& path) {
        engine::TemplatePtr model = engine::Resources::FindTemplate(path);
        return model ? &engine::Instantiate(*model) : nullptr;
    }

    std::filesystem::path scratch;
};
