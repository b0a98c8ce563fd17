#pragma once
// Binds the Text on its object to a term: shows the term's translation in the
// current language with its named parameters filled in ({[NAME]}: its own
// values first, then the facility's providers), and shows it again whenever
// the language changes. A term with no text in any language shows the key
// itself, so a button is never blank.
#include "engine/core/Component.h"
#include "engine/external/localisation/Localization.h"

#include <string>
#include <string_view>

namespace engine {

class Text;

class LocalizedText : public Component {
public:
    // Empty: the text is left as it is.
    std::string term;
    LocalizationParameters parameters;
    // The translation in capitals ("WELL DONE!"), as titles show it.
    bool upperCase = false;

    void SetTerm(std::string newTerm);
    void SetParameter(std::string_view name, std::string value);
    // Writes the current translation into the Text.
    void Refresh();

    // The text's own LocalizedText (added when it has none), bound to term and shown now.
    static LocalizedText& Bind(Text& text, std::string term, bool upperCase = false);
    // Upper case of UTF-8 text, the accented Latin letters included ("é" → "É", "ß" stays).
    static std::string ToUpper(std::string_view text);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};

} // namespace engine
