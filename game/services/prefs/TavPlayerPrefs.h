#pragma once
// The service library's facade over the engine's preference store: adds
// booleans, text lists and dates, records which versions saved last and when,
// and lets a cloud-save integration announce keys changed elsewhere.
#include "game/services/prefs/DateTime.h"
#include "game/services/prefs/Multicast.h"
#include "game/services/prefs/Version.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tavrin {

class TavPlayerPrefs {
public:
    static constexpr const char* kLastSavedVersionKey = "Tav_LastSavedVersion";
    static constexpr const char* kCodeVersionKey = "Tav_ShardCodeVersion";
    static constexpr const char* kLastSaveDateKey = "Tav_LastSaveDate";
    // The version of this library's store layout, written at every Save.
    static constexpr const char* kCodeVersionText = "1.0";
    static Version CodeVersion() { return Version(1, 0); }

    using KeyChangeListener = std::function<void(const std::vector<std::string>&)>;

    static void Init();
    static bool configured();
    static bool performedMigration();
    static void SetPerformedMigration(bool performed);
    // Back to the state at the start of a run: flags cleared, no listeners.
    static void ResetState();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    // A stored integer brought into [min, max] (a damaged or edited store can
    // hold anything); a value it had to move logs one warning naming the key.
    static int32_t GetIntInRange(std::string_view key, int32_t defValue, int32_t min, int32_t max);
    static float GetFloat(std::string_view key, float defValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // The stored text split at every separator, empty pieces dropped (so an
    // empty entry does not survive a write and read).
    static std::vector<std::string> GetStringArray(std::string_view key, std::string_view separator);
    static void SetStringArray(std::string_view key, const std::vector<std::string>& values,
                               std::string_view separator);

    // Stored as 1 and 0; any non-zero integer reads as true.
    static bool GetBool(std::string_view key, bool defValue = false);
    static void SetBool(std::string_view key, bool value);

    // Stored in universal time (see DateEncoding.h); always returned marked
    // Local, the default included. A missing or unreadable text gives the default.
    static DateTime GetDate(std::string_view key, const DateTime& defValue);
    static void SetDate(std::string_view key, const DateTime& value);

    static DateTime GetLastSavedDate();
    static std::string GetLastSavedVersion();
    // The library version that saved last; 0.0 when none did. Logs the stored
    // text. A text that is no version logs an error and gives nullopt.
    static std::optional<Version> GetLastCodeVersion();

    // Records the application and library versions and the time, then
    // flushes the whole store. saveToCloud changes nothing.
    static void Save(bool saveToCloud);
    // Deletes every key, then saves (so the three bookkeeping keys remain).
    static void ClearPrefs();

    static CallbackId AddKeyChangeListener(KeyChangeListener listener);
    static bool RemoveKeyChangeListener(CallbackId listener);
    static std::size_t KeyChangeListenerCount();
    // For a cloud-save integration: null is an absent list.
    static void OnKeysChanged(const std::vector<std::string>* changedKeys);
    static void OnKeysChanged(const std::vector<std::string>& changedKeys) { OnKeysChanged(&changedKeys); }
    static void LoadFromCloud() {}
    static void SaveToCloud() {}
};

} // namespace Tavrin
