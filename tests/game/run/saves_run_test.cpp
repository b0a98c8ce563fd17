// What a whole run does with saves it cannot keep: saves it must leave alone
// stop it with a message, a folder another copy owns is played without
// saving, and the closing summary never claims saves it did not make.
#include "RunFixture.h"

#include "engine/prefs/DurablePrefStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <optional>

namespace {

class SavesRunTest : public GameRunTest {
protected:
    // The save file itself, for tests that change or compare it behind the game's back.
    std::filesystem::path Store(const std::string& data = "data") { return engine::PrefsFilePath(scratch / data); }

    // The run's status, standard output and standard error.
    struct Result {
        int status;
        std::string out, err;
    };
    // Runs the game with both output streams captured. Fetching a captured text also ends that
    // capture, so both must be fetched on each call, or the next capture could not start.
    Result RunCaptured(std::vector<std::string> args) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int status = Run(std::move(args));
        std::string out = testing::internal::GetCapturedStdout();
        return {status, std::move(out), testing::internal::GetCapturedStderr()};
    }
};

TEST_F(SavesRunTest, SavesFromANewerGameStopTheRunAndAreLeftAlone) {
    ReturningPlayer();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Store().c_str(), &db), SQLITE_OK);
    // SQLite keeps user_version for the application's own use. The 7 must stay above the version
    // the game writes, or the run would take the file for its own.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the bytes are read and the game runs, so that this connection holds no lock on
    // the file.
    sqlite3_close(db);
    std::ifstream in(Store(), std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function.
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const Result run = RunCaptured({"--frames", "10"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("newer version of the game"), std::string::npos) << run.err;
    std::ifstream after(Store(), std::ios::binary);
    // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()) == before);
}

TEST_F(SavesRunTest, NoDataFolderWithoutAnAbsoluteHomeStopsTheRun) {
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied into strings because setenv and unsetenv may invalidate what getenv returned.
    const std::optional<std::string> oldHome = home ? std::optional<std::string>(home) : std::nullopt;
    const std::optional<std::string> oldXdg = xdg ? std::optional<std::string>(xdg) : std::nullopt;
    setenv("HOME", "relative", 1);
    unsetenv("XDG_DATA_HOME");
    testing::internal::CaptureStderr();
    // Calls Main directly with no --data-dir, so the game has to work out the folder from the
    // environment.
    const int status = GameRun::Main({"--headless", "--content-dir", Content().string(), "--frames", "1"},
                                     (scratch / "trinklets-hop").string());
    const std::string err = testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so it is put back before the checks.
    // XDG_DATA_HOME needs nothing if it was unset before.
    if (oldHome) setenv("HOME", oldHome->c_str(), 1);
    if (oldXdg) setenv("XDG_DATA_HOME", oldXdg->c_str(), 1);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("--data-dir"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "trinklets-hop"));
}

TEST_F(SavesRunTest, ASecondCopyPlaysWithoutSavingAndTheSummarySaysSo) {
    ReturningPlayer();
    // This process holds the folder as the first copy of the game would.
    std::unique_ptr<engine::PrefStore> first = engine::OpenDurablePrefStore(scratch / "data");
    // The rest means something only if this store really holds the folder.
    ASSERT_TRUE(first->IsDurable());
    first->SetInt("CurrentCoins", 40);
    ASSERT_TRUE(first->Save());

    const Result run = RunCaptured({"--frames", "10"});
    EXPECT_EQ(run.status, 0);
    // The second copy cannot save, but it still reads what the first one saved.
    EXPECT_NE(run.out.find("coins 40"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("saves in memory only (another copy of the game is using"), std::string::npos) << run.out;
    // Lets go of the folder, so the next run can own it and save.
    first.reset();

    const Result alone = RunCaptured({"--frames", "10"});
    EXPECT_NE(alone.out.find("saves in the data folder\n"), std::string::npos) << alone.out;
}

} // namespace
