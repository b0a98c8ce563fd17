/*
 * Keeps the preferences in values_ and records in dirty_ which keys have changed, without their
 * values. Save compares the two: a dirty key still in the map becomes an upsert, a missing one a
 * delete, so several changes to one key collapse into its latest state. Nothing is handed to the
 * back end before Save.
 */
#include "engine/prefs/CachedPrefStore.h"

#include "engine/core/Log.h"

namespace engine {

std::optional<PrefValue> CachedPrefStore::Get(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void CachedPrefStore::Set(std::string_view key, PrefValue value) {
    // Null for values that aren't text, which then have just the key length to pass.
    const std::string* text = std::get_if<std::string>(&value);
    if (key.size() > kMaxPrefKeyBytes || (text && text->size() > kMaxPrefTextBytes)) {
        Log::Error("prefs: refused to store " + std::to_string(text ? text->size() : 0) + " bytes under a " +
                   std::to_string(key.size()) + "-byte key starting \"" + std::string(key.substr(0, 40)) +
                   "\" (keys are at most " + std::to_string(kMaxPrefKeyBytes) + " bytes, texts " +
                   std::to_string(kMaxPrefTextBytes) + "); the previous value stays");
        return;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool CachedPrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void CachedPrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // After a DeleteAll the file loses every key anyway; no need to name it.
    if (!clearAll_ && dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void CachedPrefStore::DeleteAll() {
    values_.clear();
    // Earlier marks are moot once everything goes; keys set from here on are marked again and
    // become the upserts.
    dirty_.clear();
    clearAll_ = true;
}

std::vector<std::string> CachedPrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

bool CachedPrefStore::Save() {
    PrefChanges changes;
    changes.clearAll = clearAll_;
    for (const std::string& key : dirty_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            changes.deletes.push_back(key);
        } else {
            // Points into values_, as the deletes view into dirty_, so both must stay untouched
            // until Persist returns.
            changes.upserts.push_back(&*it);
        }
    }
    if (changes.Empty()) return true;
    if (!Persist(changes, values_)) return false;
    dirty_.clear();
    clearAll_ = false;
    return true;
}

} // namespace engine
