#pragma once
// Shared set-up of the preference tests: a fresh in-memory store that counts
// its writes and flushes, the library's class-wide state reset, and the log
// captured.
#include "engine/core/Log.h"
#include "engine/prefs/CachedPrefStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/prefs/TavAndroidPrefs.h"
#include "game/services/prefs/TavPlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace prefs_fixture {

class CountingStore final : public engine::CachedPrefStore {
public:
    int writes = 0;   // Set calls
    int flushes = 0;  // Save calls

    void Set(std::string_view key, engine::PrefValue value) override {
        ++writes;
        CachedPrefStore::Set(key, std::move(value));
    }
    bool Save() override {
        ++flushes;
        return CachedPrefStore::Save();
    }
    bool IsDurable() const override { return false; }

protected:
    bool Persist(const engine::PrefChanges&, const engine::PrefMap&) override { return true; }
};

// The stored value only if it has the kind T.
template <class T>
std::optional<T> StoredAs(std::string_view key) {
    std::optional<engine::PrefValue> value = engine::PlayerPrefs::Get(key);
    if (!value) return std::nullopt;
    if (const T* typed = std::get_if<T>(&*value)) return *typed;
    return std::nullopt;
}

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() {
        engine::Log::SetEcho(false);
        auto owned = std::make_unique<CountingStore>();
        store = owned.get();
        engine::PlayerPrefs::SetStore(std::move(owned));
        engine::PlayerPrefs::DeleteAll();
        Tavrin::TavPlayerPrefs::ResetState();
        Tavrin::TavAndroidPrefs::ResetState();
        store->writes = 0;
        store->flushes = 0;
    }
    ~PrefsTest() override {
        Tavrin::TavPlayerPrefs::ResetState();
        Tavrin::TavAndroidPrefs::ResetState();
        engine::PlayerPrefs::Close();
        engine::Log::SetEcho(true);
    }

    CountingStore* store = nullptr;
    engine::LogCapture log;
};

} // namespace prefs_fixture
