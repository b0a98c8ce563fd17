// The one-time move of the legacy "savefile" into the preference store.
#include "PrefsFixture.h"
#include "engine/core/Application.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using namespace Tavrin;
using engine::PlayerPrefs;
using prefs_fixture::StoredAs;
namespace fs = std::filesystem;

namespace {

// Runs the move of an old text save into the key-value preference store, and the older interface
// that forwards to that store. Each test gets an empty temporary folder as the persistent data
// folder, so a legacy file is there only when the test writes one. A migration test writes the
// file, may store a version that decides how its lines are read, and calls Init, Load or Migrate.
// It then checks the stored kinds, the file's fate, the log and the flush count.
class TavAndroidPrefsTest : public prefs_fixture::PrefsTest {
protected:
    // The old path is read in the initializer list, before the body replaces it, since the
    // destructor needs it.
    TavAndroidPrefsTest() : previousDataPath(engine::Application::persistentDataPath()) {
        std::mt19937_64 random(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        // Draws another number while the name is taken, so that the test begins with a folder
        // holding no earlier savefile.
        do {
            folder = fs::temp_directory_path() / ("th-legacy-save-" + std::to_string(random()));
        } while (fs::exists(folder));
        fs::create_directories(folder);
        engine::Application::SetPersistentDataPath(folder.string());
    }
    // The path goes back first, so nothing later points at a removed folder. The error_code
    // overload reports a failed removal instead of throwing, which would end the program from a
    // destructor.
    ~TavAndroidPrefsTest() override {
        engine::Application::SetPersistentDataPath(previousDataPath);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    fs::path LegacyFile() const { return folder / "savefile"; }
    // Binary mode keeps the line ends as given, which the CR case relies on. The stream closes on
    // return, so the bytes are written before a migration reads them, and a second call replaces
    // the first file.
    void WriteLegacy(const std::string& bytes) const {
        std::ofstream out(LegacyFile(), std::ios::binary);
        out << bytes;
    }

    std::string previousDataPath;
    fs::path folder;
};

TEST_F(TavAndroidPrefsTest, LegacyFileLivesInThePersistentDataFolder) {
    EXPECT_EQ(fs::path(TavAndroidPrefs::LegacyFilePath()), LegacyFile());
}

TEST_F(TavAndroidPrefsTest, OldestSavesUseCommasAndEveryValueFindsItsKind) {
    // No version is stored, so it counts as 0.0 and the lines split at commas. The blank line and
    // the one without a comma are passed over without stopping the lines after them.
    WriteLegacy("coins,12\nratio,0.5\nname,Mintabelle\n\nno separator here\nlist,a,b\nnegative,-7\n");
    TavAndroidPrefs::Init();

    EXPECT_EQ(StoredAs<int32_t>("coins"), 12);
    EXPECT_EQ(StoredAs<float>("ratio"), 0.5f);
    EXPECT_EQ(StoredAs<std::string>("name"), "Mintabelle");
    EXPECT_EQ(StoredAs<std::string>("list"), "a,b");  // split at the first separator only
    EXPECT_EQ(StoredAs<int32_t>("negative"), -7);
    EXPECT_FALSE(PlayerPrefs::HasKey("no separator here"));
    EXPECT_FALSE(fs::exists(LegacyFile()));
    EXPECT_EQ(StoredAs<std::string>("Tav_ShardCodeVersion"), "1.0");
    // One flush covers the whole file, not one for each key.
    EXPECT_EQ(store->flushes, 1);
    EXPECT_TRUE(TavPlayerPrefs::performedMigration());
    EXPECT_TRUE(log.Contains("Load 0.0"));
}

TEST_F(TavAndroidPrefsTest, LaterSavesUsePipes) {
    // The stored version 0.5 selects pipes. Split at commas, the second line would give the key
    // "name|a"; split at pipes, it gives "name" with "a,b", and "old,3" has no separator and is
    // skipped.
    PlayerPrefs::SetString("Tav_ShardCodeVersion", "0.5");
    WriteLegacy("coins|12\nname|a,b\nold,3\n");
    TavAndroidPrefs::Load();
    EXPECT_EQ(StoredAs<int32_t>("coins"), 12);
    EXPECT_EQ(StoredAs<std::string>("name"), "a,b");
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    EXPECT_FALSE(PlayerPrefs::HasKey("old,3"));
    EXPECT_TRUE(log.Contains("Load 0.5"));
    EXPECT_FALSE(fs::exists(LegacyFile()));
}

TEST_F(TavAndroidPrefsTest, ValuesAreIntegersThenFloatsThenTexts) {
    // The integer reading is tried first, then float, then text. 2147483648 is one past the int32
    // range and becomes a float; 1e50 is past the float range as well (about 3.4e38) and stays
    // text, as does the hexadecimal form.
    struct Case {
        std::string value;
        engine::PrefValue expected;
    } cases[] = {
        {"7", int32_t(7)},
        {"+7", int32_t(7)},
        {"2147483647", int32_t(2147483647)},
        {"-2147483648", int32_t(-2147483647 - 1)},
        {"12\r", int32_t(12)},  // a line of a file written with CR LF
        {"2147483648", 2147483648.0f},
        {"1.5", 1.5f},
        {"-.25", -0.25f},
        {"1e3", 1000.0f},
        {"1e50", std::string("1e50")},
        {"abc", std::string("abc")},
        {"1.2.3", std::string("1.2.3")},
        {"", std::string("")},
        {"0x10", std::string("0x10")},
    };
    std::string file;
    // Each case gets its own key, k0 to k13, so one file and one migration cover the table.
    for (std::size_t i = 0; i < std::size(cases); ++i) file += "k" + std::to_string(i) + "," + cases[i].value + "\n";
    WriteLegacy(file);
    TavAndroidPrefs::Migrate();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(PlayerPrefs::Get("k" + std::to_string(i)), cases[i].expected) << "value " << cases[i].value;
    }
}

TEST_F(TavAndroidPrefsTest, RepeatedKeyKeepsItsLastValueAndIsLogged) {
    WriteLegacy("coins,1\nname,Mint\ncoins,2\n");
    TavAndroidPrefs::Migrate();
    EXPECT_EQ(StoredAs<int32_t>("coins"), 2);
    EXPECT_EQ(StoredAs<std::string>("name"), "Mint");
    // Two lines for coins give one log entry: the first is no repeat, the second is.
    EXPECT_EQ(log.Count("(coins)"), 1);
    EXPECT_FALSE(fs::exists(LegacyFile()));
    EXPECT_EQ(StoredAs<std::string>("Tav_ShardCodeVersion"), "1.0");
}

TEST_F(TavAndroidPrefsTest, MigrationRunsOnce) {
    WriteLegacy("coins,1\n");
    TavAndroidPrefs::Init();
    EXPECT_EQ(StoredAs<int32_t>("coins"), 1);
    EXPECT_TRUE(TavAndroidPrefs::configured());

    // A second file is left alone: Init runs once, and the version now recorded stops Load.
    WriteLegacy("coins,2\n");
    TavAndroidPrefs::Init();
    TavAndroidPrefs::ResetState();
    TavAndroidPrefs::Init();
    // A direct Load does not depend on Init's own check, so here the recorded version 1.0 alone
    // keeps coins at 1 and the second file in place.
    TavAndroidPrefs::Load();
    EXPECT_EQ(StoredAs<int32_t>("coins"), 1);
    EXPECT_TRUE(fs::exists(LegacyFile()));
    EXPECT_TRUE(log.Contains("Load 1.0"));
}

TEST_F(TavAndroidPrefsTest, NoFileChangesNothing) {
    TavAndroidPrefs::Load();
    // Without a file not even the version key is written, and nothing is flushed.
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(store->flushes, 0);
}

TEST_F(TavAndroidPrefsTest, UnreadableVersionLeavesTheFileAlone) {
    // A text that is no version gives no way to tell a comma file from a pipe file, so the file is
    // kept and none of it is stored.
    PlayerPrefs::SetString("Tav_ShardCodeVersion", "garbage");
    WriteLegacy("coins,1\n");
    TavAndroidPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_TRUE(fs::exists(LegacyFile()));
}

TEST_F(TavAndroidPrefsTest, OldInterfaceForwardsToTheStore) {
    TavAndroidPrefs::SetInt("i", 4);
    TavAndroidPrefs::SetFloat("f", 0.75f);
    TavAndroidPrefs::SetString("s", "x");
    EXPECT_EQ(TavAndroidPrefs::GetInt("i", 0), 4);
    EXPECT_EQ(TavAndroidPrefs::GetFloat("f", 0), 0.75f);
    EXPECT_EQ(TavAndroidPrefs::GetString("s", ""), "x");
    EXPECT_TRUE(TavAndroidPrefs::HasKey("i"));
    TavAndroidPrefs::DeleteKey("i");
    EXPECT_FALSE(TavAndroidPrefs::HasKey("i"));
    TavAndroidPrefs::Save();
    // The three setters and the delete before it did not flush, so the count of 1 belongs to Save.
    EXPECT_EQ(store->flushes, 1);
    TavAndroidPrefs::ClearPlayerPrefs();
    // Nothing at all remains here, while TavPlayerPrefs::ClearPrefs leaves its bookkeeping keys
    // behind.
    EXPECT_TRUE(PlayerPrefs::Keys().empty());

    TavAndroidPrefs::LoginToCloudSave();
    EXPECT_TRUE(log.Contains("Login Button"));
    EXPECT_FALSE(TavAndroidPrefs::WaitingForSnapshotToLoad());
    EXPECT_EQ(TavAndroidPrefs::saveName, "saveGame");
    EXPECT_EQ(TavAndroidPrefs::saveDescription, "defaultSaveGame");
}

} // namespace
