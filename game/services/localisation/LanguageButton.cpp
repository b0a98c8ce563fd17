/*
 * Steps through the language list. Press and click both go through SetLanguage, which wraps the
 * index, tells the controller and then updates the label. Start only shows the current language
 * and switches nothing.
 */
#include "game/services/localisation/LanguageButton.h"

#include "engine/ui/Text.h"
#include "game/services/localisation/LanguageDropdown.h"
#include "game/services/localisation/LocalizationController.h"

void LanguageButton::Start() {
    if (const int current = LanguageDropdown::GetCurrentLanguageIndex(); current >= 0) SetLanguageText(current);
}

void LanguageButton::OnPointerDown(engine::PointerEventData&) { SetLanguage(value + 1); }

void LanguageButton::OnClick() { SetLanguage(value + 1); }

void LanguageButton::SetLanguage(int newValue) {
    // With three languages, 3 becomes 0 and -1 becomes (-1 + 3) % 3 = 2. An empty list skips the
    // division by zero.
    const int n = static_cast<int>(languages.size());
    // A negative value wraps to the end, not past the start.
    value = n == 0 ? newValue : ((newValue % n) + n) % n;
    if (LocalizationController* controller = LocalizationController::Instance()) controller->ChangeLanguage(value);
    SetLanguageText(value);
}

void LanguageButton::SetLanguageText(int newValue) {
    value = newValue;
    if (text && value >= 0 && value < static_cast<int>(languages.size())) text->SetText(languages[static_cast<std::size_t>(value)]);
}
