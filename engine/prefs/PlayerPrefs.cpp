#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/DurablePrefStore.h"
#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

namespace {
struct OpenNotes {
    std::string refusal;
    std::string memoryNote;
};

OpenNotes& Notes() {
    static OpenNotes notes;
    return notes;
}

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
    Close();
    StoreOpenReport report;
    SetStore(OpenDurablePrefStore(dataDir, &report));
    Notes() = {std::move(report.refusal), std::move(report.memoryNote)};
    return Store().IsDurable();
}

const std::string& PlayerPrefs::Refusal() { return Notes().refusal; }

void PlayerPrefs::Close() {
    SetStore(nullptr);
    Notes() = {};
}

std::string PlayerPrefs::SaveAndDescribe() {
    PrefStore& store = Store();
    if (!store.IsDurable()) {
        return Notes().memoryNote.empty() ? "memory only" : "memory only (" + Notes().memoryNote + ")";
    }
    if (store.SaveBeforeExit()) return "the data folder";
    return "the data folder, but " + std::to_string(store.UnsavedChanges()) + " changes are NOT saved (" +
           store.SaveProblem() + ")";
}

} // namespace engine
