// The behaviour the game relies on from every store: the in-memory one, the
// durable one while open, and the durable one read back after a reopen.
#include "PrefsTestSupport.h"

#include <cstdint>
#include <limits>

namespace prefs_test {
namespace {

using engine::PlayerPrefs;
using engine::PrefValue;

// One way to run every contract test. The reopen flag needs a durable store, since Reread opens
// the folder again.
struct StoreMode {
    const char* name;
    bool durable;
    bool reopen;
};

class PrefStoreContract : public ::testing::TestWithParam<StoreMode> {
protected:
    // Closing first drops whatever an earlier test left open, so the Memory mode starts on the
    // empty in-memory store.
    void SetUp() override {
        PlayerPrefs::Close();
        if (GetParam().durable) {
            ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        }
        EXPECT_EQ(PlayerPrefs::IsDurable(), GetParam().durable);
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // In the reopen mode, what was written so far is flushed and then read
    // back by a fresh store on the same folder.
    void Reread() {
        // In the other two modes this does nothing, so the same checks then run against changes
        // that were not flushed yet.
        if (!GetParam().reopen) return;
        // A failed ASSERT leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
    }

    QuietLog quiet_;
    // Destroyed after TearDown has closed the store, so the folder is removed once nothing writes
    // to it.
    TempDir dir_;
};

// A getter does not convert: asking for the float of "coins" gives the default 9.5, not 42. Keys
// are case-sensitive, so "Coins" is simply missing.
TEST_P(PrefStoreContract, GettersGiveTheValueOnlyForItsOwnKind) {
    PlayerPrefs::SetInt("coins", 42);
    PlayerPrefs::SetFloat("volume", 0.25f);
    PlayerPrefs::SetString("name", "Mina");
    ASSERT_NO_FATAL_FAILURE(Reread());

    struct Row {
        const char* key;
        int32_t asInt;
        float asFloat;
        const char* asString;
    };
    // Defaults: -7, 9.5f, "fallback".
    const Row rows[] = {
        {"coins", 42, 9.5f, "fallback"},
        {"volume", -7, 0.25f, "fallback"},
        {"name", -7, 9.5f, "Mina"},
        {"missing", -7, 9.5f, "fallback"},
        {"Coins", -7, 9.5f, "fallback"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(PlayerPrefs::GetInt(row.key, -7), row.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat(row.key, 9.5f), row.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString(row.key, "fallback"), row.asString);
    }
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Name"));
    EXPECT_FALSE(PlayerPrefs::Get("missing").has_value());
    ASSERT_TRUE(PlayerPrefs::Get("volume").has_value());
    EXPECT_TRUE(SameValue(*PlayerPrefs::Get("volume"), PrefValue(0.25f)));
}

// One key passes through int, text, float and int again. After each step it must still be the
// single key, with no leftover of the old kind beside it.
TEST_P(PrefStoreContract, SettingAnotherKindReplacesValueAndKind) {
    const PrefValue steps[] = {PrefValue(int32_t{3}), PrefValue(std::string("three")), PrefValue(3.5f),
                               PrefValue(int32_t{-3})};
    for (const PrefValue& value : steps) {
        PlayerPrefs::Set("level", value);
        ASSERT_NO_FATAL_FAILURE(Reread());
        ASSERT_TRUE(PlayerPrefs::Get("level").has_value());
        EXPECT_TRUE(SameValue(*PlayerPrefs::Get("level"), value)) << "step " << value.index();
        EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"level"});
    }
    // The last step stored an int, so the text and float getters fall back even though the key
    // once held both kinds.
    EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("level", 1.0f), 1.0f);
}

TEST_P(PrefStoreContract, DeletesAndDeleteAllLast) {
    // Quotes and SQL in a key must be treated as plain data, both when it is stored and when it is
    // deleted.
    const std::string sqlKey = "'); DROP TABLE prefs;--";
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString(sqlKey, "x");
    PlayerPrefs::SetFloat("c", 2.5f);
    PlayerPrefs::SetInt("d", 4);
    ASSERT_NO_FATAL_FAILURE(Reread());

    // These calls pile up before one flush, so the last call per key has to win: "d" ends as 40
    // and "temp" leaves no trace. Deleting a key that was never set is harmless.
    PlayerPrefs::DeleteKey(sqlKey);
    PlayerPrefs::DeleteKey("never-set");
    PlayerPrefs::DeleteKey("d");
    PlayerPrefs::SetInt("d", 40);  // deleted, then set again before the flush
    PlayerPrefs::SetInt("temp", 5);
    PlayerPrefs::DeleteKey("temp");  // set, then deleted before the flush
    EXPECT_FALSE(PlayerPrefs::HasKey(sqlKey));
    ASSERT_NO_FATAL_FAILURE(Reread());
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 40);

    // The wipe must hit what was stored before it and spare what is set after it, so "after"
    // survives although both belong to the same flush.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("after", 3);
    PlayerPrefs::SetInt("gone-again", 6);
    PlayerPrefs::DeleteKey("gone-again");
    ASSERT_NO_FATAL_FAILURE(Reread());
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"after"});
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 3);

    // Now nothing follows the wipe, so the flush has to carry the wipe alone.
    PlayerPrefs::DeleteAll();
    ASSERT_NO_FATAL_FAILURE(Reread());
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

// Covers values a store could quietly change: 3.0f must stay a float, "123" must stay text, and
// negative zero must keep its sign, which SameValue checks bit for bit. The texts with an embedded
// nul give their length, because building from the bare literal would stop at the nul. The long
// text has exactly kMaxPrefTextBytes bytes and must still be accepted whole.
TEST_P(PrefStoreContract, AwkwardKeysAndValuesComeBackExactly) {
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"int.zero", int32_t{0}},
        {"float.tenth", 0.1f},
        {"float.negative-zero", -0.0f},
        {"float.smallest", std::numeric_limits<float>::denorm_min()},
        {"float.max", std::numeric_limits<float>::max()},
        {"float.lowest", std::numeric_limits<float>::lowest()},
        {"float.inf", std::numeric_limits<float>::infinity()},
        {"float.-inf", -std::numeric_limits<float>::infinity()},
        {"float.nan", std::numeric_limits<float>::quiet_NaN()},
        {"float.whole", 3.0f},
        {"text.empty", std::string()},
        {"text.digits", std::string("123")},
        {"text.decimal", std::string("1.5")},
        {"text.utf8", std::string("Mintabelle \xC3\xBC \xE9\x9B\xAA \xF0\x9F\x90\xB8")},
        {"text.escapes", std::string("a\nb\r\n\t\"q\" \\ '")},
        {"text.nul", std::string("a\0b", 3)},
        {"text.sql", std::string("'); DROP TABLE prefs;--")},
        {"text.long", std::string(engine::kMaxPrefTextBytes, 'x')},
        {"'); DROP TABLE prefs;--", int32_t{7}},
        {"\"double\" and 'single' quotes", std::string("v")},
        {"key = ? OR 1=1", int32_t{9}},
        {"", int32_t{5}},
        {std::string("nul\0key", 7), int32_t{8}},
        {"Case", int32_t{1}},
        {"case", int32_t{2}},
    };
    // All entries go in before the first check, so "Case" and "case" would overwrite each other if
    // keys were folded.
    for (const auto& [key, value] : cases) PlayerPrefs::Set(key, value);
    ASSERT_NO_FATAL_FAILURE(Reread());

    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : cases) {
        expectedKeys.push_back(key);
        const std::optional<PrefValue> stored = PlayerPrefs::Get(key);
        ASSERT_TRUE(stored.has_value()) << "missing key '" << key << "'";
        EXPECT_TRUE(SameValue(*stored, value)) << "key '" << key << "'";
    }
    // Keys must come back in plain byte order: the empty key first, and "Case" before "case".
    std::sort(expectedKeys.begin(), expectedKeys.end());
    EXPECT_EQ(PlayerPrefs::Keys(), expectedKeys);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreContract,
                         ::testing::Values(StoreMode{"Memory", false, false}, StoreMode{"Durable", true, false},
                                           StoreMode{"DurableReopened", true, true}),
                         [](const ::testing::TestParamInfo<StoreMode>& info) { return info.param.name; });

} // namespace
} // namespace prefs_test
