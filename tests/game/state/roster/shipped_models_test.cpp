// Every character shipped in content/characters loads, builds and carries what
// the roster, the carousel and the player character rely on.
#include "RosterFixture.h"
#include "game/state/roster/CharacterDetailsWithParticles.h"

#include <map>
#include <set>

using engine::AnimatorParameterType;
using engine::Resources;

namespace {

// Checks the shipped roster from both ends: listed names must resolve to a folder, instantiate and
// carry the expected components, and the files in the content folders must match that list. The
// last test asks for three models by the end lane's path and compares them with the same models
// loaded from their own folder. Each test switches to the shipped content before it looks anything
// up. The two that spawn models finish by requiring an empty log, so a model that loads but logs a
// line fails as well.
TEST_F(RosterTest, EveryShippedModelLoadsAndInstantiates) {
    UseShippedContent();
    const std::vector<std::string> roster = CharacterModelLoader::LoadRosterList();
    // An ASSERT, because front() on an empty list is undefined.
    ASSERT_GE(roster.size(), 16u);
    EXPECT_EQ(roster.front(), "Mintabelle");

    const std::map<std::string, AnimatorParameterType> driven = {
        {"Step", AnimatorParameterType::Trigger},     {"StepSwap", AnimatorParameterType::Int},
        {"BumpLeft", AnimatorParameterType::Trigger}, {"BumpRight", AnimatorParameterType::Trigger},
        {"WaterFall", AnimatorParameterType::Trigger}, {"Idle", AnimatorParameterType::Bool},
        {"Wave", AnimatorParameterType::Trigger}};
    std::set<std::string> folders, identifiers, shaders;
    int renamed = 0, withParticles = 0;
    for (const std::string& name : roster) {
        SCOPED_TRACE(name);
        const std::optional<std::string> folder = CharacterModelLoader::FindModelFolder(name);
        ASSERT_TRUE(folder.has_value());
        folders.insert(*folder);
        // The folder carries its trailing slash, so "Glimmets/" and "Mintabelle" join into
        // "Glimmets/Mintabelle".
        engine::GameObject* model = Spawn(*folder + name);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->name(), name + "(Clone)");

        auto* details = model->GetComponent<CharacterDetails>();
        ASSERT_NE(details, nullptr);
        EXPECT_FALSE(details->identifier.empty());
        EXPECT_TRUE(identifiers.insert(details->identifier).second) << "identifiers are unique";
        EXPECT_EQ(details->status, Status::Locked);
        // The comparison adds 0 or 1, so this counts the models whose identifier differs from
        // their name.
        renamed += details->identifier != name;
        withParticles += dynamic_cast<CharacterDetailsWithParticles*>(details) != nullptr;

        auto* animator = model->GetComponentInChildren<engine::Animator>(true);
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->controller(), nullptr);
        // Name and type must both match: a "StepSwap" declared as a Trigger leaves found false,
        // just as a missing one does.
        for (const auto& [parameter, type] : driven) {
            bool found = false;
            for (const engine::AnimatorParameter& p : animator->controller()->parameters())
                if (p.name == parameter) found = p.type == type;
            EXPECT_TRUE(found) << parameter;
        }

        const std::vector<engine::MaterialPtr> materials = Materials(*model);
        EXPECT_GE(materials.size(), 5u) << "a figure of several parts";
        // The three lists together must hold as many entries as the model has materials: lists of
        // 3, 1 and 2 need six materials.
        const std::size_t sorted = details->trinkletsBasicMaterials.size() +
                                   details->trinkletsBasicInteriorMaterials.size() +
                                   details->trinkletsAlphaMaterials.size();
        EXPECT_EQ(sorted, materials.size()) << "every part greys out when locked";
        // Must come before MarkAsAvailable, since it looks at the shaders of the locked state.
        for (const engine::MaterialPtr& m : materials) {
            ASSERT_NE(m->shader, nullptr);
            EXPECT_TRUE(m->shader->traits().greyscale) << m->name << " is locked-looking";
        }
        details->MarkAsAvailable();
        // Gathered once the model is unlocked; over the whole roster the names must come to
        // exactly the three compared below.
        for (const engine::MaterialPtr& m : materials) shaders.insert(m->shader->name());
        engine::Destroy(*model);
    }
    Frame();
    // Equality works both ways: a search folder that gave no listed model fails here too.
    EXPECT_EQ(folders, (std::set<std::string>(CharacterModelLoader::SearchFolders().begin(),
                                              CharacterModelLoader::SearchFolders().end())));
    EXPECT_EQ(CharacterModelLoader::FindModelFolder("Mintabelle"), "Glimmets/");
    EXPECT_GE(renamed, 1) << "one model's identifier differs from its name";
    EXPECT_GE(withParticles, 1);
    EXPECT_EQ(shaders, (std::set<std::string>{CharacterDetails::BasicShaderName, CharacterDetails::BasicInteriorShaderName,
                                              CharacterDetails::AlphaShaderName}));
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // log.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(RosterTest, EveryShippedModelFileIsInTheRosterList) {
    UseShippedContent();
    const std::vector<std::string> roster = CharacterModelLoader::LoadRosterList();
    const std::set<std::string> listed(roster.begin(), roster.end());
    // The set drops repeats, so a name listed twice makes it smaller than the list.
    EXPECT_EQ(listed.size(), roster.size());
    std::set<std::string> files;
    // A name without ".json" is kept whole, as rfind gives npos, and then shows up as a difference
    // from the list.
    for (const std::string& folder : CharacterModelLoader::SearchFolders())
        for (const engine::FolderEntry& entry : Resources::ListFolder(std::string(CharacterModelLoader::ContentFolder) + folder))
            if (!entry.isFolder) files.insert(entry.name.substr(0, entry.name.rfind(".json")));
    EXPECT_EQ(files, listed);
}

TEST_F(RosterTest, TheEndLaneFindsTheSameModels) {
    UseShippedContent();
    for (const char* name : {"Mintabelle", "SirHopsalot", "Waddlewing"}) {
        SCOPED_TRACE(name);
        engine::GameObject* model = Spawn(std::string("EndGameTrinkletPrefabs/") + name);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->name(), std::string(name) + "(Clone)");
        const std::string folder = *CharacterModelLoader::FindModelFolder(name);
        engine::GameObject* direct = Spawn(folder + name);
        ASSERT_NE(direct, nullptr);
        EXPECT_EQ(model->GetComponent<CharacterDetails>()->identifier, direct->GetComponent<CharacterDetails>()->identifier);
        EXPECT_EQ(Materials(*model).size(), Materials(*direct).size());
    }
    // An unknown name gives null, and the check below requires that the lookup logged nothing
    // either.
    EXPECT_EQ(Resources::FindTemplate("EndGameTrinkletPrefabs/Nobody"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
