#pragma once
// The game's preference store: a static facade over the current PrefStore.
// Until Open is called (and after Close) it is an empty in-memory store, so
// code under test needs no files. Main thread only.
#include "engine/prefs/PrefStore.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    // Flushes the current store and opens the durable one in dataDir (created
    // if missing). Returns false when it had to fall back to memory.
    static bool Open(const std::filesystem::path& dataDir);
    // Set when the last Open found saves it must leave untouched (unreadable,
    // newer, a link out of the folder): the message to stop with.
    static const std::string& Refusal();
    // Flushes, then goes back to a fresh in-memory store. Changes that could
    // not be written are logged as lost.
    static void Close();
    // Writes what is pending (a lock gets a moment to go) and says where this
    // run's saves are, truthfully: "the data folder", "the data folder, but 3
    // changes are NOT saved (database is locked)", "memory only (why)".
    static std::string SaveAndDescribe();
    // Replaces the back end (the previous one is flushed and dropped).
    static void SetStore(std::unique_ptr<PrefStore> store);
    static PrefStore& Store();
    static bool IsDurable() { return Store().IsDurable(); }

    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Store().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

    static std::optional<PrefValue> Get(std::string_view key) { return Store().Get(key); }
    static void Set(std::string_view key, PrefValue value) { Store().Set(key, std::move(value)); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static std::vector<std::string> Keys() { return Store().Keys(); }
    static bool Save() { return Store().Save(); }
};

} // namespace engine
