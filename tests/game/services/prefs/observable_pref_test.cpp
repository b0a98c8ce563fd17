// Preferences that follow their value: loading once, saving at each change,
// reloading on announced key changes, and families under one prefix.
#include "PrefsFixture.h"
#include "game/services/prefs/ObservablePref.h"
#include "game/services/prefs/ObservablePrefDictionary.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Tavrin;
using engine::PlayerPrefs;
using prefs_fixture::StoredAs;
using Strings = std::vector<std::string>;

namespace {

// Checks preference objects against a store that counts its writes and flushes. A preference reads
// its key when it is bound; from then on its own saving observer writes the key and flushes the
// store at each change of value. A write made directly to the store reaches the object only
// through LoadPref or an announced key change, and neither of these calls observers. The fixture
// empties the store and resets the listener list and the counters before each test, so counts can
// be compared with exact numbers.
class ObservablePrefTest : public prefs_fixture::PrefsTest {};

TEST_F(ObservablePrefTest, AbsentKeyStartsWithTheDefaultAndWritesNothing) {
    ObservablePrefInt coins("coins", 15);
    EXPECT_EQ(coins.Value(), 15);
    EXPECT_EQ(coins.key(), "coins");
    EXPECT_EQ(coins.defaultValue(), 15);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    // The default lives only in the object. Since it is not stored, a later run with another
    // default would start with that one.
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(store->flushes, 0);
}

TEST_F(ObservablePrefTest, StoredValueWinsOverTheDefaultAndLoadingNotifiesNoOne) {
    PlayerPrefs::SetInt("coins", 40);
    ObservablePrefInt coins("coins", 15);
    EXPECT_EQ(coins.Value(), 40);

    int calls = 0;
    // Added after construction, so it sees only what LoadPref does: the value is replaced from the
    // store and no observer hears of it.
    coins.AddObserver([&] { ++calls; });
    PlayerPrefs::SetInt("coins", 41);  // changed behind its back, e.g. by a cloud save
    coins.LoadPref();
    EXPECT_EQ(coins.Value(), 41);
    EXPECT_EQ(calls, 0);
}

TEST_F(ObservablePrefTest, EachChangeWritesTheKeyAndSaves) {
    ObservablePrefInt coins("coins", 0);
    int calls = 0;
    // The preference registered its saving observer when it was bound, ahead of this one, and
    // observers run in the order they were added.
    coins.AddObserver([&] {
        ++calls;
        // The saving observer came first: the store is flushed by now.
        EXPECT_EQ(store->flushes, 1);
        EXPECT_EQ(StoredAs<int32_t>("coins"), 30);
    });
    coins.SetValue(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(StoredAs<int32_t>("coins"), 30);
    EXPECT_EQ(store->flushes, 1);
    EXPECT_EQ(StoredAs<std::string>("Tav_ShardCodeVersion"), "1.0");  // saved through the library
}

TEST_F(ObservablePrefTest, SettingTheSameValueWritesNothing) {
    PlayerPrefs::SetInt("coins", 30);
    ObservablePrefInt coins("coins", 0);
    int calls = 0;
    coins.AddObserver([&] { ++calls; });
    // The SetInt above went through the same store and was counted, so the counter starts again
    // here.
    store->writes = 0;
    coins.SetValue(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store->writes, 0);
    EXPECT_EQ(store->flushes, 0);
    // Only the test's own key exists. A save would also have added the library's version key.
    EXPECT_EQ(PlayerPrefs::Keys(), (Strings{"coins"}));
}

TEST_F(ObservablePrefTest, EveryKindUsesItsEncoding) {
    ObservablePrefBool music("music", true);
    ObservablePrefFloat volume("volume", 1.0f);
    ObservablePrefString name("name", "Mintabelle");
    ObservablePrefDateTime gift("gift", DateTime::MinValue());

    // Each new value differs from its default; an equal one would be skipped, and the four flushes
    // expected below would not be reached.
    music.SetValue(false);
    volume.SetValue(0.25f);
    name.SetValue("Glimmet");
    gift.SetValue(DateTime::FromUtc(2026, 12, 17, 15, 38, 32));

    // StoredAs checks the kind as well as the value: a bool is kept as an int, and dates as
    // month-first text down to the second.
    EXPECT_EQ(StoredAs<int32_t>("music"), 0);
    EXPECT_EQ(StoredAs<float>("volume"), 0.25f);
    EXPECT_EQ(StoredAs<std::string>("name"), "Glimmet");
    EXPECT_EQ(StoredAs<std::string>("gift"), "12/17/2026 15:38:32");
    EXPECT_EQ(store->flushes, 4);

    // Fresh objects read back what the first ones wrote.
    EXPECT_FALSE(ObservablePrefBool("music", true).Value());
    EXPECT_EQ(ObservablePrefFloat("volume", 1.0f).Value(), 0.25f);
    EXPECT_EQ(ObservablePrefString("name", "").Value(), "Glimmet");
    EXPECT_EQ(ObservablePrefDateTime("gift", DateTime::MinValue()).Value(), gift.Value());

    // Any stored number other than 0 should read as true, not just the 1 a bool would normally
    // give; 7 stands for such a number.
    PlayerPrefs::SetInt("music", 7);
    EXPECT_TRUE(ObservablePrefBool("music", false).Value());
}

TEST_F(ObservablePrefTest, DateDefaultComesBackAsLocal) {
    ObservablePrefDateTime gift("gift", DateTime::UnixEpoch());
    EXPECT_EQ(gift.Value(), DateTime::UnixEpoch());
    // Equality of dates looks at the moment alone, so the line above would pass for either kind
    // and the kind needs its own check.
    EXPECT_EQ(gift.Value().kind(), DateTime::Kind::Local);
    int calls = 0;
    gift.AddObserver([&] { ++calls; });
    gift.SetValue(DateTime::UnixEpoch());  // the same moment marked Utc
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("gift"));
}

TEST_F(ObservablePrefTest, AnnouncedKeyChangesReloadEveryPreference) {
    ObservablePrefInt coins("coins", 0);
    ObservablePrefString name("name", "");
    int calls = 0;
    coins.AddObserver([&] { ++calls; });
    PlayerPrefs::SetInt("coins", 99);
    PlayerPrefs::SetString("name", "Glimmet");
    TavPlayerPrefs::OnKeysChanged(Strings{"unrelated"});  // the keys named are not looked at
    EXPECT_EQ(coins.Value(), 99);
    EXPECT_EQ(name.Value(), "Glimmet");
    // The reload bypasses observers, including the one that saves. If it did not, loading a value
    // would write it straight back.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(store->flushes, 0);  // a reload does not write back
}

TEST_F(ObservablePrefTest, DestroyedPreferenceLeavesNoListenerBehind) {
    // Counted relative to the start, so the test does not depend on listeners registered
    // elsewhere.
    const std::size_t before = TavPlayerPrefs::KeyChangeListenerCount();
    {
        auto coins = std::make_unique<ObservablePrefInt>("coins", 0);
        EXPECT_EQ(TavPlayerPrefs::KeyChangeListenerCount(), before + 1);
    }
    EXPECT_EQ(TavPlayerPrefs::KeyChangeListenerCount(), before);
    // With the listener left behind this would reach freed memory (AddressSanitizer reports it).
    PlayerPrefs::SetInt("coins", 5);
    TavPlayerPrefs::OnKeysChanged(Strings{"coins"});
    // Loads the 5 stored above, then must move to 6: removing one listener has to leave later ones
    // working.
    ObservablePrefInt survivor("coins", 0);
    PlayerPrefs::SetInt("coins", 6);
    TavPlayerPrefs::OnKeysChanged(Strings{"coins"});
    EXPECT_EQ(survivor.Value(), 6);
}

TEST_F(ObservablePrefTest, ReinitialisingRebindsInsteadOfDoublingCallbacks) {
    ObservablePrefInt pref;
    EXPECT_FALSE(pref.bound());
    pref.Initialize("a", 1);
    // The second call has to drop the first binding's listener and saving observer. With both left
    // in place there would be two listeners, and SetValue(5) would flush twice.
    pref.Initialize("b", 2);
    EXPECT_EQ(TavPlayerPrefs::KeyChangeListenerCount(), 1u);
    pref.SetValue(5);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(StoredAs<int32_t>("b"), 5);
    EXPECT_EQ(store->flushes, 1);
}

TEST_F(ObservablePrefTest, UnboundPreferenceSavesNothing) {
    ObservablePrefInt pref;
    // The value may change without a key, but nothing reaches the store, not even the library's
    // version key.
    pref.SetValue(3);
    pref.Save();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(store->flushes, 0);
    EXPECT_TRUE(log.Contains("has no key"));
}

TEST_F(ObservablePrefTest, ExplicitSaveWritesTheCurrentValue) {
    ObservablePrefInt coins("coins", 12);
    // Save does not compare with the default or wait for a change, so it is the way to get an
    // untouched default of 12 into the store.
    coins.Save();
    EXPECT_EQ(StoredAs<int32_t>("coins"), 12);
    EXPECT_EQ(store->flushes, 1);
}

TEST_F(ObservablePrefTest, DictionaryMakesEachFullKeyOnce) {
    // Stored before the dictionary exists, so that the entry for "4" has something to load in
    // place of the default -1.
    PlayerPrefs::SetInt("LevelSteps_4", 9);
    ObservablePrefDictionary<ObservablePrefInt, int> steps("LevelSteps_", -1);
    const std::size_t listeners = TavPlayerPrefs::KeyChangeListenerCount();

    // The first use of a key creates its preference under prefix plus key, with nothing in
    // between: "LevelSteps_" and "3" give "LevelSteps_3". Later uses return the same object. The
    // reference is used again after "4" has been added, so entries must not move when the
    // dictionary grows.
    ObservablePrefInt& level3 = steps["3"];
    EXPECT_EQ(&steps["3"], &level3);
    EXPECT_EQ(level3.key(), "LevelSteps_3");
    EXPECT_EQ(level3.Value(), -1);
    EXPECT_EQ(steps["4"].Value(), 9);
    EXPECT_EQ(steps.values().size(), 2u);
    // Two entries, two listeners: asking for "3" a second time added none.
    EXPECT_EQ(TavPlayerPrefs::KeyChangeListenerCount(), listeners + 2);

    level3.SetValue(14);
    EXPECT_EQ(StoredAs<int32_t>("LevelSteps_3"), 14);
    EXPECT_EQ(steps["3"].Value(), 14);
    EXPECT_EQ(steps.values().size(), 2u);
    EXPECT_EQ(steps.keyPrefix(), "LevelSteps_");
    EXPECT_EQ(steps.defaultValue(), -1);
}

} // namespace
