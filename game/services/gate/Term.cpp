/*
 * Finds the screens' words through Terms, with a built-in English table as the fallback. Term
 * looks the key up here and passes on what it found, or nothing, together with the key. Fill and
 * Upper work on text already fetched. The parental gate chains all three: it fetches the question,
 * then puts upper-case colour and shape words into it.
 */
#include "game/services/gate/Term.h"

#include "engine/core/Log.h"
#include "game/services/localisation/Terms.h"
#include "engine/ui/LocalizedText.h"

#include <map>

namespace Screens {

namespace {

// The English words of the screens, for a term the table lacks (a table that
// failed to load, or a term not yet translated).
const std::map<std::string, std::string>& English() {
    // Built once, on the first call, and never changed afterwards. The names in braces must match
    // those the gate passes to Fill, "COLOR" and "SHAPE". Neighbouring literals join into one
    // string, so the privacy text holds two "<page>" marks between three stretches of text.
    static const std::map<std::string, std::string> table{
        {"ParentGate/Title", "Ask a grown-up"},
        {"ParentGate/Question", "Grown-ups: tap the {COLOR} {SHAPE}"},
        {"ParentGate/Color/Blue", "Blue"},
        {"ParentGate/Color/Green", "Green"},
        {"ParentGate/Color/Pink", "Pink"},
        {"ParentGate/Shape/Circle", "Circle"},
        {"ParentGate/Shape/Square", "Square"},
        {"ParentGate/Shape/Star", "Star"},
        {"ParentGate/Shape/Triangle", "Triangle"},
        {"Settings/Title", "Settings"},
        {"Settings/Music", "Music"},
        {"Settings/Sound", "Sound"},
        {"Settings/Language", "Language"},
        {"Settings/LanguageName", "English"},
        {"Settings/PrivacyPolicy", "Privacy policy"},
        {"Settings/Terms", "Terms of service"},
        {"Settings/MoreGames", "More games"},
        {"Settings/Rate", "Rate us"},
        {"Settings/PrivacyPolicyTitle", "Privacy policy"},
        {"Settings/PrivacyPolicyBody",
         "We do not ask for your name, address,\nphone number or any other personal detail.\n\n"
         "Your progress is saved on this device only.\nNothing you do in the game is shared\nwith other players."
         "<page>"
         "The game shows adverts made for children,\nonly after a grown-up has passed the gate.\n\n"
         "We count which screens are opened, with no\nway of knowing who you are, to make the\ngame better."
         "<page>"
         "Links that leave the game (the stores,\nour other games, this policy on the web)\nare behind the grown-ups' gate.\n\n"
         "Questions? Write to us at the address\nshown on our store page."},
        {"Settings/Redirect", "You are about to leave the game\nand open a web page."},
        {"Settings/Continue", "Continue"},
        {"Settings/ReturnToApp", "Back to the game"},
        {"Settings/ReadOnline", "Read it online"},
        {"TOS/Title", "Before you play"},
        {"TOS/Body",
         "This game is made for young children.\nBy playing you accept our terms of service\nand our privacy policy."},
        {"TOS/Accept", "OK"},
        {"MoreGames/Title", "More games"},
        {"Rate/Title", "Do you like the game?"},
        {"Rate/Body", "Ask a grown-up to rate it in the store!"},
        {"Rate/Rate", "Rate"},
        {"Rate/Later", "Later"},
        {"Notifications/Title", "Reminders"},
        {"Notifications/Body", "May we remind you when a free gift\nis waiting for you?"},
        {"Notifications/Confirm", "Yes"},
        {"Notifications/Decline", "No"},
    };
    return table;
}

} // namespace

std::string Term(const std::string& key) {
    const auto& table = English();
    const auto found = table.find(key);
    // The view points into the static table, so it stays valid for the whole call without a copy.
    // A key missing from the table passes nullopt, which tells Terms that there is no English text
    // either.
    return Terms::Text(key, found != table.end() ? std::optional<std::string_view>(found->second) : std::nullopt,
                       "Screens");
}

// The name is given without its braces: "COLOR" stands for "{COLOR}". The result is returned, so
// calls can be chained, one for each placeholder.
std::string Fill(std::string text, const std::string& name, const std::string& value) {
    return Terms::Fill(std::move(text), name, value);
}

// The gate applies this to the value and not to the sentence, so "Blue" becomes "BLUE" while the
// rest of the question keeps its case.
std::string Upper(std::string text) { return engine::LocalizedText::ToUpper(text); }

} // namespace Screens
