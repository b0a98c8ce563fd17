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

    // The store for dataDir, or nullptr (after logging once) when no usable
    // file can be kept there. A corrupt file is moved aside first.
    static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& dataDir);
    ~SqlitePrefStore() override;

    bool IsDurable() const override { return true; }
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
    Statement upsert_, delete_, deleteAll_;
    SaveFailureReport saveFailure_;
};

} // namespace engine
