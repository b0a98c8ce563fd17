#pragma once
// The localisation facility: the languages of the translation table, the
// current language (kept in the preference store under "Language"), term
// lookup with English as the fallback, text parameters written {[NAME]},
// the parameter providers every localised text consults, localised assets by
// name, and a notice when the language changes. Its state belongs to the
// current Engine, so each run (and each test) starts with none. Main thread only.
#include "engine/external/localisation/LocalizationTable.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

// Answers the value of a named text parameter, or none.
class LocalizationParameterProvider {
public:
    virtual ~LocalizationParameterProvider() = default;
    virtual std::optional<std::string> GetParameterValue(std::string_view name) = 0;
};

using LocalizationParameters = std::map<std::string, std::string, std::less<>>;

class Localization {
public:
    static constexpr const char* kLanguagePref = "Language";
    static constexpr const char* kFallbackCode = "en";

    // ---- the table ----
    // Replaces the table; its problems are logged one line each. The current
    // language is kept when the new table has it, else it becomes the fallback.
    static void LoadTable(LocalizationTable table);
    static void LoadText(std::string_view csv, const std::string& source);
    // False (logged) when the file cannot be read.
    static bool LoadFile(const std::filesystem::path& file);
    static const LocalizationTable& table();

    // ---- languages ----
    // Names in the data's order; disabled ones are left out unless asked for.
    static std::vector<std::string> GetAllLanguages(bool skipDisabled = true);
    static std::vector<std::string> GetAllLanguageCodes(bool skipDisabled = true);
    // A name, a code or a locale; allowRegion lets "fr_CA" find French.
    static bool HasLanguage(std::string_view language, bool allowRegion = true, bool skipDisabled = true);
    // The table's name for it ("pt_BR.UTF-8" → "Portuguese (Brazil)"); empty when none.
    static std::string FindLanguage(std::string_view language, bool allowRegion = true, bool skipDisabled = true);
    static const std::string& CurrentLanguage();
    static std::string CurrentLanguageCode();
    // Makes it current when the table has it (as HasLanguage), tells the
    // listeners and, with persist, stores the choice. False, changing nothing, otherwise.
    static bool SetCurrentLanguage(std::string_view language, bool persist = true);
    // The start-up choice: `forced` (a --lang option) when the table has it,
    // else the stored choice, else the first of the system's languages the
    // table has, else English. Nothing is stored.
    static void ChooseStartLanguage(const std::optional<std::string>& forced, const std::vector<std::string>& system);

    // ---- terms ----
    // The term's text in the current language; else the English one (logged
    // once per term and language); else empty (logged once per term).
    static std::string Get(std::string_view term);
    // The text of the term in that language (by name), with no fallback.
    static std::optional<std::string> GetIn(std::string_view term, std::string_view language);
    // Every {[NAME]} filled: from `local` first, then from the providers; a
    // name nobody answers stays as written.
    static std::string ApplyParameters(std::string_view text, const LocalizationParameters& local = {});

    // ---- parameter providers ----
    static void AddParameterProvider(LocalizationParameterProvider* provider);
    static void RemoveParameterProvider(LocalizationParameterProvider* provider);
    // The first provider's answer, in the order they were added.
    static std::optional<std::string> GetParameterValue(std::string_view name);

    // ---- assets ----
    template <class T> static void RegisterAsset(std::string_view name, std::shared_ptr<T> asset) {
        RegisterAssetAny(name, std::type_index(typeid(T)), std::shared_ptr<const void>(std::move(asset)));
    }
    // The asset of that name when it is a T; null otherwise.
    template <class T> static std::shared_ptr<T> FindAsset(std::string_view name) {
        return std::static_pointer_cast<T>(
            std::const_pointer_cast<void>(FindAssetAny(name, std::type_index(typeid(T)))));
    }

    // ---- the language-changed notice ----
    // Returns a handle for RemoveLanguageChangedListener.
    static int AddLanguageChangedListener(std::function<void()> listener);
    static void RemoveLanguageChangedListener(int handle);

private:
    static void RegisterAssetAny(std::string_view name, std::type_index type, std::shared_ptr<const void> asset);
    static std::shared_ptr<const void> FindAssetAny(std::string_view name, std::type_index type);
};

} // namespace engine
