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

std::unique_ptr<PrefStore> OpenDurablePrefStore(const std::filesystem::path& dataDir) {
    if (std::unique_ptr<PlatformPrefStore> store = PlatformPrefStore::Open(dataDir)) return store;
    return std::make_unique<MemoryPrefStore>();
}

} // namespace engine
