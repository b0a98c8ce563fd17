#pragma once
// One-time migration of the legacy "savefile" (one "key<separator>value" per
// line) into the preference store, and the old store interface around it.
#include <cstdint>
#include <string>
#include <string_view>

namespace Tavrin {

class TavAndroidPrefs {
public:
    static inline std::string saveName = "saveGame";
    static inline std::string saveDescription = "defaultSaveGame";
    static constexpr const char* kLegacyFileName = "savefile";

    // Runs Load once per run.
    static void Init();
    static bool configured();
    // Back to the state at the start of a run (tests, tools).
    static void ResetState();

    // Migrates when the library version that saved last is below 1.0.
    static void Load();
    // Reads the legacy file in the persistent data folder into the store,
    // deletes it and saves (which records version 1.0, so it never runs again).
    static void Migrate();
    // Where the legacy file is looked for.
    static std::string LegacyFilePath();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defValue = 0);
    static void SetInt(std::string_view key, int32_t value);
    static float GetFloat(std::string_view key, float defValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defValue = {});
    static void SetString(std::string_view key, std::string_view value);
    // Flushes the store.
    static void Save();
    static void ClearPlayerPrefs();

    static void LoginToCloudSave();
    static void LoadSnapshot() {}
    static void SaveSnapshot() {}
    static bool WaitingForSnapshotToLoad() { return false; }
};

} // namespace Tavrin
