// Progress read from a damaged or edited store is brought into range: no
// negative counters or coins, no more levels completed than there are.
#include "MasterFixture.h"

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

// Feeds single stored values to a waking controller and checks what its getter returns, one test
// run per table row. Each row holds the key, the raw value, the getter to call and the value
// expected after clamping, so a new case needs only a new row.
constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

struct StoredValue {
    const char* key;
    int32_t stored;
    int (*read)(const MasterController&);
    int expected;
};

// Inside the fixture's tests this name means MasterTest::Levels, which builds the level files; the
// table below is outside the class and gets this function.
int Levels(const MasterController& mc) { return mc.LevelsComplete(); }
int Coins(const MasterController& mc) { return mc.CurrentCoins(); }
int BestEndless(const MasterController& mc) { return mc.GetHighestEndlessScore(); }

// The upper limit of 20 is the fixture's kLevels. The endless score has no upper limit, so the
// highest int passes unchanged.
const StoredValue kStoredValues[] = {
    {"LevelsComplete", kLowest, Levels, 0},
    {"LevelsComplete", kHighest, Levels, 20},
    {"LevelsComplete", 7, Levels, 7},
    {"CurrentCoins", -5, Coins, 0},
    {"HighestEndlessScore", kLowest, BestEndless, 0},
    {"HighestEndlessScore", kHighest, BestEndless, kHighest},
};

// GoogleTest finds this by argument lookup and uses it to show the parameter in its output.
void PrintTo(const StoredValue& c, std::ostream* out) { *out << c.key << "=" << c.stored; }

class SavedRangeTest : public MasterTest, public ::testing::WithParamInterface<StoredValue> {};

TEST_P(SavedRangeTest, StoredProgressOutOfRangeIsClampedOnRead) {
    const StoredValue& c = GetParam();
    engine::PlayerPrefs::SetInt(c.key, c.stored);
    MasterController& mc = Wake();
    EXPECT_EQ(c.read(mc), c.expected);
    // A value that had to be changed is logged once; one already in range is not.
    EXPECT_EQ(log.Count("Stored " + std::string(c.key) + " is"), c.stored == c.expected ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Values, SavedRangeTest, ::testing::ValuesIn(kStoredValues));

} // namespace
