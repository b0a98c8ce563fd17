// The service library's store facade: encodings, bookkeeping keys, versions
// and the key-change hook.
#include "engine/core/Application.h"
#include "game/services/prefs/DateEncoding.h"
#include "PrefsFixture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace Tavrin;
using engine::PlayerPrefs;
using prefs_fixture::StoredAs;
using Strings = std::vector<std::string>;

namespace {

// Checks the facade that stores lists, booleans, dates and versions as the plain integers, floats
// and texts of the engine's preference store. Most tests write through one side and read through
// the other, so the stored form itself is pinned down, which matters because saved data outlives
// the program that wrote it. Others cover the bookkeeping keys written on saving, the listeners
// told of changed keys, and range-checked integers. The store and the captured log come from the
// base fixture; table tests empty the store before a case where leftovers would change the result.
class TavPlayerPrefsTest : public prefs_fixture::PrefsTest {};

// Sets TZ for one test and puts the previous zone back.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv, because the pointer from getenv may not
    // outlive the change. tzset then makes the C library read TZ again.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A zone that was not set is removed again rather than set to an empty text, since an empty TZ
    // and a missing one do not mean the same.
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Holds no value when TZ was not set at construction.
    std::optional<std::string> previous_;
};

TEST_F(TavPlayerPrefsTest, StringArraysDropEmptyPieces) {
    // An absent key and an empty text both give an empty list. Splitting "x::y::::z" at "::" gives
    // x, y, an empty piece and z, and the empty piece is dropped.
    struct Case {
        std::optional<std::string> stored;
        std::string separator;
        Strings expected;
    } cases[] = {
        {std::nullopt, "|", {}},
        {"", "|", {}},
        {"a||b|", "|", {"a", "b"}},
        {"|lone|", "|", {"lone"}},
        {"a,b", "|", {"a,b"}},
        {"x::y::::z", "::", {"x", "y", "z"}},
    };
    for (const Case& c : cases) {
        // Without this the absent case would depend on what an earlier case left under the key.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("list", *c.stored);
        EXPECT_EQ(TavPlayerPrefs::GetStringArray("list", c.separator), c.expected)
            << "stored " << c.stored.value_or("(absent)") << " separator " << c.separator;
    }
}

TEST_F(TavPlayerPrefsTest, StringArrayWritesJoinedAndLosesEmptyEntries) {
    // The empty entry is still written, as two separators side by side, and is lost only on
    // reading: three entries go in and two come out. A caller cannot rely on positions in the
    // list.
    TavPlayerPrefs::SetStringArray("list", {"Mintabelle", "", "Glimmet"}, "|");
    EXPECT_EQ(StoredAs<std::string>("list"), "Mintabelle||Glimmet");
    EXPECT_EQ(TavPlayerPrefs::GetStringArray("list", "|"), (Strings{"Mintabelle", "Glimmet"}));
    TavPlayerPrefs::SetStringArray("list", {}, "|");
    // An empty list leaves the key present with an empty text; it is not deleted.
    EXPECT_EQ(StoredAs<std::string>("list"), "");
}

TEST_F(TavPlayerPrefsTest, BooleansAreOneAndZeroAndAnyNonZeroIsTrue) {
    PlayerPrefs::SetInt("flag", 7);
    EXPECT_TRUE(TavPlayerPrefs::GetBool("flag", false));
    PlayerPrefs::SetInt("flag", -1);
    EXPECT_TRUE(TavPlayerPrefs::GetBool("flag", false));
    PlayerPrefs::SetInt("flag", 0);
    // The default is the opposite of the stored value, so a result of false can only come from the
    // stored 0.
    EXPECT_FALSE(TavPlayerPrefs::GetBool("flag", true));
    EXPECT_TRUE(TavPlayerPrefs::GetBool("absent", true));
    EXPECT_FALSE(TavPlayerPrefs::GetBool("absent", false));

    TavPlayerPrefs::SetBool("flag", false);
    EXPECT_EQ(StoredAs<int32_t>("flag"), 0);
    TavPlayerPrefs::SetBool("flag", true);
    EXPECT_EQ(StoredAs<int32_t>("flag"), 1);
}

TEST_F(TavPlayerPrefsTest, DatesAreWrittenInUniversalTime) {
    TavPlayerPrefs::SetDate("when", DateTime::FromUtc(2026, 12, 17, 15, 38, 32));
    // Month comes before day, the hour runs to 23, and each part but the year has two digits.
    EXPECT_EQ(StoredAs<std::string>("when"), "12/17/2026 15:38:32");
}

TEST_F(TavPlayerPrefsTest, LocalMomentsAreWrittenAsTheirUniversalTime) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser's time zone cannot be changed from inside the program";
#endif
    // A POSIX zone gives the hours to add to local time to reach universal time, so the minus sign
    // means east. On a machine already in universal time a missing conversion would go unnoticed.
    ScopedTimeZone zone("XST-03");  // three hours east of Greenwich
    const DateTime local = DateTime::FromUtc(2026, 1, 1, 0, 30, 0).ToLocalTime();
    EXPECT_EQ(local.Fields(), (CivilTime{2026, 1, 1, 3, 30, 0}));
    TavPlayerPrefs::SetDate("when", local);
    // 00:30 universal time is 03:30 in this zone. The text holds 00:30, and reading turns it into
    // local time again, so the same moment comes back with hour 3.
    EXPECT_EQ(StoredAs<std::string>("when"), "01/01/2026 00:30:00");
    const DateTime back = TavPlayerPrefs::GetDate("when", DateTime::UnixEpoch());
    EXPECT_EQ(back, local);
    EXPECT_EQ(back.kind(), DateTime::Kind::Local);
    EXPECT_EQ(back.Fields().hour, 3);
}

TEST_F(TavPlayerPrefsTest, DatesRoundTripToTheSecond) {
    const DateTime cases[] = {
        DateTime::FromUtc(2026, 1, 1, 0, 0, 0),        // midnight
        DateTime::FromUtc(2025, 12, 31, 23, 59, 59),   // end of year
        DateTime::FromUtc(2024, 2, 29, 12, 0, 0),      // leap day
        DateTime::FromUtc(2000, 2, 29, 6, 7, 8),       // leap century
        DateTime::FromUtc(1969, 7, 20, 20, 17, 40),    // before 1970
        DateTime::MinValue(),
    };
    for (const DateTime& moment : cases) {
        TavPlayerPrefs::SetDate("when", moment);
        const DateTime back = TavPlayerPrefs::GetDate("when", DateTime::UnixEpoch());
        // Equality compares the moments and not their kinds: the dates built with FromUtc equal
        // the Local ones read back. That is why the kind has its own check.
        EXPECT_EQ(back, moment) << *StoredAs<std::string>("when");
        EXPECT_EQ(back.kind(), DateTime::Kind::Local);
    }
    // Milliseconds are not kept.
    const DateTime now = DateTime::Now();
    TavPlayerPrefs::SetDate("when", now);
    const DateTime back = TavPlayerPrefs::GetDate("when", DateTime::UnixEpoch());
    // The expected value is cut to whole seconds too; otherwise this would fail whenever the clock
    // was read between two seconds.
    EXPECT_EQ(back, DateTime(std::chrono::floor<std::chrono::seconds>(now.time())));
    // The last moment that can be written comes back without its milliseconds.
    TavPlayerPrefs::SetDate("when", DateTime::MaxValue());
    EXPECT_EQ(StoredAs<std::string>("when"), "12/31/9999 23:59:59");
}

TEST_F(TavPlayerPrefsTest, UnreadableDatesGiveTheDefaultAsLocal) {
    // The fallback is marked Utc on purpose, so the Local kind below shows that GetDate converts
    // the default as well and does not hand it back as given.
    const DateTime fallback = DateTime::FromUtc(2020, 5, 6, 7, 8, 9);  // marked Utc
    // The texts fail for different reasons: missing or extra characters, a month or day out of
    // range, days the calendar lacks (2025 is no leap year), hour 24, minute or second 60, a
    // two-digit year, and other separators. None is rounded or carried into a nearby date.
    const char* texts[] = {
        "",
        "no date",
        "12/17/2026",
        "12/17/2026 15:38",
        "12/17/2026 15:38:32 extra",
        " 12/17/2026 15:38:32",
        "13/01/2026 00:00:00",
        "02/29/2025 00:00:00",
        "02/30/2024 00:00:00",
        "00/10/2026 00:00:00",
        "12/17/2026 24:00:00",
        "12/17/2026 23:60:00",
        "12/17/2026 23:59:60",
        "12/17/26 15:38:32",
        "12-17-2026 15:38:32",
        "2026-12-17T15:38:32Z",
    };
    for (const char* text : texts) {
        PlayerPrefs::SetString("when", text);
        const DateTime got = TavPlayerPrefs::GetDate("when", fallback);
        EXPECT_EQ(got, fallback) << text;
        EXPECT_EQ(got.kind(), DateTime::Kind::Local) << text;
    }
    EXPECT_EQ(TavPlayerPrefs::GetDate("absent", fallback), fallback);
    PlayerPrefs::SetInt("number", 5);
    // A key that holds an integer is treated like an unreadable text.
    EXPECT_EQ(TavPlayerPrefs::GetDate("number", fallback), fallback);
}

TEST_F(TavPlayerPrefsTest, DateTextsMayOmitLeadingZerosOfMonthDayAndHour) {
    EXPECT_EQ(ParseDate("1/5/2026 3:04:05"), DateTime::FromUtc(2026, 1, 5, 3, 4, 5));
    EXPECT_EQ(ParseDate("01/05/2026 03:04:05"), DateTime::FromUtc(2026, 1, 5, 3, 4, 5));
    // Only the minute differs from the accepted form: 4 instead of 04. Minutes must have two
    // digits.
    EXPECT_EQ(ParseDate("1/5/2026 3:4:05"), std::nullopt);
}

TEST_F(TavPlayerPrefsTest, SaveRecordsVersionsAndTimeThenFlushes) {
    const std::string previousVersion = engine::Application::version();
    engine::Application::SetVersion("3.4.5");
    // The saved date has no fraction of a second, so the lower bound must have none either. A save
    // at 10.7 seconds is stored as 10 and would fall below an unrounded start of 10.5.
    const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    EXPECT_EQ(TavPlayerPrefs::GetLastSavedDate(), DateTime::UnixEpoch());
    EXPECT_EQ(TavPlayerPrefs::GetLastSavedVersion(), "");

    TavPlayerPrefs::Save(true);
    const auto after = std::chrono::system_clock::now();
    // The application version is shared by the whole program, so it is put back for later tests;
    // the store already holds 3.4.5.
    engine::Application::SetVersion(previousVersion);

    EXPECT_EQ(store->flushes, 1);
    EXPECT_EQ(StoredAs<std::string>("Tav_LastSavedVersion"), "3.4.5");
    EXPECT_EQ(TavPlayerPrefs::GetLastSavedVersion(), "3.4.5");
    EXPECT_EQ(StoredAs<std::string>("Tav_ShardCodeVersion"), "1.0");
    const DateTime saved = TavPlayerPrefs::GetLastSavedDate();
    EXPECT_GE(saved, DateTime(before));
    EXPECT_LE(saved, DateTime(after));
    EXPECT_EQ(saved.kind(), DateTime::Kind::Local);
}

TEST_F(TavPlayerPrefsTest, ClearPrefsLeavesExactlyTheBookkeepingKeys) {
    PlayerPrefs::SetInt("coins", 40);
    TavPlayerPrefs::SetBool("music", true);
    TavPlayerPrefs::SetDate("gift", DateTime::Now());
    TavPlayerPrefs::ClearPrefs();
    // The three keys are those Save writes, so a cleared store still tells when and by which
    // version it was last written. The single flush covers both clearing and writing.
    EXPECT_EQ(PlayerPrefs::Keys(), (Strings{"Tav_LastSaveDate", "Tav_LastSavedVersion", "Tav_ShardCodeVersion"}));
    EXPECT_EQ(store->flushes, 1);
}

TEST_F(TavPlayerPrefsTest, LastCodeVersionIsLoggedAndParsed) {
    // A missing or empty version counts as 0.0, which is what sends an old savefile down the comma
    // path. A version needs two to four numeric parts; one part, five parts, words or a negative
    // part give no value and an error.
    struct Case {
        std::optional<std::string> stored;
        std::optional<Version> expected;
        std::string logLine;
    } cases[] = {
        {std::nullopt, Version(0, 0), "Version string null"},
        {"", Version(0, 0), "Version string: "},
        {"1.0", Version(1, 0), "Version string: 1.0"},
        {"1.2.3", Version(1, 2, 3), "Version string: 1.2.3"},
        {"0.9.1.7", Version(0, 9, 1, 7), "Version string: 0.9.1.7"},
        {"2", std::nullopt, "Version string: 2"},
        {"1.0.0.0.0", std::nullopt, "Version string: 1.0.0.0.0"},
        {"one.two", std::nullopt, "Version string: one.two"},
        {"1.-2", std::nullopt, "Version string: 1.-2"},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        // Clearing makes the first and last lines below belong to this case alone.
        log.Clear();
        if (c.stored) PlayerPrefs::SetString("Tav_ShardCodeVersion", *c.stored);
        EXPECT_EQ(TavPlayerPrefs::GetLastCodeVersion(), c.expected) << c.logLine;
        // front and back on an empty list are undefined, so the test stops here if nothing was
        // logged.
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().front().text, c.logLine);
        // The version text is logged first and the error, if there is one, last.
        const bool loggedError = log.Lines().back().level == engine::LogLevel::Error;
        EXPECT_EQ(loggedError, !c.expected.has_value()) << c.logLine;
    }
}

TEST_F(TavPlayerPrefsTest, VersionsOrderPartByPart) {
    EXPECT_LT(Version(0, 0), Version(1, 0));
    EXPECT_LT(Version(0, 9, 5), Version(1, 0));
    EXPECT_LT(Version(1, 0), Version(1, 0, 0));  // a missing part comes first
    // Parts compare as numbers; compared as text, "10" would come before "2".
    EXPECT_LT(Version(1, 2), Version(1, 10));
    EXPECT_EQ(Version::Parse("1.10.0")->ToString(), "1.10.0");
    EXPECT_EQ(TavPlayerPrefs::CodeVersion().ToString(), TavPlayerPrefs::kCodeVersionText);
}

TEST_F(TavPlayerPrefsTest, KeysChangedNullIsLoggedAndCallsNoListener) {
    int calls = 0;
    TavPlayerPrefs::AddKeyChangeListener([&](const Strings&) { ++calls; });
    // Null is an error and stops before the listeners. An empty list is a valid change of no keys
    // and does reach them, as the next test shows.
    TavPlayerPrefs::OnKeysChanged(nullptr);
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "ValueChangedListener, null");
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
}

TEST_F(TavPlayerPrefsTest, KeysChangedReachesListenersInOrder) {
    std::vector<std::string> calls;
    Strings seenByFirst;
    TavPlayerPrefs::AddKeyChangeListener([&](const Strings& keys) {
        calls.push_back("first");
        seenByFirst = keys;
    });
    // Only the middle listener's id is kept: removing it must leave the first and third in their
    // order.
    const CallbackId second = TavPlayerPrefs::AddKeyChangeListener([&](const Strings&) { calls.push_back("second"); });
    TavPlayerPrefs::AddKeyChangeListener([&](const Strings&) { calls.push_back("third"); });

    TavPlayerPrefs::OnKeysChanged(Strings{"coins", "gift", "music"});
    EXPECT_EQ(calls, (Strings{"first", "second", "third"}));
    EXPECT_EQ(seenByFirst, (Strings{"coins", "gift", "music"}));
    EXPECT_TRUE(log.Contains("ValueChangedListener: 3 changes"));

    calls.clear();
    EXPECT_TRUE(TavPlayerPrefs::RemoveKeyChangeListener(second));
    // An id works once; removing it again returns false and disturbs no other listener.
    EXPECT_FALSE(TavPlayerPrefs::RemoveKeyChangeListener(second));
    TavPlayerPrefs::OnKeysChanged(Strings{});
    EXPECT_EQ(calls, (Strings{"first", "third"}));
    EXPECT_TRUE(log.Contains("ValueChangedListener: 0 changes"));
}

TEST_F(TavPlayerPrefsTest, InitSetsConfigured) {
    EXPECT_FALSE(TavPlayerPrefs::configured());
    TavPlayerPrefs::Init();
    EXPECT_TRUE(TavPlayerPrefs::configured());
    // Init alone is no migration, so this flag stays false when no old data was moved.
    EXPECT_FALSE(TavPlayerPrefs::performedMigration());
}

TEST_F(TavPlayerPrefsTest, ForwardedCallsReachTheEngineStore) {
    TavPlayerPrefs::SetInt("i", -3);
    TavPlayerPrefs::SetFloat("f", 2.5f);
    TavPlayerPrefs::SetString("s", "Mintabelle");
    EXPECT_EQ(StoredAs<int32_t>("i"), -3);
    EXPECT_EQ(StoredAs<float>("f"), 2.5f);
    EXPECT_EQ(StoredAs<std::string>("s"), "Mintabelle");
    EXPECT_EQ(TavPlayerPrefs::GetInt("i", 0), -3);
    EXPECT_EQ(TavPlayerPrefs::GetFloat("f", 0), 2.5f);
    EXPECT_EQ(TavPlayerPrefs::GetString("s", ""), "Mintabelle");
    EXPECT_EQ(TavPlayerPrefs::GetInt("absent", 11), 11);
    EXPECT_TRUE(TavPlayerPrefs::HasKey("i"));
    TavPlayerPrefs::DeleteKey("i");
    EXPECT_FALSE(TavPlayerPrefs::HasKey("i"));
    EXPECT_EQ(store->flushes, 0);  // plain writes do not flush
}

} // namespace

namespace {

// A stored integer outside the caller's range comes back at the nearest end,
// with one warning naming the key; one inside (or a missing one) as it is.
TEST_F(TavPlayerPrefsTest, GetIntInRangeClampsWhatTheStoreHolds) {
    // The calls use the range 0 to 100 with a default of 3. Both ends belong to the range: 100
    // passes without a warning, while 101 becomes 100 with one.
    struct Case {
        std::optional<int32_t> stored;
        int32_t expected;
        int warnings;
    };
    const Case cases[] = {
        {INT32_MIN, 0, 1}, {-1, 0, 1}, {0, 0, 0}, {50, 50, 0}, {100, 100, 0}, {101, 100, 1}, {INT32_MAX, 100, 1},
        {std::nullopt, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetInt("Counter", *c.stored);
        // A new capture for each case keeps the warnings of one from adding to the next.
        engine::LogCapture caught;
        EXPECT_EQ(TavPlayerPrefs::GetIntInRange("Counter", 3, 0, 100), c.expected);
        EXPECT_EQ(caught.Count("Stored Counter is"), c.warnings);
    }
}

} // namespace
