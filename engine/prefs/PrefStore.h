#pragma once
// The back end behind PlayerPrefs: a flat map from case-sensitive keys to
// values, kept in memory and made durable by Save().
#include "engine/prefs/PrefValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The longest key and the longest text a store keeps. A longer one is refused
// when set and skipped when read, so a damaged or hostile file cannot make
// the game hold (or write back) megabytes per value.
inline constexpr std::size_t kMaxPrefKeyBytes = 1024;
inline constexpr std::size_t kMaxPrefTextBytes = 64 * 1024;

class PrefStore {
public:
    virtual ~PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    virtual std::optional<PrefValue> Get(std::string_view key) const = 0;
    // Replaces both the value and its kind.
    virtual void Set(std::string_view key, PrefValue value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key, sorted byte-wise.
    virtual std::vector<std::string> Keys() const = 0;
    // Writes every change since the last Save at once. False when a durable
    // store could not write; the changes then stay pending for the next Save.
    virtual bool Save() = 0;
    // The last Save of a run: may wait a moment for a lock, as leaving is no frame.
    virtual bool SaveBeforeExit() { return Save(); }
    // True when Save reaches a file that outlives the process.
    virtual bool IsDurable() const = 0;
    // Changes that no Save has written yet (0 right after a Save that went through).
    virtual std::size_t UnsavedChanges() const = 0;
    // Why the last Save failed; empty after one that went through.
    virtual std::string SaveProblem() const { return {}; }

    // A key that is missing or holds another kind gives the default.
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int32_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

protected:
    PrefStore() = default;
};

} // namespace engine
