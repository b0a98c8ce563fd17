#pragma once
// The browser store: a JSON file (prefs.json) in a data folder that the web
// host mounts as IDBFS and fills with FS.syncfs(true) before the game starts.
// Each Save rewrites the file atomically and pushes it to IndexedDB.
#include "engine/prefs/CachedPrefStore.h"
#include "engine/prefs/StoreFile.h"

#include <filesystem>
#include <memory>

namespace engine {

class JsonPrefStore final : public CachedPrefStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    // Bumped when the document's layout changes; a newer file is left alone.
    static constexpr int kFormatVersion = 1;

    // The store for dataDir, or nullptr (after logging once) when no usable
    // file can be kept there. A corrupt file is moved aside first.
    static std::unique_ptr<JsonPrefStore> Open(const std::filesystem::path& dataDir,
                                               StoreOpenReport* report = nullptr);
    ~JsonPrefStore() override;

    bool IsDurable() const override { return true; }
    std::string SaveProblem() const override { return saveFailure_.reason(); }
    const std::filesystem::path& File() const { return file_; }

protected:
    // The document is small, so every Save writes all of it.
    bool Persist(const PrefChanges& changes, const PrefMap& all) override;

private:
    JsonPrefStore(std::filesystem::path dataDir, PrefMap loaded);

    std::filesystem::path dataDir_;
    std::filesystem::path file_;
    SaveFailureReport saveFailure_;
};

} // namespace engine
