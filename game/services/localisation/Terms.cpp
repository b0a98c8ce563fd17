/*
 * Finds the words for a term key through a chain of fallbacks, and fills named marks in a text
 * with values.
 */
#include "game/services/localisation/Terms.h"

#include "engine/core/Log.h"
#include "engine/external/localisation/Localization.h"

namespace Terms {

std::string Text(std::string_view key, std::optional<std::string_view> builtIn, const char* source) {
    if (engine::Localization::table().HasTerm(key)) {
        std::string text = engine::Localization::Get(key);
        // A term whose translation is empty falls through to the fallbacks, as a missing one does.
        if (!text.empty()) return text;
    }
    if (builtIn) return std::string(*builtIn);
    constexpr std::string_view trinklet = "Trinklet/";
    if (key.substr(0, trinklet.size()) == trinklet) return std::string(key.substr(trinklet.size()));
    if (source) engine::Log::Warning(std::string(source) + ": no text for the term \"" + std::string(key) + "\"");
    return std::string(key);
}

std::string Fill(std::string text, std::string_view name, std::string_view value) {
    // The search resumes behind the inserted value, so a value that contains the mark cannot loop
    // forever. In "Hi {[NAME]}" with the value "Bo", the mark is found at 3 and the next search
    // starts at 5.
    for (const std::string& mark : {"{[" + std::string(name) + "]}", "{" + std::string(name) + "}"})
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

} // namespace Terms
