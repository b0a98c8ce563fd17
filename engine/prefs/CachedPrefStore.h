#pragma once
// The part every store shares: reads come from an in-memory map, writes mark
// keys dirty, and Save hands the dirty set to the back end's Persist in one go.
#include "engine/prefs/PrefStore.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// What changed since the last successful Persist. When clearAll is set, every
// stored key goes first and the upserts are then the whole content.
struct PrefChanges {
    bool clearAll = false;
    std::vector<const PrefMap::value_type*> upserts;
    std::vector<std::string_view> deletes;

    bool Empty() const { return !clearAll && upserts.empty() && deletes.empty(); }
};

class CachedPrefStore : public PrefStore {
public:
    std::optional<PrefValue> Get(std::string_view key) const override;
    void Set(std::string_view key, PrefValue value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;
    bool Save() override;
    std::size_t UnsavedChanges() const override { return dirty_.size() + (clearAll_ ? 1 : 0); }

protected:
    CachedPrefStore() = default;
    explicit CachedPrefStore(PrefMap loaded) : values_(std::move(loaded)) {}

    // Writes the changes (or, for stores that rewrite everything, `all`) as
    // one atomic step. Returning false keeps the changes pending.
    virtual bool Persist(const PrefChanges& changes, const PrefMap& all) = 0;

private:
    PrefMap values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
};

} // namespace engine
