#include "game/services/localisation/LocalizationSetup.h"

#include "engine/core/Log.h"
#include "engine/external/localisation/Localization.h"
#include "engine/external/localisation/SystemLanguage.h"
#include "engine/render/FontAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/LocalizedText.h"
#include "game/services/notifications/TavNotification.h"

namespace LocalizationSetup {

void Start(const std::optional<std::string>& lang) {
    if (const auto file = engine::Resources::FindTextFile(kTable)) {
        engine::Localization::LoadFile(*file);
        // Every text the game shows comes from the table, in its own letters or
        // in capitals: the font atlases bake those (and ASCII), a few dozen
        // letters of the hundreds they would, so the first page opens sooner.
        if (const auto text = engine::Resources::LoadText(kTable))
            engine::FontAtlas::BakeOnly(*text + engine::LocalizedText::ToUpper(*text));
    } else
        engine::Log::Error(std::string("Localization: no ") + kTable + " in the content folder; every text shows its term key");
    engine::Localization::ChooseStartLanguage(lang, engine::SystemLanguages());
    engine::Log::Info("Localization: " + engine::Localization::CurrentLanguage());
    // Reminders are worded when they are scheduled, in the language of the moment.
    Tavrin::TavNotification::SetTranslator([](const std::string& term) {
        std::string text = engine::Localization::ApplyParameters(engine::Localization::Get(term));
        return text.empty() ? term : text;
    });
}

} // namespace LocalizationSetup
