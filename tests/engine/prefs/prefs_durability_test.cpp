// What reaches the file and when: only flushed changes, on Save, Close and
// destruction, and nothing less after the process is killed.
#include "PrefsTestSupport.h"

#ifndef __EMSCRIPTEN__
#include <cerrno>
#include <csignal>
#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace prefs_test {
namespace {

using engine::OpenDurablePrefStore;
using engine::PlayerPrefs;

using PrefsDurability = PrefsFixture;

// A second store opened on the same folder reads what a restarted game would
// find if this one died now.
TEST_F(PrefsDurability, OnlyFlushedChangesReachTheFile) {
    auto writer = OpenDurablePrefStore(dir_.path());
    ASSERT_TRUE(writer->IsDurable());
    writer->SetInt("kept", 1);
    writer->SetInt("gone", 2);
    ASSERT_TRUE(writer->Save());

    writer->SetInt("kept", 5);
    writer->DeleteKey("gone");
    writer->SetString("new", "six");
    {
        auto reader = OpenDurablePrefStore(dir_.path());
        EXPECT_EQ(reader->Keys(), (std::vector<std::string>{"gone", "kept"}));
        EXPECT_EQ(reader->GetInt("kept"), 1);
        EXPECT_EQ(reader->GetInt("gone"), 2);
    }
    ASSERT_TRUE(writer->Save());
    {
        auto reader = OpenDurablePrefStore(dir_.path());
        EXPECT_EQ(reader->Keys(), (std::vector<std::string>{"kept", "new"}));
        EXPECT_EQ(reader->GetInt("kept"), 5);
        EXPECT_EQ(reader->GetString("new"), "six");
    }

    writer->DeleteAll();
    EXPECT_EQ(OpenDurablePrefStore(dir_.path())->Keys().size(), 2u);
    ASSERT_TRUE(writer->Save());
    EXPECT_TRUE(OpenDurablePrefStore(dir_.path())->Keys().empty());
}

TEST_F(PrefsDurability, CloseAndDestructionFlush) {
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    PlayerPrefs::SetInt("closed", 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::IsDurable());
    EXPECT_FALSE(PlayerPrefs::HasKey("closed"));

    {
        auto store = OpenDurablePrefStore(dir_.path());
        EXPECT_EQ(store->GetInt("closed"), 1);
        store->SetInt("destroyed", 2);
    }
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("closed"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("destroyed"), 2);
}

TEST_F(PrefsDurability, OpenCreatesTheFolderAndOpeningAnotherFlushesTheFirst) {
    const fs::path first = dir_.path() / "nested" / "first";
    const fs::path second = dir_.path() / "second";
    ASSERT_TRUE(PlayerPrefs::Open(first));
    EXPECT_TRUE(fs::is_directory(first));
    PlayerPrefs::SetInt("where", 1);
    ASSERT_TRUE(PlayerPrefs::Open(second));
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    ASSERT_TRUE(PlayerPrefs::Open(first));
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
    ASSERT_TRUE(PlayerPrefs::Open(second));
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 2);
    EXPECT_TRUE(fs::exists(engine::PrefsFilePath(first)));
}

#ifndef __EMSCRIPTEN__
// A child process that reports progress with one byte per step on a pipe and
// never ends by itself: the parent kills it with SIGKILL.
class KilledChild {
public:
    explicit KilledChild(const std::function<void(int ackFd)>& body) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            alarm(60);  // never outlive a parent that failed to kill
            body(fds[1]);
            for (;;) pause();
        }
        close(fds[1]);
        readFd_ = fds[0];
    }
    ~KilledChild() {
        if (pid_ > 0 && !reaped_) Kill();
        if (readFd_ >= 0) close(readFd_);
    }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;

    bool Started() const { return pid_ > 0 && readFd_ >= 0; }
    // False when the child died or gave up before reporting.
    bool WaitForAck() {
        char byte = 0;
        ssize_t n;
        do n = read(readFd_, &byte, 1);
        while (n < 0 && errno == EINTR);
        return n == 1;
    }
    // The child's wait status.
    int Kill() {
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        reaped_ = true;
        return status;
    }

    static void Ack(int fd) {
        const char byte = 'k';
        if (write(fd, &byte, 1) != 1) _exit(4);
    }

private:
    pid_t pid_ = -1;
    int readFd_ = -1;
    bool reaped_ = false;
};

void ExpectKilled(int status) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended otherwise, status " << status;
}
#endif

TEST_F(PrefsDurability, ValueSavedBeforeKillNineSurvivesAndUnsavedOnesDoNot) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill in the browser";
#else
    const fs::path dir = dir_.path();
    KilledChild child([&](int ackFd) {
        if (!PlayerPrefs::Open(dir)) _exit(2);
        PlayerPrefs::SetInt("coins", 120);
        PlayerPrefs::SetString("name", "Mina");
        if (!PlayerPrefs::Save()) _exit(3);
        PlayerPrefs::SetInt("coins", 999);
        PlayerPrefs::SetInt("unsaved", 1);
        PlayerPrefs::DeleteKey("name");
        KilledChild::Ack(ackFd);
    });
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForAck()) << "the child could not save";
    ExpectKilled(child.Kill());

    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Mina");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
#endif
}

// Kills a child that saves in a loop, mostly in the middle of a flush: the
// file must then hold one whole flush, at least the last acknowledged one.
TEST_F(PrefsDurability, KillDuringSavesLeavesOneWholeFlush) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill in the browser";
#else
    constexpr int kKeys = 200;
    const fs::path dir = dir_.path();
    std::mt19937 random(12345);
    int32_t reached = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int32_t firstGeneration = reached + 1;
        const int acks = 1 + round;
        {
            KilledChild child([&](int ackFd) {
                if (!PlayerPrefs::Open(dir)) _exit(2);
                for (int32_t generation = firstGeneration;; ++generation) {
                    for (int k = 0; k < kKeys; ++k) {
                        PlayerPrefs::SetInt("k" + std::to_string(k), generation);
                        PlayerPrefs::SetString("s" + std::to_string(k), std::string(64, char('a' + generation % 26)));
                    }
                    if (!PlayerPrefs::Save()) _exit(3);
                    KilledChild::Ack(ackFd);
                }
            });
            ASSERT_TRUE(child.Started());
            for (int i = 0; i < acks; ++i) ASSERT_TRUE(child.WaitForAck()) << "the child could not save";
            // Vary where in the next flush the kill lands.
            usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
            ExpectKilled(child.Kill());
        }

        engine::LogCapture log;
        auto store = OpenDurablePrefStore(dir);
        ASSERT_TRUE(store->IsDurable());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        const int32_t generation = store->GetInt("k0", -1);
        EXPECT_GE(generation, firstGeneration + acks - 1);
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(store->GetInt("k" + std::to_string(k), -1), generation) << "key " << k;
            ASSERT_EQ(store->GetString("s" + std::to_string(k)), std::string(64, char('a' + generation % 26)));
        }
        reached = generation;
    }
#endif
}

// Another program holding the file's write lock makes Save fail: the failure
// is logged once, nothing is lost, and the next Save after the lock is gone
// writes everything that was pending.
TEST_F(PrefsDurability, FailedSaveKeepsChangesForTheNextSave) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no second writer on the browser's file";
#else
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetInt("deleted", 2);
    ASSERT_TRUE(PlayerPrefs::Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(engine::PrefsFilePath(dir_.path()).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    engine::LogCapture log;
    PlayerPrefs::SetInt("kept", 10);
    PlayerPrefs::DeleteKey("deleted");
    EXPECT_FALSE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("later", 3);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count("could not save"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(PlayerPrefs::Save());
    auto reader = OpenDurablePrefStore(dir_.path());
    EXPECT_EQ(reader->Keys(), (std::vector<std::string>{"kept", "later"}));
    EXPECT_EQ(reader->GetInt("kept"), 10);
#endif
}

} // namespace
} // namespace prefs_test
