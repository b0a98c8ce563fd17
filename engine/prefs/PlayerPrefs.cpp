#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/DurablePrefStore.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

namespace {
std::unique_ptr<PrefStore>& Slot() {
    static std::unique_ptr<PrefStore> slot = [] {
        // The store flushes when it is destroyed at exit and may log then;
        // touching the log's registry first makes it outlive this slot.
        { LogCapture touch; }
        return std::unique_ptr<PrefStore>(std::make_unique<MemoryPrefStore>());
    }();
    return slot;
}
} // namespace

PrefStore& PlayerPrefs::Store() { return *Slot(); }

void PlayerPrefs::SetStore(std::unique_ptr<PrefStore> store) {
    std::unique_ptr<PrefStore>& slot = Slot();
    slot->Save();
    // Drop the old store before the new one takes over, so one file is never held by two.
    slot.reset();
    slot = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    // The old store is flushed and closed first: reopening the same folder
    // must read back what the previous store held.
    SetStore(nullptr);
    SetStore(OpenDurablePrefStore(dataDir));
    return Store().IsDurable();
}

void PlayerPrefs::Close() { SetStore(nullptr); }

} // namespace engine
