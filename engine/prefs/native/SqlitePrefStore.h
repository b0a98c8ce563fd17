#pragma once
// The desktop store: one SQLite file (prefs.sqlite) in the data folder, WAL
// journal, each Save one transaction.
#include "engine/prefs/CachedPrefStore.h"
#include "engine/prefs/StoreFile.h"

#include <filesystem>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore final : public CachedPrefStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";
    // Held (flock) by the process whose store owns the folder.
    static constexpr const char* kLockFileName = "prefs.lock";

    // The store for dataDir, or nullptr (after logging once) when no usable
    // file can be kept there. A corrupt file is moved aside first; one that
    // must be left alone, or a folder another process owns, fills *report.
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& dataDir,
                                                 StoreOpenReport* report = nullptr);
    // What dataDir's store holds, read without writing or locking anything
    // (for a copy of the game that does not own the folder).
    static PrefMap ReadSnapshot(const std::filesystem::path& dataDir);
    // Saves, waiting a moment for a lock, and logs the changes that are lost.
    ~SqlitePrefStore() override;

    bool IsDurable() const override { return true; }
    std::string SaveProblem() const override { return saveFailure_.reason(); }
    bool SaveBeforeExit() override;
    const std::filesystem::path& File() const { return file_; }

protected:
    bool Persist(const PrefChanges& changes, const PrefMap& all) override;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    SqlitePrefStore(std::filesystem::path file, sqlite3* db, PrefMap loaded);
    bool Prepare();

    std::filesystem::path file_;
    sqlite3* db_;
    int lockFd_ = -1;
    Statement upsert_, delete_, deleteAll_;
    SaveFailureReport saveFailure_;
};

} // namespace engine
