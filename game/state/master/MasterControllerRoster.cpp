// The character roster held by the master controller: saved selection and
// unlocks, and loading character models by name with the default as fallback.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/state/master/MasterController.h"
#include "game/services/prefs/TavPlayerPrefs.h"
#include "game/state/roster/CharacterModelLoader.h"

#include <algorithm>

using engine::Log;
using Tavrin::TavPlayerPrefs;

namespace {
constexpr const char* kUnlockedCharacters = "UnlockedCharacters";
constexpr const char* kSelectedCharacterName = "SelectedCharacterName";
// A full path handed straight to FindTemplate, not joined to a search folder as requested names
// are.
constexpr const char* kFallbackModel = "Glimmets/Mintabelle";

// Erases every occurrence, restarting from the front each time, so "Mintabelle(Clone)(Clone)"
// becomes "Mintabelle". Without it the suffix would end up in the template path that
// LoadCharacterByName searches for.
std::string WithoutClone(std::string name) {
    const std::string clone = "(Clone)";
    for (std::size_t at; (at = name.find(clone)) != std::string::npos;) name.erase(at, clone.size());
    return name;
}
} // namespace

const std::vector<std::string>& MasterController::CharacterFolders() { return CharacterModelLoader::SearchFolders(); }

void MasterController::HookRoster() {
    // Character models report their unlocks here without knowing the controller.
    CharacterDetails::onStatusSaved = [](const std::string& modelName, Status status) {
        // The controller is looked up on each report rather than captured, so the hook holds no
        // pointer to a particular instance; a report that arrives while there is none is dropped.
        if (MasterController* master = Instance()) master->SaveCharacterStatus(modelName, status);
    };
}

void MasterController::LoadRosterPrefs() {
    unlockedCharacters = TavPlayerPrefs::GetStringArray(kUnlockedCharacters, "|");
    selectedCharacterName = TavPlayerPrefs::GetString(kSelectedCharacterName, DefaultCharacter);
    // The default passed to GetString does not cover a key that was stored as an empty string.
    if (selectedCharacterName.empty()) selectedCharacterName = DefaultCharacter;
}

// Only the identifier goes to the prefs; the model name is kept in memory for
// LoadSelectedCharacter. Both are set before SaveNow.
void MasterController::SetSelectedCharacterName(const CharacterDetails& characterDetails) {
    selectedCharacterName = characterDetails.identifier;
    selectedCharacterPrefabName = WithoutClone(characterDetails.gameObject().name());
    TavPlayerPrefs::SetString(kSelectedCharacterName, selectedCharacterName);
    SaveNow();
}

bool MasterController::IsUnlockedCharacter(const std::string& name) const {
    return std::find(unlockedCharacters.begin(), unlockedCharacters.end(), name) != unlockedCharacters.end();
}

// Ignores any status but Unlocked, and a name already listed returns before anything is written.
// The whole list is stored again with "|" between names, so a name must not contain that
// character, and LoadRosterPrefs must split on the same one.
void MasterController::SaveCharacterStatus(const std::string& name, Status status) {
    if (status != Status::Unlocked || IsUnlockedCharacter(name)) return;
    unlockedCharacters.push_back(name);
    TavPlayerPrefs::SetStringArray(kUnlockedCharacters, unlockedCharacters, "|");
    SaveNow();
}

// Sets the flag alone: no name joins unlockedCharacters, so IsUnlockedCharacter answers as before.
void MasterController::SetAllCharactersAreUnlocked() {
    Log::Info("All Characters Now Unlocked!");
    haveUnlockedAllCharacters = true;
}

// Tries the folders in order and takes the first match. Folder and name are joined as they are, so
// each folder must bring its own trailing slash. Callers must handle null, returned when the
// fallback model is missing too or the new instance is not alive.
engine::GameObject* MasterController::LoadCharacterByName(const std::string& name) {
    if (name.empty()) Log::Info("Name is blank");
    paths = CharacterFolders();
    engine::TemplatePtr model;
    for (const std::string& folder : paths)
        if ((model = engine::Resources::FindTemplate(folder + name))) break;
    if (!model) {
        model = engine::Resources::FindTemplate(kFallbackModel);
        Log::Info("Requested character model '" + name + "'not found. Loading 'Mintabelle' instead. ");
        if (!model) {
            Log::Info("Requested character model 'Mintabelle'not found. Loading 'Mintabelle' instead. ");
            return nullptr;
        }
    }
    engine::GameObject& instance = engine::Instantiate(*model);
    if (!engine::IsAlive(&instance)) {
        Log::Info("Unable to Instanciate Character");
        return nullptr;
    }
    return &instance;
}

// Goes by the model name, not by selectedCharacterName, so the default is loaded while no model
// name is set.
engine::GameObject* MasterController::LoadSelectedCharacter() {
    if (selectedCharacterPrefabName.empty()) {
        Log::Info("LoadSelectedCharacter: Character is blank. Loading default instead.");
        return LoadCharacterByName(DefaultCharacter);
    }
    return LoadCharacterByName(selectedCharacterPrefabName);
}
