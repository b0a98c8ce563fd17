// A save file the store cannot use is reported once, kept aside byte for byte
// and replaced by an empty store; a folder that cannot hold one leaves the
// game running on memory.
#include "PrefsTestSupport.h"

#include <regex>

#ifndef __EMSCRIPTEN__
#include <sqlite3.h>
#endif

namespace prefs_test {
namespace {

using engine::OpenDurablePrefStore;
using engine::PlayerPrefs;
using engine::PrefsFilePath;

// The same seed gives the same 4119 bytes on each run (a 23-byte text line, then 4096 random
// ones), so a failure can be repeated; different seeds let a test tell two files apart. The
// leading text makes the file wrong from its first byte, both as a SQLite database and as JSON.
std::string Garbage(uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes = "not a preferences file\n";
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>(random() & 0xff));
    return bytes;
}

// A real file of this store, made big enough to span many pages.
void WriteFullStore(const fs::path& dataDir) {
    // The store is local and goes when this returns, so the caller reads or cuts the file with no
    // store open on it.
    auto store = OpenDurablePrefStore(dataDir);
    ASSERT_TRUE(store->IsDurable());
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(200, char('a' + i % 26)));
    ASSERT_TRUE(store->Save());
}

#ifndef __EMSCRIPTEN__
// Opening creates a missing file, so a row of kDamages can build a sound SQLite database in an
// empty folder. The message is copied before it is freed, and the connection closed before the
// result is asserted, because a failed ASSERT returns at once and would leave the file open.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}
#endif

// One way to spoil the file before the store opens it. The name becomes part of the test's name,
// so it must be unique and hold only letters and digits; make is a plain function pointer, so its
// lambda cannot capture.
struct Damage {
    const char* name;
    void (*make)(const fs::path& dataDir);
};

const Damage kDamages[] = {
    {"Garbage",
     [](const fs::path& dir) {
         WriteBytes(PrefsFilePath(dir), Garbage(1));
#ifndef __EMSCRIPTEN__
         // A journal beside a broken file belongs to it, not to the fresh one.
         WriteBytes(fs::path(PrefsFilePath(dir)) += "-wal", Garbage(2));
#endif
     }},
    {"TruncatedMidFile",
     [](const fs::path& dir) {
         WriteFullStore(dir);
         const std::string whole = ReadBytes(PrefsFilePath(dir));
         // More than 8192 bytes means the half kept is over 4096, so the file still begins
         // properly and only its later part is missing.
         ASSERT_GT(whole.size(), 8192u);
         WriteBytes(PrefsFilePath(dir), whole.substr(0, whole.size() / 2));
     }},
    {"ForeignLayout",
     [](const fs::path& dir) {
#ifdef __EMSCRIPTEN__
         WriteBytes(PrefsFilePath(dir), "{\"coins\": 5}");
#else
         // A sound database with a table of the expected name but the wrong columns: SQLite itself
         // has no complaint, so the store has to notice the layout.
         Exec(PrefsFilePath(dir), "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('coins', x'05');");
#endif
     }},
    {"NotOurDatabase",
     [](const fs::path& dir) {
#ifdef __EMSCRIPTEN__
         WriteBytes(PrefsFilePath(dir), "[\"coins\", 5]");
#else
         Exec(PrefsFilePath(dir), "CREATE TABLE scores(player TEXT, points INTEGER);");
#endif
     }},
#ifdef __EMSCRIPTEN__
    // Natively a newer file is left alone (prefs_hazards_test).
    {"NewerFormat", [](const fs::path& dir) { WriteBytes(PrefsFilePath(dir), "{\"version\": 2, \"values\": {}}"); }},
#endif
};

// GoogleTest finds this by argument lookup; without it a failure would show the struct as raw
// bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

class PrefsRecovery : public PrefsFixture, public ::testing::WithParamInterface<Damage> {};

TEST_P(PrefsRecovery, UnusableFileIsReportedOnceKeptAsideAndReplaced) {
    const fs::path file = PrefsFilePath(dir_.path());
    ASSERT_NO_FATAL_FAILURE(GetParam().make(dir_.path()));
    // Both files are read before Open, which moves them away.
    const std::string original = ReadBytes(file);
    fs::path wal = file;
    wal += "-wal";
    const bool hadWal = fs::exists(wal);
    const std::string originalWal = hadWal ? ReadBytes(wal) : std::string();

    engine::LogCapture log;
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(log.Count(file.string()), 1);
    EXPECT_EQ(log.Count("moved it to"), 1);
    // With exactly one line logged, the two counts above must have matched the same line: it names
    // both the file and the move.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);

    const std::vector<fs::path> aside = MovedAside(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    // Dots in the file name are escaped to match only themselves: a.b becomes a\.b.
    const std::regex name(std::regex_replace(file.filename().string(), std::regex("\\."), "\\.") +
                          "\\.corrupt-[0-9]{8}-[0-9]{6}");
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(), name)) << aside[0];
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
    EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved-aside file differs from the original";
    EXPECT_NE(log.Lines()[0].text.find(aside[0].filename().string()), std::string::npos) << log.Lines()[0].text;
    if (hadWal) {
        fs::path asideWal = aside[0];
        asideWal += "-wal";
        // SQLite pairs a journal with its database by name, so the copy's journal must carry the
        // copy's new name.
        ASSERT_TRUE(fs::exists(asideWal));
        EXPECT_TRUE(ReadBytes(asideWal) == originalWal);
    }

    // The fresh store is a working durable one, and healthy files log nothing.
    PlayerPrefs::SetInt("fresh", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    // The same capture is still running, so a total of one shows that saving and reopening added
    // nothing.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(MovedAside(dir_.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, PrefsRecovery, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

using PrefsRecoveryMore = PrefsFixture;

// The name's time stamp goes down to the second, so two quick failures can want the same name; the
// later copy must not replace the earlier.
TEST_F(PrefsRecoveryMore, EachCorruptCopyIsKeptEvenWithinOneSecond) {
    const fs::path file = PrefsFilePath(dir_.path());
    const std::string first = Garbage(10), second = Garbage(11);
    WriteBytes(file, first);
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    PlayerPrefs::Close();
    WriteBytes(file, second);
    ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    PlayerPrefs::Close();

    std::vector<std::string> contents;
    for (const fs::path& aside : MovedAside(dir_.path())) contents.push_back(ReadBytes(aside));
    // Folder order is unspecified, so both lists are sorted before comparing.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected{first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(contents == expected) << "found " << contents.size() << " moved-aside copies";
}

TEST_F(PrefsRecoveryMore, FolderThatCannotBeCreatedFallsBackToMemory) {
    const fs::path blocker = dir_.path() / "plain-file";
    WriteBytes(blocker, "x");
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Open(blocker / "data"));
    EXPECT_FALSE(PlayerPrefs::IsDurable());
    EXPECT_EQ(log.Count("plain-file"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);

    PlayerPrefs::SetInt("coins", 3);
    // Save also succeeds on the memory store, so its result alone does not prove that anything
    // reached the disk.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(ReadBytes(blocker), "x");
}

} // namespace
} // namespace prefs_test
