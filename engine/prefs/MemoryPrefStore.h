#pragma once
// A store that lives only as long as the process: what PlayerPrefs uses until
// a data folder is opened, and the fallback when no file can be kept.
#include "engine/prefs/CachedPrefStore.h"

namespace engine {

class MemoryPrefStore final : public CachedPrefStore {
public:
    MemoryPrefStore() = default;
    // Starts from values read elsewhere, none of them counted as a change.
    explicit MemoryPrefStore(PrefMap values) : CachedPrefStore(std::move(values)) {}
    bool IsDurable() const override { return false; }

protected:
    bool Persist(const PrefChanges&, const PrefMap&) override { return true; }
};

} // namespace engine
