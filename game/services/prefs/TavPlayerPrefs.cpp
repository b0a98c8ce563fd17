/*
 * Adds richer value kinds, save stamps and change notification on top of engine::PlayerPrefs.
 * Booleans, string lists and dates are encoded as the store's integers and strings, so each getter
 * has to mirror its setter. Save stamps the store with the application version, library version
 * and time before flushing, and GetLastCodeVersion reads the library stamp back to decide about
 * migration. Flags and listeners live in one process-wide State, apart from the stored data.
 */
#include "game/services/prefs/TavPlayerPrefs.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/prefs/DateEncoding.h"

namespace Tavrin {

namespace {

struct State {
    bool configured = false;
    bool performedMigration = false;
    Multicast<std::vector<std::string>> keyChangeListeners;
};

// Never destroyed: preferences held by static objects remove their listeners
// from their destructors, which may run after any other static has gone.
State& S() {
    static State* state = new State();
    return *state;
}

} // namespace

void TavPlayerPrefs::Init() { S().configured = true; }
bool TavPlayerPrefs::configured() { return S().configured; }
bool TavPlayerPrefs::performedMigration() { return S().performedMigration; }
void TavPlayerPrefs::SetPerformedMigration(bool performed) { S().performedMigration = performed; }

// Resets the in-memory state only; stored preferences remain. Listeners are dropped as well, so
// whoever still wants key changes has to register again.
void TavPlayerPrefs::ResetState() {
    S().configured = false;
    S().performedMigration = false;
    S().keyChangeListeners.Clear();
}

bool TavPlayerPrefs::HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }
void TavPlayerPrefs::DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(key); }
int32_t TavPlayerPrefs::GetInt(std::string_view key, int32_t defValue) {
    return engine::PlayerPrefs::GetInt(key, defValue);
}
int32_t TavPlayerPrefs::GetIntInRange(std::string_view key, int32_t defValue, int32_t min, int32_t max) {
    const int32_t stored = GetInt(key, defValue);
    // With a range of 0..10, a stored 15 is returned as 10 and a stored -2 as 0. The default
    // passes through the same limits. The store itself is not corrected, so the warning comes back
    // at each read until a valid value is written.
    const int32_t kept = stored < min ? min : stored > max ? max : stored;
    if (kept != stored) {
        engine::Log::Warning("Stored " + std::string(key) + " is " + std::to_string(stored) + ", outside " +
                             std::to_string(min) + ".." + std::to_string(max) + "; using " + std::to_string(kept));
    }
    return kept;
}
void TavPlayerPrefs::SetInt(std::string_view key, int32_t value) { engine::PlayerPrefs::SetInt(key, value); }
float TavPlayerPrefs::GetFloat(std::string_view key, float defValue) {
    return engine::PlayerPrefs::GetFloat(key, defValue);
}
void TavPlayerPrefs::SetFloat(std::string_view key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
std::string TavPlayerPrefs::GetString(std::string_view key, std::string_view defValue) {
    return engine::PlayerPrefs::GetString(key, defValue);
}
void TavPlayerPrefs::SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(key, value);
}

std::vector<std::string> TavPlayerPrefs::GetStringArray(std::string_view key, std::string_view separator) {
    const std::string stored = GetString(key, "");
    std::vector<std::string> out;
    // An empty separator would be found at start each time and never move it forward, so the loop
    // below could not end. The whole text counts as one entry instead.
    if (separator.empty()) {
        if (!stored.empty()) out.push_back(stored);
        return out;
    }
    std::size_t start = 0;
    while (start <= stored.size()) {
        std::size_t end = stored.find(separator, start);
        if (end == std::string::npos) end = stored.size();
        // Empty pieces are dropped: "a||b" split at "|" gives "a" and "b". An absent key therefore
        // gives an empty list, not a list with one empty string.
        if (end > start) out.push_back(stored.substr(start, end - start));
        start = end + separator.size();
    }
    return out;
}

// GetStringArray reads this back by splitting, so a value must not contain the separator, and
// empty values do not survive the round trip.
void TavPlayerPrefs::SetStringArray(std::string_view key, const std::vector<std::string>& values,
                                    std::string_view separator) {
    std::string joined;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) joined += separator;
        joined += values[i];
    }
    SetString(key, joined);
}

// Any stored number other than 0 reads as true, although SetBool writes only 1 and 0.
bool TavPlayerPrefs::GetBool(std::string_view key, bool defValue) { return GetInt(key, defValue ? 1 : 0) != 0; }
void TavPlayerPrefs::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

DateTime TavPlayerPrefs::GetDate(std::string_view key, const DateTime& defValue) {
    const std::optional<DateTime> stored = ParseDate(GetString(key, ""));
    // The default is converted as well, so callers get local time whichever value is used.
    return (stored ? *stored : defValue).ToLocalTime();
}

// Stored in universal time, so the text names the same instant if the device's time zone changes
// before it is read.
void TavPlayerPrefs::SetDate(std::string_view key, const DateTime& value) {
    SetString(key, EncodeDate(value.ToUniversalTime()));
}

DateTime TavPlayerPrefs::GetLastSavedDate() { return GetDate(kLastSaveDateKey, DateTime::UnixEpoch()); }

std::string TavPlayerPrefs::GetLastSavedVersion() { return GetString(kLastSavedVersionKey, ""); }

// Callers must tell two outcomes apart: 0.0 means no version was recorded, while an empty optional
// means the text could not be parsed. TavAndroidPrefs migrates on the first and stops on the
// second.
std::optional<Version> TavPlayerPrefs::GetLastCodeVersion() {
    // Read without a default: a missing key (or one holding a number) is "null".
    const std::optional<engine::PrefValue> stored = engine::PlayerPrefs::Get(kCodeVersionKey);
    // Points into stored, which therefore has to stay in scope for as long as the text is used.
    const std::string* textValue = stored ? std::get_if<std::string>(&*stored) : nullptr;
    if (!textValue) {
        engine::Log::Info("Version string null");
        return Version(0, 0);
    }
    const std::string& text = *textValue;
    engine::Log::Info("Version string: " + text);
    if (text.empty()) return Version(0, 0);
    std::optional<Version> version = Version::Parse(text);
    if (!version) engine::Log::Error("Stored library version (" + text + ") is not a version number");
    return version;
}

void TavPlayerPrefs::Save(bool saveToCloud) {
    // The stamps are ordinary preferences, so they have to be set before the flush to be part of
    // it.
    SetString(kLastSavedVersionKey, engine::Application::version());
    SetString(kCodeVersionKey, kCodeVersionText);
    SetDate(kLastSaveDateKey, DateTime::Now());
    engine::PlayerPrefs::Save();
}

void TavPlayerPrefs::ClearPrefs() {
    engine::PlayerPrefs::DeleteAll();
    // Deleting everything removed the library version too. Saving writes it back, so the cleared
    // store is not taken for one from before versions were recorded.
    Save(false);
}

// The returned id is the only handle for removing the listener, so an owner that can be destroyed
// must keep it.
CallbackId TavPlayerPrefs::AddKeyChangeListener(KeyChangeListener listener) {
    return S().keyChangeListeners.Add(std::move(listener));
}

bool TavPlayerPrefs::RemoveKeyChangeListener(CallbackId listener) { return S().keyChangeListeners.Remove(listener); }

std::size_t TavPlayerPrefs::KeyChangeListenerCount() { return S().keyChangeListeners.Count(); }

// A null list is logged and goes no further, while an empty one still reaches the listeners.
void TavPlayerPrefs::OnKeysChanged(const std::vector<std::string>* changedKeys) {
    if (!changedKeys) {
        engine::Log::Error("ValueChangedListener, null");
        return;
    }
    engine::Log::Info("ValueChangedListener: " + std::to_string(changedKeys->size()) + " changes");
    // Listeners get a copy, so the list they are reading stays the same even if one of them causes
    // the caller's vector to change.
    const std::vector<std::string> keys = *changedKeys;
    if (!S().keyChangeListeners.Empty()) S().keyChangeListeners.Invoke(keys);
}

} // namespace Tavrin
