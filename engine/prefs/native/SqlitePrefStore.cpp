#include "engine/prefs/native/SqlitePrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/StoreFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace {

// FULL, not NORMAL. In WAL mode both keep a commit through a killed process
// and both keep the file whole, but with NORMAL the WAL is only synced at
// checkpoints, so a power cut or OS crash (a tablet whose battery dies) can
// roll back the last few Saves: coins just bought, a level just won. FULL
// syncs the WAL on each commit, so "flushed" means flushed for every kind of
// crash. Its price is one fsync per Save, and the game saves at level ends,
// purchases and settings changes, not per frame.
constexpr const char* kSynchronous = "PRAGMA synchronous=FULL";

// Bumped when the table's layout changes; a newer file is left alone.
constexpr int kFormatVersion = 1;

// A save never waits for a lock held by another program (a backup tool, the
// sqlite3 shell): the changes stay pending and go with the next save. Only
// opening and leaving, which are no frames, wait a moment.
constexpr int kOpenBusyMs = 2000;
constexpr int kExitBusyMs = 1000;

// The files SQLite keeps beside the store.
constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

using Outcome = StoreOpenAttempt::Outcome;

struct Attempt : StoreOpenAttempt {
    sqlite3* db = nullptr;
    PrefMap values;
};

bool IsReadableFile(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    return in.is_open();
}

// Which failures mean "this file's content can't be used" (move it aside) and
// which mean "this folder can't hold a store right now" (stay in memory).
Outcome Classify(int rc, bool layoutStep, bool fileExisted, const std::filesystem::path& file) {
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Outcome::Unusable;
    case SQLITE_ERROR:
        return layoutStep ? Outcome::Unusable : Outcome::Unavailable;
    case SQLITE_CANTOPEN:
        if (!fileExisted) return Outcome::Unavailable;
        // A file the player cannot read is theirs all the same: leave it. Only
        // something that is no file at all (a folder in its place) goes aside.
        {
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) return Outcome::Unusable;
        }
        return IsReadableFile(file) ? Outcome::Unavailable : Outcome::Refused;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Outcome::Refused;
    default:
        return Outcome::Unavailable;
    }
}

struct StepResult {
    int rc;
    std::string firstText;
};

// Runs one statement to the end, keeping the first column of its first row.
StepResult RunStatement(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    StepResult result{rc, {}};
    if (rc != SQLITE_OK) return result;
    bool first = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (first && sqlite3_column_type(statement, 0) != SQLITE_NULL) {
            result.firstText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        first = false;
    }
    sqlite3_finalize(statement);
    result.rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    return result;
}

std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<PrefValue> ReadValue(sqlite3_stmt* row, PrefKind kind) {
    const int type = sqlite3_column_type(row, 2);
    switch (kind) {
    case PrefKind::Int: {
        if (type != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return PrefValue(static_cast<int32_t>(value));
    }
    case PrefKind::Float:
        // SQLite stores a NaN as NULL.
        if (type == SQLITE_NULL) return PrefValue(std::numeric_limits<float>::quiet_NaN());
        if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
        return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
    case PrefKind::Text:
        if (type != SQLITE_TEXT) return std::nullopt;
        if (static_cast<size_t>(sqlite3_column_bytes(row, 2)) > kMaxPrefTextBytes) return std::nullopt;
        return PrefValue(Text(row, 2));
    }
    return std::nullopt;
}

bool IsLink(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path Companion(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path companion = file;
    companion += std::string(suffix);
    return companion;
}

Attempt TryOpen(const std::filesystem::path& file) {
    Attempt attempt;
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    sqlite3* db = nullptr;

    // A link would put the store (and the journal SQLite keeps beside the
    // name it was given) somewhere outside the data folder.
    if (IsLink(file)) {
        attempt.outcome = Outcome::Refused;
        attempt.reason = "it is a symbolic link; the saves must be a plain file inside the data folder";
        return attempt;
    }
    for (std::string_view suffix : kCompanions) {
        if (!IsLink(Companion(file, suffix))) continue;
        attempt.outcome = Outcome::Refused;
        attempt.reason = "its companion " + Companion(file, suffix).filename().string() +
                         " is a symbolic link; it must be a plain file inside the data folder";
        return attempt;
    }

    auto fail = [&](int rc, bool layoutStep, std::string reason) {
        attempt.outcome = Classify(rc, layoutStep, existed, file);
        attempt.reason = std::move(reason);
        sqlite3_close(db);
        attempt.db = nullptr;
        return std::move(attempt);
    };
    auto message = [&](int rc) { return std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)); };

    // A newer game's file is judged from its header, before SQLite opens it
    // and adds its own files beside it.
    if (existed) {
        std::ifstream in(file, std::ios::binary);
        unsigned char header[100] = {};
        if (in.read(reinterpret_cast<char*>(header), sizeof header) &&
            std::memcmp(header, "SQLite format 3", 16) == 0) {
            const long format = (long(header[60]) << 24) | (long(header[61]) << 16) | (long(header[62]) << 8) |
                                long(header[63]);
            if (format > kFormatVersion) {
                attempt.outcome = Outcome::Refused;
                attempt.reason = "written by a newer version of the game (format " + std::to_string(format) +
                                 "); run that version, or give this one another --data-dir";
                return attempt;
            }
        }
    }
    if (existed && access(file.c_str(), R_OK | W_OK) != 0) {
        const int error = errno;
        if (error == EACCES || error == EPERM || error == EROFS) {
            attempt.outcome = Outcome::Refused;
            attempt.reason = std::string("this user may not read and write it: ") + std::strerror(error);
            return attempt;
        }
    }

    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                             nullptr);
    if (rc != SQLITE_OK) return fail(rc, false, message(rc));
    sqlite3_extended_result_codes(db, 1);
    // Closing would otherwise checkpoint the WAL and delete it, even when the
    // file turns out to be bad: the WAL must be moved aside with it, intact.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kOpenBusyMs);

    // Checked before anything is written, so a bad file is moved aside as it was.
    StepResult check = RunStatement(db, "PRAGMA quick_check");
    if (check.rc != SQLITE_OK) return fail(check.rc, false, message(check.rc));
    if (check.firstText != "ok") return fail(SQLITE_CORRUPT, false, "failed its quick check: " + check.firstText);
    if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, false, "the file is read-only");

    // The layout is judged before the first write (the journal mode is one),
    // so a file that is not ours is moved aside byte for byte.
    StepResult version = RunStatement(db, "PRAGMA user_version");
    if (version.rc != SQLITE_OK) return fail(version.rc, true, message(version.rc));
    const int format = std::atoi(version.firstText.c_str());
    if (format > kFormatVersion) {
        attempt.outcome = Outcome::Refused;
        attempt.reason = "written by a newer version of the game (format " + version.firstText +
                         "); run that version, or give this one another --data-dir";
        sqlite3_close(db);
        return attempt;
    }
    StepResult objects = RunStatement(db, "SELECT count(*) FROM sqlite_master");
    StepResult ours = RunStatement(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
    if (objects.rc != SQLITE_OK) return fail(objects.rc, true, message(objects.rc));
    if (ours.rc != SQLITE_OK) return fail(ours.rc, true, message(ours.rc));
    const bool hasTable = ours.firstText == "1";
    if (!hasTable && objects.firstText != "0") return fail(SQLITE_ERROR, true, "not a preferences database");
    if (hasTable) {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) return fail(rc, true, "unknown table layout: " + message(rc));
    }

    StepResult journal = RunStatement(db, "PRAGMA journal_mode=WAL");
    if (journal.rc != SQLITE_OK) return fail(journal.rc, false, message(journal.rc));
    if (journal.firstText != "wal") {
        Log::Warning("prefs: " + file.string() + " could not use the WAL journal (got " + journal.firstText +
                     "); saves stay atomic but are slower");
    }
    if ((rc = sqlite3_exec(db, kSynchronous, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        return fail(rc, false, message(rc));
    }
    if (!hasTable || format < kFormatVersion) {
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;"
            "PRAGMA user_version=" + std::to_string(kFormatVersion) + ";"
            "COMMIT;";
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) {
            std::string reason = message(rc);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return fail(rc, false, std::move(reason));
        }
    }

    sqlite3_stmt* rows = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr);
    if (rc != SQLITE_OK) return fail(rc, false, message(rc));
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        std::optional<PrefKind> kind = PrefKindFromName(Text(rows, 1));
        std::optional<PrefValue> value = kind ? ReadValue(rows, *kind) : std::nullopt;
        if (!value || static_cast<size_t>(sqlite3_column_bytes(rows, 0)) > kMaxPrefKeyBytes) {
            ++attempt.skipped;
            continue;
        }
        attempt.values.insert_or_assign(Text(rows, 0), std::move(*value));
    }
    sqlite3_finalize(rows);
    if (rc != SQLITE_DONE) return fail(rc, false, message(rc));

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, 0);
    attempt.db = db;
    return attempt;
}

// Holds the data folder for this process: an advisory lock on prefs.lock,
// which the system drops when the process ends, however it ends.
int LockFolder(const std::filesystem::path& dataDir, StoreOpenReport& report) {
    const std::filesystem::path lockFile = dataDir / SqlitePrefStore::kLockFileName;
    const int fd = open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // Without a lock file (a folder this user can only read) the store
        // itself fails to open and says why; a link is refused here.
        if (errno == ELOOP) {
            report.refusal = StoreRefusedMessage(lockFile, "it is a symbolic link");
        }
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            report.ownedElsewhere = true;
            report.memoryNote = "another copy of the game is using " + dataDir.string();
            Log::Error("prefs: another copy of the game is using " + dataDir.string() +
                       "; this copy plays without saving, so that it cannot write over that one's saves");
        }
        return -1;
    }
    return fd;
}

} // namespace

PrefMap SqlitePrefStore::ReadSnapshot(const std::filesystem::path& dataDir) {
    PrefMap values;
    const std::filesystem::path file = dataDir / kFileName;
    if (IsLink(file)) return values;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kOpenBusyMs);
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                std::optional<PrefKind> kind = PrefKindFromName(Text(rows, 1));
                std::optional<PrefValue> value = kind ? ReadValue(rows, *kind) : std::nullopt;
                if (value && static_cast<size_t>(sqlite3_column_bytes(rows, 0)) <= kMaxPrefKeyBytes)
                    values.insert_or_assign(Text(rows, 0), std::move(*value));
            }
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return values;
}

void SqlitePrefStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& dataDir,
                                                       StoreOpenReport* report) {
    StoreOpenReport ignored;
    StoreOpenReport& out = report ? *report : ignored;
    const std::optional<std::filesystem::path> file = StoreFileIn(dataDir, kFileName);
    if (!file) return nullptr;
    const int lock = LockFolder(dataDir, out);
    if (!out.refusal.empty() || out.ownedElsewhere) return nullptr;
    std::optional<Attempt> attempt =
        OpenStoreFile<Attempt>(*file, TryOpen, {"-wal", "-shm", "-journal"}, &out.refusal);
    if (!attempt) {
        if (lock >= 0) close(lock);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(*file, attempt->db, std::move(attempt->values)));
    store->lockFd_ = lock;
    if (!store->Prepare()) {
        ReportStoreUnavailable(*file, sqlite3_errmsg(attempt->db));
        return nullptr;
    }
    return store;
}

SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, sqlite3* db, PrefMap loaded)
    : CachedPrefStore(std::move(loaded)), file_(std::move(file)), db_(db) {}

SqlitePrefStore::~SqlitePrefStore() {
    if (!SaveBeforeExit()) {
        Log::Error("prefs: " + std::to_string(UnsavedChanges()) + " changes could not be saved to " + file_.string() +
                   " (" + SaveProblem() + ") and are lost");
    }
    upsert_.reset();
    delete_.reset();
    deleteAll_.reset();
    // The last connection to close checkpoints the WAL into the file and removes it.
    sqlite3_close(db_);
    if (lockFd_ >= 0) close(lockFd_);
}

bool SqlitePrefStore::SaveBeforeExit() {
    if (UnsavedChanges() == 0) return true;
    sqlite3_busy_timeout(db_, kExitBusyMs);
    const bool saved = Save();
    sqlite3_busy_timeout(db_, 0);
    return saved;
}

bool SqlitePrefStore::Prepare() {
    auto prepare = [this](const char* sql, Statement& out) {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        out.reset(statement);
        return rc == SQLITE_OK;
    };
    return prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                   upsert_) &&
           prepare("DELETE FROM prefs WHERE key = ?1", delete_) && prepare("DELETE FROM prefs", deleteAll_);
}

bool SqlitePrefStore::Persist(const PrefChanges& changes, const PrefMap&) {
    auto run = [](sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };
    auto bindText = [](sqlite3_stmt* statement, int index, std::string_view text) {
        return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    };

    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    const bool began = ok;
    if (ok && changes.clearAll) ok = run(deleteAll_.get());
    for (size_t i = 0; ok && i < changes.deletes.size(); ++i) {
        ok = bindText(delete_.get(), 1, changes.deletes[i]) && run(delete_.get());
    }
    for (size_t i = 0; ok && i < changes.upserts.size(); ++i) {
        const auto& [key, value] = *changes.upserts[i];
        sqlite3_stmt* statement = upsert_.get();
        ok = bindText(statement, 1, key) && bindText(statement, 2, PrefKindName(KindOf(value)));
        if (!ok) break;
        if (const int32_t* i32 = std::get_if<int32_t>(&value)) {
            ok = sqlite3_bind_int(statement, 3, *i32) == SQLITE_OK;
        } else if (const float* f = std::get_if<float>(&value)) {
            ok = sqlite3_bind_double(statement, 3, static_cast<double>(*f)) == SQLITE_OK;
        } else {
            ok = bindText(statement, 3, std::get<std::string>(value));
        }
        ok = ok && run(statement);
    }
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) {
        saveFailure_.Succeeded(file_);
        return true;
    }

    const std::string reason = sqlite3_errmsg(db_);
    if (began && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    saveFailure_.Failed(file_, reason);
    return false;
}

} // namespace engine
