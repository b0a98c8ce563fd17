// The ordinary ways a save can be lost on a desktop: another program holding
// the file's lock, a full disk, a second copy of the game on the same folder,
// saves the game must leave alone (unreadable, newer, linked out of the
// folder) and values no game would have written.
#include "PrefsTestSupport.h"

#ifndef __EMSCRIPTEN__
#include "engine/prefs/native/SqlitePrefStore.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>
#include <sstream>
#include <thread>
#endif

namespace prefs_test {
namespace {

#ifndef __EMSCRIPTEN__
using engine::PlayerPrefs;
using engine::PrefsFilePath;

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

void WriteStore(const fs::path& dir) {
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    PlayerPrefs::SetInt("LevelsComplete", 4);
    PlayerPrefs::SetString("UnlockedCharacters", "Bloopy|Zib");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
}

using PrefsHazards = PrefsFixture;

// Another program (here a second connection) holds the write lock. A save
// must not wait for it: one that waited would see the lock go after a moment
// and succeed. The changes stay pending, go with the first save after the
// lock is gone, and a run that ends under the lock says what it lost.
TEST_F(PrefsHazards, LockedStoreNeverWaitsKeepsChangesAndReportsThemAtExit) {
    ASSERT_NO_FATAL_FAILURE(WriteStore(dir_.path()));
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    engine::LogCapture log;

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PrefsFilePath(dir_.path()).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    PlayerPrefs::SetInt("LevelsComplete", 5);
    const bool savedUnderLock = PlayerPrefs::Save();
    release.join();
    EXPECT_FALSE(savedUnderLock) << "the save waited for the other program's lock";
    EXPECT_EQ(PlayerPrefs::Store().UnsavedChanges(), 1u);
    EXPECT_EQ(log.Count("could not save"), 1);

    // The lock has gone: the next save writes what was pending.
    PlayerPrefs::SetInt("Coins", 30);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::Store().UnsavedChanges(), 0u);
    EXPECT_EQ(log.Count("works again"), 1);

    // A lock that lasts to the end: the summary and the log both say so.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    PlayerPrefs::SetInt("LevelsComplete", 6);
    EXPECT_FALSE(PlayerPrefs::Save());
    const std::string summary = PlayerPrefs::SaveAndDescribe();
    EXPECT_NE(summary.find("1 changes are NOT saved"), std::string::npos) << summary;
    EXPECT_NE(summary.find("locked"), std::string::npos) << summary;
    PlayerPrefs::Close();
    EXPECT_EQ(log.Count("1 changes could not be saved"), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsComplete"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 30);
}

// A disk that fills up (a file size limit in a child process stands in for
// it): every save retries, the failure is logged once, the summary does not
// claim the saves are in the folder, and once there is room again everything
// pending is written.
TEST_F(PrefsHazards, FullDiskRetriesEverySaveAndTellsTheTruth) {
    const fs::path dir = dir_.path();
    ASSERT_NO_FATAL_FAILURE(WriteStore(dir));
    EXPECT_EXIT(
        {
            std::ostringstream problems;
            std::signal(SIGXFSZ, SIG_IGN);
            engine::LogCapture log;
            if (!PlayerPrefs::Open(dir)) problems << "open failed; ";
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            const rlimit roomy = limit;
            limit.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &limit);
            int failed = 0;
            for (int i = 0; i < 5; ++i) {
                PlayerPrefs::SetString("big" + std::to_string(i), std::string(60 * 1024, char('a' + i)));
                if (!PlayerPrefs::Save()) ++failed;
            }
            if (failed < 4) problems << "only " << failed << " of 5 saves failed; ";
            if (log.Count("could not save") != 1) problems << log.Count("could not save") << " failure lines; ";
            const std::string full = PlayerPrefs::SaveAndDescribe();
            if (full.find("NOT saved") == std::string::npos) problems << "summary: " << full << "; ";
            setrlimit(RLIMIT_FSIZE, &roomy);
            if (!PlayerPrefs::Save()) problems << "no save once there was room; ";
            if (PlayerPrefs::SaveAndDescribe() != "the data folder") problems << "summary after room; ";
            PlayerPrefs::Close();
            if (!PlayerPrefs::Open(dir) || PlayerPrefs::GetString("big4").size() != 60 * 1024)
                problems << "the pending values were not written; ";
            PlayerPrefs::Close();
            std::fprintf(stderr, "%s", problems.str().c_str());
            std::_Exit(problems.str().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^$");
}

// One copy of the game owns a folder; a second one (a second open of the
// folder; the lock is per open file, so this is the same as a second process)
// plays on a copy of the saves in memory and never writes over the first.
TEST_F(PrefsHazards, SecondCopyOnOneFolderPlaysWithoutSavingAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(WriteStore(dir_.path()));
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    engine::LogCapture log;
    engine::StoreOpenReport report;
    std::unique_ptr<engine::PrefStore> second = engine::OpenDurablePrefStore(dir_.path(), &report);
    EXPECT_FALSE(second->IsDurable());
    EXPECT_TRUE(report.ownedElsewhere);
    EXPECT_TRUE(report.refusal.empty());
    EXPECT_EQ(log.Count("another copy of the game is using"), 1);
    EXPECT_EQ(second->GetInt("LevelsComplete"), 4) << "the second copy starts from the saves it may not write";

    // Both play: only the owner's progress reaches the file.
    PlayerPrefs::SetInt("LevelsComplete", 5);
    second->SetInt("LevelsComplete", 9);
    second->SetInt("Coins", 999);
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(second->Save());
    second.reset();
    PlayerPrefs::Close();

    // The owner has gone: the folder is free for the next copy.
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsComplete"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));
}

// Saves the game must leave as they are, and stop with a message rather than
// start the player from nothing.
struct Untouchable {
    const char* name;
    void (*make)(const fs::path& dataDir, const fs::path& outside);
    const char* reason;  // in the refusal
    bool asOtherUser;    // the file's permissions matter, and root ignores them
};

const Untouchable kUntouchables[] = {
    {"Unreadable", [](const fs::path& dir, const fs::path&) { chmod(PrefsFilePath(dir).c_str(), 0); },
     "may not read and write", true},
    {"NewerFormat", [](const fs::path& dir, const fs::path&) { Exec(PrefsFilePath(dir), "PRAGMA user_version=2;"); },
     "newer version", false},
    {"StoreIsALink",
     [](const fs::path& dir, const fs::path& outside) {
         fs::rename(PrefsFilePath(dir), outside / "real.sqlite");
         fs::create_symlink(outside / "real.sqlite", PrefsFilePath(dir));
     },
     "symbolic link", false},
    {"JournalIsALink",
     [](const fs::path& dir, const fs::path& outside) {
         WriteBytes(outside / "wal", "");
         fs::create_symlink(outside / "wal", fs::path(PrefsFilePath(dir)) += "-wal");
     },
     "symbolic link", false},
    {"LockFileIsALink",
     [](const fs::path& dir, const fs::path& outside) {
         fs::remove(dir / engine::SqlitePrefStore::kLockFileName);
         WriteBytes(outside / "lock", "");
         fs::create_symlink(outside / "lock", dir / engine::SqlitePrefStore::kLockFileName);
     },
     "symbolic link", false},
};

void PrintTo(const Untouchable& c, std::ostream* out) { *out << c.name; }

// The folder's files by name and content (links as their target).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const fs::path& path = entry.path();
        std::error_code ec;
        files[path.filename().string()] =
            fs::is_symlink(fs::symlink_status(path, ec)) ? "-> " + fs::read_symlink(path).string() : ReadBytes(path);
    }
    return files;
}

class PrefsUntouchable : public PrefsFixture, public ::testing::WithParamInterface<Untouchable> {};

TEST_P(PrefsUntouchable, IsRefusedWithAMessageAndLeftAsItWas) {
    const fs::path dir = dir_.path() / "data";
    const fs::path outside = dir_.path() / "outside";
    fs::create_directories(outside);
    ASSERT_NO_FATAL_FAILURE(WriteStore(dir));
    ASSERT_NO_FATAL_FAILURE(GetParam().make(dir, outside));
    const std::map<std::string, std::string> before = Snapshot(dir), outsideBefore = Snapshot(outside);

    // Returns what went wrong, so that it can run in a child as another user.
    auto check = [&]() -> std::string {
        std::ostringstream problems;
        engine::LogCapture log;
        if (PlayerPrefs::Open(dir)) problems << "opened as a durable store; ";
        const std::string& refusal = PlayerPrefs::Refusal();
        if (refusal.find(GetParam().reason) == std::string::npos) problems << "refusal: '" << refusal << "'; ";
        if (log.Count("is unusable") != 0) problems << "treated as damaged; ";
        PlayerPrefs::SetInt("LevelsComplete", 0);
        PlayerPrefs::Save();
        PlayerPrefs::Close();
        return problems.str();
    };
    if (GetParam().asOtherUser && geteuid() == 0) {
        EXPECT_EXIT(
            {
                if (setgid(65534) != 0 || setuid(65534) != 0) std::_Exit(3);
                const std::string problems = check();
                std::fprintf(stderr, "%s", problems.c_str());
                std::_Exit(problems.empty() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "^$");
    } else {
        EXPECT_EQ(check(), "");
    }
    EXPECT_TRUE(Snapshot(dir) == before) << "the data folder changed";
    EXPECT_TRUE(Snapshot(outside) == outsideBefore) << "the folder outside changed";
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsUntouchable, ::testing::ValuesIn(kUntouchables),
                         [](const ::testing::TestParamInfo<Untouchable>& info) { return info.param.name; });

// Values no game writes: texts and keys past the bounds are skipped when read
// (with one warning) and refused when set; the rest of the store is kept.
TEST_F(PrefsHazards, OversizedTextsAndKeysAreBoundedBothWays) {
    ASSERT_NO_FATAL_FAILURE(WriteStore(dir_.path()));
    const std::string big = std::to_string(engine::kMaxPrefTextBytes + 1);
    const std::string longKey = std::to_string(engine::kMaxPrefKeyBytes + 1);
    ASSERT_NO_FATAL_FAILURE(Exec(PrefsFilePath(dir_.path()),
                                 "INSERT INTO prefs VALUES('Huge', 'text', printf('%." + big + "c', 'x'));"
                                 "INSERT INTO prefs VALUES(printf('%." + longKey + "c', 'k'), 'int', 1);"
                                 "INSERT INTO prefs VALUES('AtTheLimit', 'text', printf('%." +
                                     std::to_string(engine::kMaxPrefTextBytes) + "c', 'y'));"));
    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_FALSE(PlayerPrefs::HasKey("Huge"));
    EXPECT_EQ(PlayerPrefs::Keys().size(), 3u);
    EXPECT_EQ(PlayerPrefs::GetString("AtTheLimit").size(), engine::kMaxPrefTextBytes);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsComplete"), 4);
    EXPECT_EQ(log.Count("ignored 2 entries"), 1);

    PlayerPrefs::SetString("UnlockedCharacters", std::string(engine::kMaxPrefTextBytes + 1, 'z'));
    PlayerPrefs::SetInt(std::string(engine::kMaxPrefKeyBytes + 1, 'k'), 1);
    EXPECT_EQ(PlayerPrefs::GetString("UnlockedCharacters"), "Bloopy|Zib");
    EXPECT_EQ(PlayerPrefs::Keys().size(), 3u);
    EXPECT_EQ(log.Count("refused to store"), 2);
}
#endif

} // namespace
} // namespace prefs_test
