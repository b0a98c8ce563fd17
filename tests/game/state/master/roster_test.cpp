// The roster kept by the master controller: selection, unlocks and model loading.
#include "engine/resources/Resources.h"
#include "game/state/roster/CharacterDetails.h"
#include "MasterFixture.h"

using engine::GameObject;
using engine::Template;

namespace {

// Registers small stand-alone models as templates and checks how the controller finds, selects and
// unlocks them. A character has two names that may differ: the identifier held in CharacterDetails
// and the model name taken from the template. Selection stores the first and unlocking from a
// model records the second. Resources are cleared before and after each test, so a model exists
// only where the test adds it.
class Roster : public MasterTest {
protected:
    Roster() { engine::Resources::Clear(); }
    ~Roster() override { engine::Resources::Clear(); }

    // A bare model: an object named like its template with a CharacterDetails.
    static void AddModel(const std::string& path, const std::string& identifier, const std::string& marker = "") {
        // Keeps what follows the last slash, so Trinklets/ArmsLegs/SirHopsalot gives SirHopsalot.
        // Without a slash rfind returns npos, which plus 1 wraps to 0 and keeps the whole path.
        const std::string name = path.substr(path.rfind('/') + 1);
        engine::Resources::RegisterTemplate(
            path, std::make_shared<Template>(name, [name, identifier, marker]() -> GameObject& {
                GameObject& root = GameObject::Create(name);
                root.AddComponent<CharacterDetails>().identifier = identifier;
                if (!marker.empty()) root.SetTag(marker);
                return root;
            }));
    }
};

TEST_F(Roster, FreshInstallAndAnEmptyStoredSelection) {
    Tavrin::TavPlayerPrefs::SetString("SelectedCharacterName", "");
    MasterController& mc = Wake();
    EXPECT_EQ(mc.SelectedCharacterName(), "Mintabelle");
    EXPECT_EQ(mc.SelectedCharacterPrefabName(), "");
    EXPECT_FALSE(mc.HaveUnlockedCharacters());
    EXPECT_TRUE(MasterController::IsDefaultCharacter("Mintabelle"));
    EXPECT_FALSE(MasterController::IsDefaultCharacter("mintabelle"));
}

// Unlocked names are kept in one string, joined by a bar in the order they were unlocked. A
// repeated name is not added again, and a status other than Unlocked leaves the list as it was.
TEST_F(Roster, UnlockingTwiceStoresOnceAndOnlyUnlocksAreRecorded) {
    MasterController& mc = Wake();
    mc.SaveCharacterStatus("Pip", Status::Unlocked);
    mc.SaveCharacterStatus("Pip", Status::Unlocked);
    mc.SaveCharacterStatus("Bramble", Status::Available);
    mc.SaveCharacterStatus("Nibbles", Status::Unlocked);
    EXPECT_EQ(Tavrin::TavPlayerPrefs::GetString("UnlockedCharacters"), "Pip|Nibbles");
    EXPECT_EQ(mc.UnlockedCharacters(), (std::vector<std::string>{"Pip", "Nibbles"}));
}

TEST_F(Roster, SelectionStoresTheIdentifierAndRemembersTheModelName) {
    AddModel("Trinklets/ArmsLegs/SirHopsalot", "Hopsalot");
    MasterController& mc = Wake();
    GameObject* model = mc.LoadCharacterByName("SirHopsalot");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name(), "SirHopsalot(Clone)");
    auto* details = model->GetComponent<CharacterDetails>();
    mc.SetSelectedCharacterName(*details);
    EXPECT_EQ(mc.SelectedCharacterName(), "Hopsalot");
    // The instance is called SirHopsalot(Clone), so the suffix has to be removed to get a name
    // that can be loaded again.
    EXPECT_EQ(mc.SelectedCharacterPrefabName(), "SirHopsalot");
    EXPECT_EQ(Tavrin::TavPlayerPrefs::GetString("SelectedCharacterName"), "Hopsalot");
    // Unlocking from the model records the model name, not the identifier.
    details->MarkAsUnlock();
    EXPECT_TRUE(mc.IsUnlockedCharacter("SirHopsalot"));
    EXPECT_FALSE(mc.IsUnlockedCharacter("Hopsalot"));
    // The selected model is what a level loads.
    GameObject* worn = mc.LoadSelectedCharacter();
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->GetComponent<CharacterDetails>()->identifier, "Hopsalot");
}

// Both Puddle models share an identifier, so the tag tells which folder won. Glimmets is searched
// before Trinklets/Pawlets, even though the Pawlets model was registered first.
TEST_F(Roster, SearchFoldersInOrderThenTheDefault) {
    AddModel("Trinklets/Pawlets/Puddle", "Puddle", "pawlets");
    AddModel("Glimmets/Puddle", "Puddle", "glimmets");
    AddModel("Glimmets/Mintabelle", "Mintabelle");
    MasterController& mc = Wake();
    GameObject* puddle = mc.LoadCharacterByName("Puddle");
    ASSERT_NE(puddle, nullptr);
    EXPECT_EQ(puddle->tag(), "glimmets");

    GameObject* missing = mc.LoadCharacterByName("Nobody");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetComponent<CharacterDetails>()->identifier, "Mintabelle");
    EXPECT_EQ(log.Count("Requested character model 'Nobody'not found. Loading 'Mintabelle' instead. "), 1);

    // The earlier fallback has already logged lines, so the log is emptied to count only what the
    // next call writes.
    log.Clear();
    mc.LoadCharacterByName("");
    EXPECT_EQ(log.Count("Name is blank"), 1);

    log.Clear();
    EXPECT_NE(mc.LoadSelectedCharacter(), nullptr);
    EXPECT_EQ(log.Count("LoadSelectedCharacter: Character is blank. Loading default instead."), 1);
}

// The fallback asks for Mintabelle in turn, and the message then names it twice. That it appears
// once shows the search ends there instead of falling back to itself again.
TEST_F(Roster, WithoutEvenTheDefaultTheCallerGetsNothing) {
    MasterController& mc = Wake();
    EXPECT_EQ(mc.LoadCharacterByName("Nobody"), nullptr);
    EXPECT_EQ(log.Count("Requested character model 'Mintabelle'not found. Loading 'Mintabelle' instead. "), 1);
}

TEST_F(Roster, AllUnlockedFlag) {
    MasterController& mc = Wake();
    EXPECT_FALSE(mc.HaveUnlockedAllCharacters());
    mc.SetAllCharactersAreUnlocked();
    EXPECT_TRUE(mc.HaveUnlockedAllCharacters());
    EXPECT_EQ(log.Count("All Characters Now Unlocked!"), 1);
}

} // namespace
