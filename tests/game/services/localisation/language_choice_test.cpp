// The game's language pickers and its controller: a press steps to the next
// language and wraps, the change reaches the live texts and the localised
// objects, the controller answers its two parameters, and a localised object
// keeps exactly one child.
#include "support/EngineTest.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/external/localisation/Localization.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/services/localisation/LanguageButton.h"
#include "game/services/localisation/LanguageDropdown.h"
#include "game/services/localisation/LocalizationController.h"
#include "game/services/localisation/LocalizePrefab.h"

#include <memory>
#include <string>

namespace {

using engine::Localization;

// A minus before a column's name disables that language, so the pickers count English 0, French 1,
// German 2 and pass over Italian. German's cell for the sign is empty on purpose, for the test of
// the fallback to English.
constexpr const char* kTable =
    "Key,Description,English [en],French [fr],-Italian [it],German [de]\n"
    "Any/Play,,Play,Jouer,Gioca,Spielen\n"
    "Settings/GameCenter,,Game Center,Game Center,Game Center,Game Center\n"
    "Art/Sign,,SignEn,SignFr,SignIt,\n";

class LanguageChoiceTest : public testing_support::EngineTest {
protected:
    LanguageChoiceTest() {
        // The store is swapped before a language is set, so the choices these tests make are kept
        // in memory and not in the player's saved settings.
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
        Localization::LoadText(kTable, "t.csv");
        Localization::SetCurrentLanguage("en", false);
        controller = &engine::GameObject::Create("Localization").AddComponent<LocalizationController>();
    }
    ~LanguageChoiceTest() override { engine::PlayerPrefs::Close(); }

    // The name is captured by value because the template builds its objects long after this call
    // has returned. The height of 2 lets a test see that the copy keeps its local position under
    // the holder.
    static engine::TemplatePtr Sign(const std::string& name) {
        return std::make_shared<engine::Template>(name, [name]() -> engine::GameObject& {
            engine::GameObject& made = engine::GameObject::Create(name);
            made.transform().SetLocalPosition(engine::Vec3(0, 2, 0));
            return made;
        });
    }

    LocalizationController* controller = nullptr;
};

TEST_F(LanguageChoiceTest, APressStepsToTheNextLanguageWrapsAndReachesLiveTexts) {
    engine::GameObject& label = engine::GameObject::Create("Label");
    auto& play = label.AddComponent<engine::Text>();
    engine::LocalizedText::Bind(play, "Any/Play");

    engine::GameObject& object = engine::GameObject::Create("LanguageButton");
    auto& name = object.AddComponent<engine::Text>();
    auto& button = object.AddComponent<LanguageButton>();
    // The labels match the enabled languages by position, not by name: "Français" at index 1
    // stands for the data's "French". A label for Italian would shift German by one.
    button.languages = {"English", "Français", "Deutsch"};  // Italian is disabled
    button.text = &name;
    int heard = 0;
    controller->onLanguageChange.AddListener(&object, [&heard] { ++heard; });
    Frame();
    EXPECT_EQ(name.text(), "English");

    // Three presses go through indices 1, 2 and back to 0, so the last row checks the wrap. The
    // texts are read straight after each click with no frame between, so the change must reach
    // them at once.
    const struct {
        const char* label;
        const char* language;
        const char* play;
    } presses[] = {{"Français", "French", "Jouer"}, {"Deutsch", "German", "Spielen"}, {"English", "English", "Play"}};
    for (const auto& p : presses) {
        button.OnClick();
        EXPECT_EQ(name.text(), p.label);
        EXPECT_EQ(Localization::CurrentLanguage(), p.language);
        EXPECT_EQ(play.text(), p.play);
    }
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(button.value, 0);
    // The preference holds the language's code, not the name that CurrentLanguage returns.
    EXPECT_EQ(engine::PlayerPrefs::GetString(Localization::kLanguagePref), "en");

    // A name the data does not hold, and an index past the end, change nothing.
    controller->SetLanguage("Klingon");
    // With three enabled languages the valid indices are 0 to 2, so 3 is the first one past the
    // end.
    controller->ChangeLanguage(3);
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(heard, 3);
}

TEST_F(LanguageChoiceTest, TheDropdownShowsTheCurrentLanguageAndItsListPicksOne) {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    LanguageDropdown& dropdown = LanguageDropdown::Create(canvas, {300, 80}, 40);
    Frame();
    EXPECT_EQ(dropdown.label->text(), "English");
    dropdown.Open();
    ASSERT_TRUE(dropdown.isOpen());
    // The arrow is turned over by a negative vertical scale while the list is open.
    EXPECT_EQ(dropdown.arrow->localScale().y, -1);
    // Index 2 is German because the list leaves Italian out; counted over all the columns, German
    // would be 3.
    dropdown.Pick(2);
    Frame();
    EXPECT_FALSE(dropdown.isOpen());
    EXPECT_EQ(dropdown.arrow->localScale().y, 1);
    EXPECT_EQ(Localization::CurrentLanguage(), "German");
    EXPECT_EQ(LanguageDropdown::GetCurrentLanguageIndex(), 2);

    // A current language that the data disables is nowhere in the list.
    Localization::LoadText("Key,Description,English [en],-German [de]\nAny/Play,,Play,Spielen\n", "t2.csv");
    // The current language is still German from the pick above, and the new table disables it, so
    // the lookup gives -1. Callers must be ready for that before using the result as an index.
    EXPECT_EQ(LanguageDropdown::GetCurrentLanguageIndex(), -1);
}

TEST_F(LanguageChoiceTest, TheControllerAnswersGameCenterAndVersionButNotNumber) {
    engine::Application::SetVersion("2.3.1");
    EXPECT_EQ(Localization::GetParameterValue("VERSION"), "2.3.1");
    // The answer is the text of the table's Settings/GameCenter term. NUMBER gets no value at all,
    // which is not the same as an empty one.
    EXPECT_EQ(Localization::GetParameterValue("GAME_CENTER"), "Game Center");
    EXPECT_EQ(Localization::GetParameterValue("NUMBER"), std::nullopt);
    EXPECT_EQ(LocalizationController::Instance(), controller);
    // Destruction takes effect in the frame that follows. The fixture's controller pointer must
    // not be used after that, and the parameters lose their answers along with the object.
    engine::Destroy(&controller->gameObject());
    Frame();
    EXPECT_EQ(LocalizationController::Instance(), nullptr);
    EXPECT_EQ(Localization::GetParameterValue("VERSION"), std::nullopt);
}

TEST_F(LanguageChoiceTest, ALocalizedObjectIsRebuiltForEachLanguageAndKeepsOneChild) {
    Localization::RegisterAsset<const engine::Template>("SignEn", Sign("SignEn"));
    Localization::RegisterAsset<const engine::Template>("SignFr", Sign("SignFr"));
    engine::GameObject& holder = engine::GameObject::Create("Holder");
    // The holder is inactive while the component is added, so the term is in place before the
    // component is first enabled. Activating it builds the child at once, which is why the check
    // below needs no frame.
    holder.SetActive(false);
    holder.AddComponent<LocalizePrefab>().term = "Art/Sign";
    holder.SetActive(true);
    // Gives the child's name, or the count when it is not exactly one, so a failed comparison
    // shows which of the two went wrong.
    const auto only = [&holder]() -> std::string {
        if (holder.transform().childCount() != 1) return "children: " + std::to_string(holder.transform().childCount());
        return holder.transform().GetChild(0)->gameObject().name();
    };
    EXPECT_EQ(only(), "SignEn(Clone)");
    EXPECT_EQ(holder.transform().GetChild(0)->localPosition().y, 2);
    // Switching off and on again must not leave a second copy beside the first.
    holder.SetActive(false);
    holder.SetActive(true);
    Frame();
    EXPECT_EQ(only(), "SignEn(Clone)");

    controller->SetLanguage("French");
    Frame();
    EXPECT_EQ(only(), "SignFr(Clone)");
    // German's cell is empty: English names the asset. Then one that names no template at all.
    controller->SetLanguage("German");
    Frame();
    EXPECT_EQ(only(), "SignEn(Clone)");
    Localization::RegisterAsset<const engine::Template>("SignEn", nullptr);
    controller->SetLanguage("English");
    Frame();
    // The old child must go even though there is nothing to put in its place.
    EXPECT_EQ(holder.transform().childCount(), 0);

    // Disabled, it no longer follows.
    holder.SetActive(false);
    // French still has a registered template, so a component that went on listening would add a
    // child here and the count would be 1.
    controller->SetLanguage("French");
    Frame();
    EXPECT_EQ(holder.transform().childCount(), 0);
}

} // namespace
