/*
 * Keeps one translation table, the current language and the parameter providers, assets and
 * listeners around them, all in a single State reached through S(). Text enters through LoadFile
 * or LoadText, both ending in LoadTable, which swaps the table and settles the current language
 * again. A language choice is resolved to a table name by FindLanguage, made current, and only
 * then announced to the listeners. Get reads the current language first and the fallback second;
 * filling in parameters is a separate step that the caller makes with ApplyParameters.
 */
#include "engine/external/localisation/Localization.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentFile.h"
#include "engine/prefs/PlayerPrefs.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

namespace engine {

namespace {

struct State {
    LocalizationTable table;
    // It is -1 while no language is chosen. An index is valid only for the table it was taken
    // from, so currentName is kept beside it to find the language again after a reload.
    int current = -1;  // index in the table's languages
    std::string currentName;
    std::vector<LocalizationParameterProvider*> providers;
    struct Asset {
        std::type_index type;
        std::shared_ptr<const void> asset;
    };
    std::map<std::string, Asset, std::less<>> assets;
    std::vector<std::pair<int, std::function<void()>>> listeners;
    int nextHandle = 1;
    // Two kinds of entry share this set: "term\nlanguage" for a fallback and the bare term for a
    // text found in neither place.
    std::set<std::string> logged;  // fallbacks and misses already written to the log
};

State& S() {
    if (Engine::HasCurrent()) return Engine::Current().Extension<State>();
    // Tools that run no engine still get a working facility.
    static State orphan;
    return orphan;
}

// English counts only when enabled, and a regional code such as en-GB will do. Next comes the
// first enabled language, then index 0 even though it is disabled, and -1 only for a table without
// languages.
int FallbackIndex(const LocalizationTable& table) {
    const int english = table.Match(Localization::kFallbackCode, true);
    if (english >= 0) return english;
    for (std::size_t i = 0; i < table.languages().size(); ++i)
        if (table.languages()[i].enabled) return static_cast<int>(i);
    return table.languages().empty() ? -1 : 0;
}

// The index and the name must change together, so code that switches language goes through here.
void MakeCurrent(State& s, int index) {
    s.current = index;
    s.currentName = index >= 0 ? s.table.languages()[static_cast<std::size_t>(index)].name : std::string();
}

void Notify(State& s) {
    // A copy: a listener may join or leave while being told.
    const auto now = s.listeners;
    for (const auto& [handle, listener] : now) {
        // The live list is checked before each call, so a listener removed by an earlier one is
        // not called. One added during the round is not in the copy and waits for the next change.
        const bool stillThere = std::any_of(S().listeners.begin(), S().listeners.end(),
                                            [handle = handle](const auto& l) { return l.first == handle; });
        if (stillThere) listener();
    }
}

} // namespace

void Localization::LoadTable(LocalizationTable table) {
    State& s = S();
    for (const std::string& problem : table.problems()) Log::Warning("Localization: " + problem);
    // Copied before the swap, because MakeCurrent overwrites currentName. The new table may order
    // its languages differently, so the language is looked up by name and not by its old index.
    const std::string previous = s.currentName;
    s.table = std::move(table);
    // With a new table, gaps are worth reporting afresh.
    s.logged.clear();
    const int kept = previous.empty() ? -1 : s.table.IndexOfName(previous);
    MakeCurrent(s, kept >= 0 ? kept : FallbackIndex(s.table));
}

void Localization::LoadText(std::string_view csv, const std::string& source) {
    LoadTable(LocalizationTable::Parse(csv, source));
}

bool Localization::LoadFile(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, so "." stands in as the folder. When reading
    // fails, the table loaded before stays in use.
    const std::optional<std::string> text = ContentFile::Read(file.parent_path().empty() ? "." : file.parent_path(),
                                                              file, ContentFile::MAX_TEXT_BYTES, "Localization:");
    if (!text) {
        Log::Error("Localization: cannot read " + file.string() + "; every text shows its term key");
        return false;
    }
    LoadText(*text, file.string());
    return true;
}

const LocalizationTable& Localization::table() { return S().table; }

std::vector<std::string> Localization::GetAllLanguages(bool skipDisabled) {
    std::vector<std::string> out;
    for (const LocalizationLanguage& l : S().table.languages())
        if (l.enabled || !skipDisabled) out.push_back(l.name);
    return out;
}

std::vector<std::string> Localization::GetAllLanguageCodes(bool skipDisabled) {
    std::vector<std::string> out;
    for (const LocalizationLanguage& l : S().table.languages())
        if (l.enabled || !skipDisabled) out.push_back(l.code);
    return out;
}

std::string Localization::FindLanguage(std::string_view language, bool allowRegion, bool skipDisabled) {
    const LocalizationTable& table = S().table;
    int index = -1;
    // Match ignores case and normalises locales; the other branch wants the exact name or code,
    // case included. With "French [fr]" in the table, "fr_CA" is found only through Match.
    if (allowRegion) {
        index = table.Match(language, skipDisabled);
    } else {
        for (std::size_t i = 0; i < table.languages().size() && index < 0; ++i) {
            const LocalizationLanguage& l = table.languages()[i];
            if ((l.enabled || !skipDisabled) && (l.name == language || l.code == language)) index = static_cast<int>(i);
        }
    }
    return index >= 0 ? table.languages()[static_cast<std::size_t>(index)].name : std::string();
}

bool Localization::HasLanguage(std::string_view language, bool allowRegion, bool skipDisabled) {
    return !FindLanguage(language, allowRegion, skipDisabled).empty();
}

const std::string& Localization::CurrentLanguage() { return S().currentName; }

std::string Localization::CurrentLanguageCode() {
    const State& s = S();
    return s.current >= 0 ? s.table.languages()[static_cast<std::size_t>(s.current)].code : std::string();
}

bool Localization::SetCurrentLanguage(std::string_view language, bool persist) {
    State& s = S();
    const std::string name = FindLanguage(language);
    if (name.empty()) {
        Log::Warning("Localization: no language \"" + std::string(language) + "\" in the table; the language stays " +
                     (s.currentName.empty() ? std::string("unset") : s.currentName));
        return false;
    }
    // The order matters: CurrentLanguageCode reads the language just made current, and listeners
    // that ask for texts must already get the new ones. The code is stored, not the name, so
    // choosing "French [fr]" saves "fr". Listeners are told even if the language is the same as
    // before.
    MakeCurrent(s, s.table.IndexOfName(name));
    if (persist) PlayerPrefs::SetString(kLanguagePref, CurrentLanguageCode());
    Notify(s);
    return true;
}

void Localization::ChooseStartLanguage(const std::optional<std::string>& forced, const std::vector<std::string>& system) {
    State& s = S();
    // Each successful route ends here, so the listeners hear of the start language exactly once.
    const auto pick = [&s](const std::string& name) {
        MakeCurrent(s, s.table.IndexOfName(name));
        Notify(s);
    };
    if (forced) {
        if (const std::string name = FindLanguage(*forced); !name.empty()) return pick(name);
        Log::Warning("Localization: --lang " + *forced + ": the table has no such language; the usual choice holds");
    }
    // A stored code that the table lacks, or has disabled, falls through to the system's
    // languages.
    if (PlayerPrefs::HasKey(kLanguagePref))
        if (const std::string name = FindLanguage(PlayerPrefs::GetString(kLanguagePref)); !name.empty())
            return pick(name);
    // The system's order is its preference: with {"ja_JP", "fr_CA"} and a table of English and
    // French, the first finds nothing and the second picks French.
    for (const std::string& locale : system)
        if (const std::string name = FindLanguage(locale); !name.empty()) return pick(name);
    const int fallback = FallbackIndex(s.table);
    // With no languages in the table nothing is picked and no listener is called.
    if (fallback >= 0) pick(s.table.languages()[static_cast<std::size_t>(fallback)].name);
}

std::string Localization::Get(std::string_view term) {
    State& s = S();
    if (term.empty()) return {};
    // Text returns nothing for an index of -1 and for an empty cell, so an unset language and an
    // untranslated term both go on to the fallback.
    if (auto text = s.table.Text(term, s.current)) return *text;
    const int fallback = FallbackIndex(s.table);
    if (auto text = s.table.Text(term, fallback)) {
        // insert(...).second is true only the first time an entry goes in, which keeps a text
        // fetched again and again from flooding the log.
        if (s.logged.insert(std::string(term) + "\n" + s.currentName).second)
            Log::Warning("Localization: no " + s.currentName + " text for " + std::string(term) + "; the " +
                         s.table.languages()[static_cast<std::size_t>(fallback)].name + " one is shown");
        return *text;
    }
    if (s.logged.insert(std::string(term)).second)
        Log::Warning("Localization: no text for " + std::string(term) + " in any language");
    return {};
}

std::optional<std::string> Localization::GetIn(std::string_view term, std::string_view language) {
    const State& s = S();
    // The name must match exactly, though a disabled language answers too. An unknown name gives
    // -1, for which Text returns nothing.
    return s.table.Text(term, s.table.IndexOfName(language));
}

// Makes one pass from left to right. In "Hi {[NAME]}!" open is 3 and close is 9, so the name is
// the 4 characters from 5, and scanning resumes at 11 with "!". Inserted values are not scanned
// again, so a marker inside a value stays as it is.
std::string Localization::ApplyParameters(std::string_view text, const LocalizationParameters& local) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find("{[", i);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find("]}", open + 2);
        // An opening mark that is never closed is plain text; the append after the loop copies it
        // with the rest.
        if (close == std::string_view::npos) break;
        out.append(text.substr(i, open - i));
        const std::string_view name = text.substr(open + 2, close - open - 2);
        std::optional<std::string> value;
        if (const auto found = local.find(name); found != local.end()) value = found->second;
        else value = GetParameterValue(name);
        // An empty answer is still an answer and replaces the marker with nothing.
        if (value) out += *value;
        else out.append(text.substr(open, close + 2 - open));
        i = close + 2;
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

void Localization::AddParameterProvider(LocalizationParameterProvider* provider) {
    // Only the pointer is kept, not ownership, so a provider must be removed before it is
    // destroyed. Null and repeated additions are ignored.
    auto& providers = S().providers;
    if (provider && std::find(providers.begin(), providers.end(), provider) == providers.end())
        providers.push_back(provider);
}

void Localization::RemoveParameterProvider(LocalizationParameterProvider* provider) {
    auto& providers = S().providers;
    providers.erase(std::remove(providers.begin(), providers.end(), provider), providers.end());
}

std::optional<std::string> Localization::GetParameterValue(std::string_view name) {
    // Looping over a copy lets a provider add or remove providers while it answers without
    // invalidating the iteration.
    const auto providers = S().providers;
    for (LocalizationParameterProvider* provider : providers)
        if (auto value = provider->GetParameterValue(name)) return value;
    return {};
}

void Localization::RegisterAssetAny(std::string_view name, std::type_index type, std::shared_ptr<const void> asset) {
    auto& assets = S().assets;
    // emplace would leave an existing entry untouched, so the old one is erased first. A name
    // holds one asset whatever its type, and registering null just removes it.
    if (const auto found = assets.find(name); found != assets.end()) assets.erase(found);
    if (asset) assets.emplace(std::string(name), State::Asset{type, std::move(asset)});
}

std::shared_ptr<const void> Localization::FindAssetAny(std::string_view name, std::type_index type) {
    const auto& assets = S().assets;
    const auto found = assets.find(name);
    // FindAsset casts the result from void without a check of its own, so this comparison is what
    // makes that cast valid. The type must be the registered one exactly; asking for a base class
    // gives null.
    if (found == assets.end() || found->second.type != type) return nullptr;
    return found->second.asset;
}

int Localization::AddLanguageChangedListener(std::function<void()> listener) {
    State& s = S();
    // Handles start at 1, so 0 can mean that nothing was registered, and removing handle 0 does
    // nothing.
    if (!listener) return 0;
    s.listeners.emplace_back(s.nextHandle, std::move(listener));
    return s.nextHandle++;
}

void Localization::RemoveLanguageChangedListener(int handle) {
    auto& listeners = S().listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [handle](const auto& l) { return l.first == handle; }),
                    listeners.end());
}

} // namespace engine
