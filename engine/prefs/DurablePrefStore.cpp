/*
 * Picks the one store type this platform is built with and opens it, so callers see only a
 * PrefStore and get a memory store whenever the durable one returns null.
 */
#include "engine/prefs/DurablePrefStore.h"

#include "engine/prefs/MemoryPrefStore.h"

#ifdef __EMSCRIPTEN__
#include "engine/prefs/web/JsonPrefStore.h"
#else
#include "engine/prefs/native/SqlitePrefStore.h"
#endif

namespace engine {

namespace {
#ifdef __EMSCRIPTEN__
using PlatformPrefStore = JsonPrefStore;
#else
using PlatformPrefStore = SqlitePrefStore;
#endif
} // namespace

std::filesystem::path PrefsFilePath(const std::filesystem::path& dataDir) {
    return dataDir / PlatformPrefStore::kFileName;
}

std::unique_ptr<PrefStore> OpenDurablePrefStore(const std::filesystem::path& dataDir, StoreOpenReport* report) {
    StoreOpenReport local;
    StoreOpenReport& out = report ? *report : local;
    if (std::unique_ptr<PlatformPrefStore> store = PlatformPrefStore::Open(dataDir, &out)) return store;
#ifndef __EMSCRIPTEN__
    // The copy is read without owning the folder, and as a MemoryPrefStore its later changes never
    // reach the owner's file.
    if (out.ownedElsewhere) return std::make_unique<MemoryPrefStore>(SqlitePrefStore::ReadSnapshot(dataDir));
#endif
    // A more specific refusal or note from Open is kept.
    if (out.refusal.empty() && out.memoryNote.empty()) out.memoryNote = dataDir.string() + " cannot hold saves";
    return std::make_unique<MemoryPrefStore>();
}

} // namespace engine
