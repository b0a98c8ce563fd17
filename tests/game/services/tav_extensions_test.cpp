/*
 * Checks the free helper functions for transforms, angles, images, maps, lists, random picks and
 * scene searches. The random helpers are tested in two ways: by seeding the engine's Random,
 * working out the expected result, seeding again with the same number and calling the helper, and
 * by counting many draws against a tolerance. Tests that need game objects use the fixture, which
 * also collects the names of destroyed Marker components through a global pointer.
 */
#include "game/services/TavExtensions.h"

#include "engine/ui/Image.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

using namespace engine;
using namespace Tavrin::TavExtensions;
using testing_support::EngineTest;

namespace {

// Null except while a TavExtensionsTest fixture exists. Marker::OnDestroy checks it, because
// components have no other way to reach the running test.
std::vector<std::string>* g_destroyed = nullptr;

struct Marker : Component {
    std::string label;
    void OnDestroy() override {
        if (g_destroyed) g_destroyed->push_back(name());
    }
};

class TavExtensionsTest : public EngineTest {
protected:
    TavExtensionsTest() { g_destroyed = &destroyed; }
    // Runs before the member vector and the EngineTest base are destroyed, so markers that die
    // with the engine find null and not a dead vector.
    ~TavExtensionsTest() override { g_destroyed = nullptr; }

    GameObject& Child(GameObject& parent, const std::string& name) {
        GameObject& child = GameObject::Create(name);
        child.transform().SetParent(&parent.transform(), false);
        return child;
    }

    std::vector<std::string> destroyed;
};

// ---- transforms -------------------------------------------------------------

TEST_F(TavExtensionsTest, ClearChildrenDestroysEveryChildFromTheLast) {
    GameObject& parent = GameObject::Create("Parent");
    Child(parent, "A").AddComponent<Marker>();
    GameObject& b = Child(parent, "B");
    b.AddComponent<Marker>();
    Child(b, "B1").AddComponent<Marker>();
    Child(parent, "C").AddComponent<Marker>();
    Ref<GameObject> parentRef(&parent);

    ClearChildren(parent.transform());
    EXPECT_EQ(parent.transform().childCount(), 3);  // destruction waits for the end of the frame
    Frame();
    EXPECT_EQ(parent.transform().childCount(), 0);
    // Children go from the last to the first, and each takes its subtree along, parent before
    // child: C, then B followed by B1, then A. A forward walk would give A first.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "B1", "A"}));
    EXPECT_NE(parentRef, nullptr);
}

// At each level the direct children are all compared before any subtree is entered. For "Leaf",
// Root has no such child, so the search enters A and finds A's own Leaf, although a plain
// depth-first walk would meet the one under A1 first.
TEST_F(TavExtensionsTest, FindDeepChildPrefersDirectChildrenThenSearchesEachSubtreeInOrder) {
    // Root ─ A ─ A1 ─ Deep
    //        │    └─ Leaf
    //        ├─ Leaf
    //        └─ Twin
    //      ─ B ─ Deep
    //      ─ Twin
    GameObject& root = GameObject::Create("Root");
    GameObject& a = Child(root, "A");
    GameObject& a1 = Child(a, "A1");
    GameObject& a1Deep = Child(a1, "Deep");
    Child(a1, "Leaf");
    GameObject& aLeaf = Child(a, "Leaf");
    Child(a, "Twin");
    GameObject& b = Child(root, "B");
    Child(b, "Deep");
    GameObject& twin = Child(root, "Twin");

    struct Case {
        const char* name;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Twin", &twin},      // the direct child, though A's subtree comes first
        {"Deep", &a1Deep},    // depth first through A before B's shallower one
        {"Leaf", &aLeaf},     // inside A, A's direct child before A1's subtree
        {"A1", &a1},
        {"Missing", nullptr},
        {"Root", nullptr},    // the start itself is not a child
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* found = FindDeepChild(root.transform(), c.name);
        // Compares game objects, with null standing for not found, so hits and misses share one
        // check.
        EXPECT_EQ(found ? &found->gameObject() : nullptr, c.expected);
    }
}

// ---- angles ---------------------------------------------------------------

TEST(TavExtensionsAngles, AnglesAreAtan2OfTheVector) {
    struct Case {
        Vec2 vector;
        float degrees;
    };
    // Length does not matter: (3, 0) gives 0 like (1, 0). Results run from -180 to 180, so
    // straight down is -90 and not 270, and (-1, 0) gives +180 because its y is positive zero.
    const Case cases[] = {{{1, 0}, 0},   {{0, 1}, 90},    {{-1, 0}, 180}, {{0, -1}, -90},
                          {{1, 1}, 45},  {{-1, -1}, -135}, {{3, 0}, 0},   {{0.5f, -0.5f}, -45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vector.x << ", " << c.vector.y);
        EXPECT_NEAR(Angle(c.vector), c.degrees, 1e-4f);
        EXPECT_NEAR(AngleRadians(c.vector), c.degrees * 3.14159265f / 180.0f, 1e-6f);
    }
}

// ---- pictures -------------------------------------------------------------

TEST_F(TavExtensionsTest, GetNativeSizeIsTheSpriteRectInWorldUnits) {
    Image& image = GameObject::Create("Picture").AddComponent<Image>();
    struct Case {
        float width, height, pixelsPerUnit;
        Vec2 expected;
    };
    // Each side is divided by the pixels per unit: 200 / 100 = 2 and 50 / 100 = 0.5. The 12 and 34
    // given to every sprite must have no effect on the size.
    const Case cases[] = {{200, 50, 100, {2, 0.5f}}, {64, 128, 32, {2, 4}}, {30, 30, 100, {0.3f, 0.3f}}};
    for (const Case& c : cases) {
        image.sprite = std::make_shared<Sprite>(Sprite{"pic", 12, 34, c.width, c.height, c.pixelsPerUnit});
        const Vec2 size = GetNativeSize(image);
        EXPECT_FLOAT_EQ(size.x, c.expected.x);
        EXPECT_FLOAT_EQ(size.y, c.expected.y);
    }
    // With no sprite there is nothing to measure, so the size is zero and a line is logged.
    image.sprite.reset();
    EXPECT_EQ(GetNativeSize(image), Vec2(0, 0));
    EXPECT_TRUE(log.Contains("no sprite"));
}

// ---- maps -----------------------------------------------------------------

TEST(TavExtensionsMaps, RemoveGivesTheValueOnlyWhenTheKeyWasThere) {
    std::map<std::string, int> map{{"a", 1}, {"b", 2}};
    int value = -1;
    EXPECT_TRUE(Remove(map, "a", value));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(map.count("a"), 0u);
    // Reset to a value the map never held, so the failed call can be seen to leave the output
    // untouched.
    value = -1;
    EXPECT_FALSE(Remove(map, "a", value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(map.size(), 1u);
}

// Keys found only in the target stay in all cases. The source can be passed by pointer, and null
// then means there is nothing to add.
TEST(TavExtensionsMaps, AddCollectionAddsMissingKeysAndOverwritesOnlyWhenAsked) {
    const std::map<std::string, int> from{{"a", 10}, {"c", 30}};
    struct Case {
        const char* label;
        const std::map<std::string, int>* from;
        bool overwrite;
        std::map<std::string, int> expected;
    };
    const Case cases[] = {
        {"keep", &from, false, {{"a", 1}, {"b", 2}, {"c", 30}}},
        {"overwrite", &from, true, {{"a", 10}, {"b", 2}, {"c", 30}}},
        {"null from", nullptr, true, {{"a", 1}, {"b", 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::map<std::string, int> to{{"a", 1}, {"b", 2}};
        AddCollection(to, c.from, c.overwrite);
        EXPECT_EQ(to, c.expected);
    }
    // Also covers hashed maps, a source passed directly, and the omitted flag, which keeps
    // existing values: key 1 stays "one" and only key 2 is added.
    std::unordered_map<int, std::string> hashed{{1, "one"}};
    AddCollection(hashed, std::unordered_map<int, std::string>{{1, "uno"}, {2, "dos"}});
    EXPECT_EQ(hashed, (std::unordered_map<int, std::string>{{1, "one"}, {2, "dos"}}));
}

// A missing key gives the value type's own empty state: 0 for int, an empty string, null for a
// pointer. The map is const, so the lookup cannot insert the key as operator[] would.
TEST(TavExtensionsMaps, GetOrDefaultGivesTheValueOrTheTypesDefault) {
    const std::map<std::string, int> counts{{"a", 4}};
    EXPECT_EQ(GetOrDefault(counts, "a"), 4);
    EXPECT_EQ(GetOrDefault(counts, "z"), 0);
    const std::map<std::string, std::string> names{{"a", "Alba"}};
    EXPECT_EQ(GetOrDefault(names, "z"), "");
    int target = 0;
    const std::map<int, int*> pointers{{1, &target}};
    EXPECT_EQ(GetOrDefault(pointers, 1), &target);
    EXPECT_EQ(GetOrDefault(pointers, 2), nullptr);
    EXPECT_EQ(counts.size(), 1u);
}

TEST(TavExtensionsMaps, GetOrInsertNewStoresANewValueAndReturnsTheStoredOne) {
    std::map<std::string, std::vector<int>> lists{{"a", {1}}};
    // The result is a reference into the map, so push_back changes the stored vector. Had a copy
    // been returned, "b" would stay empty and "a" would stay {1}.
    GetOrInsertNew(lists, "b").push_back(2);
    GetOrInsertNew(lists, "a").push_back(3);
    EXPECT_EQ(lists, (std::map<std::string, std::vector<int>>{{"a", {1, 3}}, {"b", {2}}}));
    EXPECT_EQ(&GetOrInsertNew(lists, "b"), &lists["b"]);

    // For a shared_ptr value, new means a freshly made string and not the null pointer that
    // default construction would give. The second call has to return the same object, not replace
    // it.
    std::map<int, std::shared_ptr<std::string>> shared;
    std::shared_ptr<std::string>& made = GetOrInsertNew(shared, 7);
    ASSERT_NE(made, nullptr);
    *made = "seven";
    EXPECT_EQ(*shared.at(7), "seven");
    EXPECT_EQ(GetOrInsertNew(shared, 7).get(), made.get());
}

// ---- lists ----------------------------------------------------------------

TEST(TavExtensionsLists, RemoveLastTakesTheLastItemAndRefusesAnEmptyList) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(RemoveLast(list), "c");
    EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));
    std::vector<int> empty;
    // An empty vector has no last item, and calling back() or pop_back() on it would be undefined,
    // so the helper has to throw first.
    EXPECT_THROW(RemoveLast(empty), std::out_of_range);
}

// For each seed the index is drawn by hand, then the generator is rewound to the same seed for the
// helper. The upper bound of the integer Range is exclusive, so the size itself can be passed.
TEST(TavExtensionsLists, SelectRandomDrawsAnIndexFromTheEngineRandom) {
    std::vector<int> list{10, 20, 30, 40, 50};
    std::vector<int> seen(list.size(), 0);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        Random::InitState(seed);
        const int index = Random::Range(0, static_cast<int>(list.size()));
        Random::InitState(seed);
        int& picked = SelectRandom(list);
        // Compares addresses, which proves the helper returns a reference to the list's own
        // element and not a copy.
        ASSERT_EQ(&picked, &list[static_cast<std::size_t>(index)]) << "seed " << seed;
        ++seen[static_cast<std::size_t>(index)];
    }
    // Over the 300 seeds every position must come up at least once, the first and the last
    // included.
    for (int count : seen) EXPECT_GT(count, 0);
}

TEST(TavExtensionsLists, SelectRandomOnAnEmptyListSaysWhy) {
    const std::vector<int> empty;
    try {
        SelectRandom(empty);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Cannot select a random item from an empty list");
    }
}

// The pick the algorithm makes with the generator in its current state.
template <class Weight>
int ExpectedPick(const std::vector<Weight>& weights) {
    // Draws r below the total and returns the first item whose running sum passes it. For {1, 3,
    // 0, 2} the total is 6 and the sums are 1, 4, 4, 6: r = 0 gives item 0, r = 1 to 3 gives item
    // 1, and r = 4 or 5 gives item 3.
    Weight total = 0;
    for (Weight w : weights) total += w;
    // A total of zero or less cannot be drawn from, so every item then counts as 1 and the total
    // becomes the item count. {-3, -2} sums to -5 and is drawn as two equal items.
    const bool uniform = weights.empty() || total <= 0;
    if (uniform) total = static_cast<Weight>(weights.size());
    Weight r;
    // Integer and floating-point weights use different Range overloads, and the helper must pick
    // the same one or the results part ways.
    if constexpr (std::is_integral_v<Weight>) r = Random::Range(0, total);
    else r = Random::Range(0.0f, total);
    Weight running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += uniform ? 1 : weights[i];
        // The strict comparison is what skips a weight of zero: for {0, 7} and r = 0 the first sum
        // is 0, which does not pass r, so item 1 is taken.
        if (running > r) return static_cast<int>(i);
    }
    // Reached when no sum passes r, as when a float draw equals the total. The last item is then
    // the answer.
    return static_cast<int>(weights.size()) - 1;
}

// Runs each weight list under 200 seeds, once through ExpectedPick and once through
// WeightedRandom, each time starting from the same generator state.
template <class Weight>
void CheckAgainstAlgorithm(const std::vector<std::vector<Weight>>& cases) {
    for (const auto& weights : cases) {
        std::vector<int> items(weights.size());
        std::iota(items.begin(), items.end(), 0);
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            Random::InitState(seed);
            const int expected = ExpectedPick(weights);
            // The next value after the reference pick marks how far the generator has moved.
            // Reading the same value after WeightedRandom shows that it used up as many draws.
            const float after = Random::value();
            Random::InitState(seed);
            // Each item is its own index, so the callback can look up its weight and the picked
            // item can be compared with the expected index directly.
            const int* picked = WeightedRandom(items, [&](int item) { return weights[static_cast<std::size_t>(item)]; });
            ASSERT_NE(picked, nullptr);
            ASSERT_EQ(*picked, expected) << "case of " << weights.size() << " weights, seed " << seed;
            ASSERT_EQ(Random::value(), after) << "it draws exactly once";
        }
    }
}

TEST(TavExtensionsLists, WeightedRandomFollowsTheWeightedPick) {
    // Covers mixed weights, a zero between others and at the front, a single item, and totals of
    // zero or less, which fall back to the uniform pick. {-1, 1} sums to exactly 0 and so belongs
    // to that last group.
    CheckAgainstAlgorithm<int>({{1, 3, 0, 2}, {0, 0, 0}, {-1, 1}, {-3, -2}, {5}, {0, 7}});
    CheckAgainstAlgorithm<float>({{0.5f, 1.5f, 0}, {0, 0}, {-1, 0.5f}, {2.5f}, {0.25f, 0.25f, 0.5f}});
}

TEST(TavExtensionsLists, WeightedRandomWithAllWeightsZeroPicksUniformly) {
    const std::vector<char> items{'a', 'b', 'c', 'd'};
    constexpr int kDraws = 8000;
    for (bool floatWeights : {false, true}) {
        SCOPED_TRACE(floatWeights ? "float weights" : "int weights");
        // A fixed seed makes the counts the same on every run, so the tolerance cannot fail by
        // chance now and then.
        Random::InitState(7);
        std::map<char, int> counts;
        for (int i = 0; i < kDraws; ++i) {
            // The callback's return type decides whether the integer or the float draw is used, so
            // 0.0f and 0 exercise different paths.
            const char* picked = floatWeights ? WeightedRandom(items, [](char) { return 0.0f; })
                                              : WeightedRandom(items, [](char) { return 0; });
            ++counts[*picked];
        }
        // Each of four items is expected 8000 / 4 = 2000 times, give or take 400.
        for (char item : items) EXPECT_NEAR(counts[item], kDraws / 4, kDraws / 20) << item;
    }
}

TEST(TavExtensionsLists, WeightedRandomFollowsTheWeightsAndSkipsWeightlessItems) {
    const std::vector<int> items{0, 1, 2};
    Random::InitState(11);
    std::vector<int> counts(3, 0);
    constexpr int kDraws = 8000;
    // Weights 1, 0 and 3 total 4, so item 2 should take three quarters of the draws, 6000 give or
    // take 400, and item 1 none at all.
    for (int i = 0; i < kDraws; ++i) ++counts[*WeightedRandom(items, [](int item) { return item == 0 ? 1 : item == 1 ? 0 : 3; })];
    EXPECT_EQ(counts[1], 0);
    EXPECT_NEAR(counts[2], kDraws * 3 / 4, kDraws / 20);

    const std::vector<int> none;
    // An empty list gives null here, whereas SelectRandom throws, so callers have to check the
    // pointer before using it.
    EXPECT_EQ(WeightedRandom(none, [](int) { return 1; }), nullptr);
    EXPECT_EQ(WeightedRandom(none, [](int) { return 1.0f; }), nullptr);
}

// At place i the partner is drawn from i to the end, i itself included, so a list of 9 uses 8
// draws. Changing the direction or the range would give another order for the same seed.
TEST(TavExtensionsLists, ShuffleIsAPermutationMadeBySwapsFromTheFront) {
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        std::vector<int> list(9);
        std::iota(list.begin(), list.end(), 0);
        std::vector<int> expected = list;
        Random::InitState(seed);
        for (int i = 0; i + 1 < static_cast<int>(expected.size()); ++i)
            std::swap(expected[static_cast<std::size_t>(i)],
                      expected[static_cast<std::size_t>(Random::Range(i, static_cast<int>(expected.size())))]);
        Random::InitState(seed);
        Shuffle(list);
        ASSERT_EQ(list, expected) << "seed " << seed;
        // Sorting must give back 0 to 8, which shows that no item was lost or doubled.
        std::sort(list.begin(), list.end());
        for (int i = 0; i < 9; ++i) ASSERT_EQ(list[static_cast<std::size_t>(i)], i);
    }
    // Neither list has a pair to swap, so both must come through unchanged.
    std::vector<int> empty, one{5};
    Shuffle(empty);
    Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

// Follows where item 0 ends up over 4000 shuffles. Each of the four places should get about 1000,
// give or take 200, and a biased choice of swap partner would tilt these counts.
TEST(TavExtensionsLists, ShuffleLeavesEveryPlaceEquallyLikely) {
    Random::InitState(3);
    constexpr int kRuns = 4000;
    std::vector<int> firstItemAt(4, 0);
    for (int run = 0; run < kRuns; ++run) {
        std::vector<int> list{0, 1, 2, 3};
        Shuffle(list);
        ++firstItemAt[static_cast<std::size_t>(std::find(list.begin(), list.end(), 0) - list.begin())];
    }
    for (int count : firstItemAt) EXPECT_NEAR(count, kRuns / 4, kRuns / 20);
}

// ---- scenes ---------------------------------------------------------------

TEST_F(TavExtensionsTest, FindObjectsOfTypeAllIncludesInactiveOnesSceneByScene) {
    GameObject& kept = GameObject::Create("Kept");
    kept.AddComponent<Marker>().label = "kept";
    // Moves the object out of the active scene, which is why it is listed last although it was
    // created first.
    DontDestroyOnLoad(kept);

    GameObject& root = GameObject::Create("Root");
    root.AddComponent<Marker>().label = "root";
    GameObject& hidden = Child(root, "Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<Marker>().label = "inactive child";
    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    off.AddComponent<Marker>().label = "inactive root";

    Template tpl("Thing", [] () -> GameObject& {
        GameObject& thing = GameObject::Create("Thing");
        thing.AddComponent<Marker>().label = "prototype";
        return thing;
    });
    // Brings the prototype into being before the search, since its absence from the results proves
    // nothing if it was never built.
    tpl.Prototype();

    std::vector<Marker*> found{nullptr};  // appends to what is there
    FindObjectsOfTypeAll(found);
    std::vector<std::string> labels;
    for (Marker* m : found) labels.push_back(m ? m->label : "(kept entry)");
    EXPECT_EQ(labels, (std::vector<std::string>{"(kept entry)", "root", "inactive child", "inactive root", "kept"}));
}

} // namespace
