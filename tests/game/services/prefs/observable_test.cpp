// Observable values: who is told of a change and when, their texts, and
// finding them by name.
#include "engine/core/Log.h"
#include "game/services/prefs/DateTime.h"
#include "game/services/prefs/Observable.h"
#include "game/services/prefs/ObservablePref.h"
#include "game/services/prefs/ObservableRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tavrin::DateTime;
using Strings = std::vector<std::string>;

namespace {

// Covers a value that reports its changes, and the registry that finds such values by name.
// SetValue compares first, stores a differing value and then calls the observers in the order they
// were added; they take no argument and read the new value themselves. Find splits a name into
// type and property, asks the registry for the type's current instance, then for the property, and
// checks the value type. A failed look-up returns a null pointer with an error text. The registry
// is static, so what a test publishes has to be withdrawn before the objects behind it go away.
TEST(Observable, ConstructionNotifiesNoOneAndReadsAsItsValue) {
    Observable<int> plain;
    EXPECT_EQ(plain.Value(), 0);
    Observable<int> coins(25);
    // The implicit conversion lets an observable stand where its plain value is expected, as in
    // the sum below.
    const int asInt = coins;
    EXPECT_EQ(asInt, 25);
    EXPECT_EQ(coins + 1, 26);
    Observable<std::string> name;
    EXPECT_EQ(name.Value(), "");
}

TEST(Observable, ChangesCallObserversInOrderAndEqualValuesCallNone) {
    Observable<int> coins(10);
    Strings calls;
    // The text records both who was called and what Value() gave at that moment: "a12" shows that
    // the new value is in place before the first observer runs.
    coins.AddObserver([&] { calls.push_back("a" + std::to_string(coins.Value())); });
    coins.AddObserver([&] { calls.push_back("b" + std::to_string(coins.Value())); });
    coins.SetValue(10);
    EXPECT_TRUE(calls.empty());
    coins.SetValue(12);
    EXPECT_EQ(calls, (Strings{"a12", "b12"}));
    coins.SetValue(12);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(Observable, RemovedObserversAreNotCalled) {
    Observable<int> value;
    int first = 0, second = 0;
    const CallbackId a = value.AddObserver([&] { ++first; });
    value.AddObserver([&] { ++second; });
    // An id works once. Using it again, or passing a default-made id that was never handed out,
    // returns false and leaves the other observers alone.
    EXPECT_TRUE(value.RemoveObserver(a));
    EXPECT_FALSE(value.RemoveObserver(a));
    EXPECT_FALSE(value.RemoveObserver(CallbackId{}));
    value.SetValue(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST(Observable, ObserverRemovedDuringANotificationIsNotCalledInIt) {
    Observable<int> value;
    Strings calls;
    CallbackId third;
    // The lambda refers to first while first is still being initialised. That works because it
    // reads the id only when SetValue runs, after AddObserver has returned it.
    CallbackId first = value.AddObserver([&] {
        calls.push_back("first");
        value.RemoveObserver(first);  // itself: the others still run
        value.RemoveObserver(third);  // one whose turn has not come
    });
    value.AddObserver([&] { calls.push_back("second"); });
    third = value.AddObserver([&] { calls.push_back("third"); });
    // The first observer removes itself and the third, so this round calls "first" and "second".
    // The next round has only "second" left.
    value.SetValue(1);
    EXPECT_EQ(calls, (Strings{"first", "second"}));
    calls.clear();
    value.SetValue(2);
    EXPECT_EQ(calls, (Strings{"second"}));
}

TEST(Observable, ObserverAddedDuringANotificationWaitsForTheNext) {
    Observable<int> value;
    Strings calls;
    bool added = false;
    value.AddObserver([&] {
        calls.push_back("first");
        // Without the flag each round would add one more observer, and the second round's list
        // would not settle what is tested.
        if (!added) {
            added = true;
            value.AddObserver([&] { calls.push_back("late"); });
        }
    });
    value.SetValue(1);
    EXPECT_EQ(calls, (Strings{"first"}));
    value.SetValue(2);
    EXPECT_EQ(calls, (Strings{"first", "first", "late"}));
}

TEST(Observable, ObserverMaySetTheValueAgain) {
    Observable<int> value;
    Strings seen;
    value.AddObserver([&] {
        seen.push_back(std::to_string(value.Value()));
        // Sets the value from inside its own notification. Starting at 1, the nested calls give 2
        // and then 3, where the condition ends the chain; without that limit it would recurse
        // endlessly.
        if (value.Value() < 3) value.SetValue(value.Value() + 1);
    });
    value.SetValue(1);
    EXPECT_EQ(seen, (Strings{"1", "2", "3"}));
}

TEST(Observable, DatesCompareByMomentOnly) {
    const DateTime moment = DateTime::FromUtc(2026, 3, 1, 8, 0, 0);
    Observable<DateTime> when(moment.ToLocalTime());
    int calls = 0;
    when.AddObserver([&] { ++calls; });
    // Same moment, other kind: local time replaced by universal time counts as equal, so nobody is
    // called. One second more is a change.
    when.SetValue(moment.ToUniversalTime());
    EXPECT_EQ(calls, 0);
    when.SetValue(moment + std::chrono::seconds(1));
    EXPECT_EQ(calls, 1);
}

TEST(Observable, TextsOfValues) {
    EXPECT_EQ(Observable<int>(-42).ToString(), "-42");
    EXPECT_EQ(Observable<bool>(true).ToString(), "True");
    EXPECT_EQ(Observable<bool>(false).ToString(), "False");
    // Floats use a short form without padding: 0.1f gives "0.1", and 3.0f loses its decimal point
    // altogether.
    EXPECT_EQ(Observable<float>(0.1f).ToString(), "0.1");
    EXPECT_EQ(Observable<float>(2.5f).ToString(), "2.5");
    EXPECT_EQ(Observable<float>(3.0f).ToString(), "3");
    EXPECT_EQ(Observable<std::string>("Mintabelle").ToString(), "Mintabelle");
    EXPECT_EQ(Observable<DateTime>(DateTime::FromUtc(2026, 12, 17, 15, 38, 32)).ToString(),
              "12/17/2026 15:38:32");
    // For pointers the text comes from the pointed-to object's own ToString, and a null pointer
    // gives empty text.
    struct Named {
        std::string ToString() const { return "named"; }
    };
    static Named named;
    EXPECT_EQ(Observable<const Named*>(&named).ToString(), "named");
    EXPECT_EQ(Observable<const Named*>(nullptr).ToString(), "");
}

TEST(Observable, LifeTokenExpiresWithTheObservable) {
    // A weak token lets code that keeps a plain pointer to an observable find out whether it still
    // exists, without keeping it alive.
    std::weak_ptr<const void> token;
    {
        Observable<int> value;
        token = value.LifeToken();
        EXPECT_FALSE(token.expired());
    }
    EXPECT_TRUE(token.expired());
}

// Singletons as the registry sees them.
struct Holder {
    Observable<int> coins{7};
    Observable<float> ratio{0.5f};
};
// Unrelated to Holder; used to publish a property whose getter expects the wrong kind of instance.
struct Other {
    Observable<int> coins{9};
};

// Publishes one type name for each outcome. "Holder" and "Menu.Holder" resolve, "Gone" has an
// instance getter that returns null, "Plain" is declared without an instance, and "Mixed" offers a
// Holder to a getter that wants an Other.
class ObservableFind : public ::testing::Test {
protected:
    ObservableFind() {
        // Captures the fixture, not the pointer's present value, so a test can redirect or clear
        // holder after publishing.
        ObservableRegistry::PublishType<Holder>("Holder", [this] { return holder; });
        ObservableRegistry::Publish<Holder>("Holder", "Coins", [](Holder& h) { return &h.coins; });
        ObservableRegistry::Publish<Holder>("Holder", "Ratio", [](Holder& h) { return &h.ratio; });
        ObservableRegistry::Publish<Holder>("Holder", "Missing", [](Holder&) -> Observable<int>* { return nullptr; });
        ObservableRegistry::PublishType<Holder>("Gone", [] { return static_cast<Holder*>(nullptr); });
        ObservableRegistry::Publish<Holder>("Gone", "Coins", [](Holder& h) { return &h.coins; });
        ObservableRegistry::DeclareType("Plain");
        ObservableRegistry::Publish<Holder>("Plain", "Coins", [](Holder& h) { return &h.coins; });
        ObservableRegistry::PublishType<Holder>("Mixed", [this] { return holder; });
        ObservableRegistry::Publish<Other>("Mixed", "Coins", [](Other& o) { return &o.coins; });
        ObservableRegistry::PublishType<Holder>("Menu.Holder", [this] { return holder; });
        ObservableRegistry::Publish<Holder>("Menu.Holder", "Coins", [](Holder& h) { return &h.coins; });
    }
    ~ObservableFind() override {
        // The published getters refer to this fixture and must not outlive it. "Static" is
        // published only by some tests, so unpublishing an unknown name has to be harmless.
        for (const char* type : {"Holder", "Gone", "Plain", "Mixed", "Menu.Holder", "Static"})
            ObservableRegistry::Unpublish(type);
    }

    Holder instance;
    Holder* holder = &instance;
};

TEST_F(ObservableFind, ResolvesPublishedObservables) {
    ObservableLookup<int> coins = Observable<int>::Find("Holder.Coins");
    ASSERT_TRUE(coins) << coins.error;
    // The address is compared because Find must return the member itself; a copy with an equal
    // value would not follow later changes.
    EXPECT_EQ(coins.observable, &instance.coins);
    EXPECT_TRUE(coins.error.empty());
    ObservableLookup<float> ratio = Observable<float>::Find("Holder.Ratio");
    ASSERT_TRUE(ratio);
    EXPECT_EQ(ratio.observable, &instance.ratio);
    // The name is split at its last ".".
    ObservableLookup<int> nested = Observable<int>::Find("Menu.Holder.Coins");
    ASSERT_TRUE(nested) << nested.error;
    EXPECT_EQ(nested.observable, &instance.coins);
}

TEST_F(ObservableFind, TheInstanceIsLookedUpAtEachResolution) {
    holder = nullptr;
    EXPECT_EQ(Observable<int>::Find("Holder.Coins").error, "Property (Instance) in (Holder) was null");
    // Published before this object existed, yet found: the instance is asked for at each Find and
    // not remembered.
    Holder later;
    holder = &later;
    EXPECT_EQ(Observable<int>::Find("Holder.Coins").observable, &later.coins);
}

TEST_F(ObservableFind, GettersWithoutAnInstanceArgumentStillNeedTheInstance) {
    static Observable<int> shared(3);
    ObservableRegistry::PublishType<Holder>("Static", [this] { return holder; });
    // This getter takes no instance, but the type's instance is still fetched first. That is why
    // clearing holder below makes the same name fail.
    ObservableRegistry::Publish("Static", "Shared", [] { return &shared; });
    EXPECT_EQ(Observable<int>::Find("Static.Shared").observable, &shared);
    holder = nullptr;
    EXPECT_EQ(Observable<int>::Find("Static.Shared").error, "Property (Instance) in (Static) was null");
}

TEST_F(ObservableFind, PreferenceKindsResolveAsTheirValueType) {
    struct Bank {
        ObservablePrefInt stash{"ObservableFindTest_stash", 4};
    } bank;
    ObservableRegistry::PublishType<Bank>("Static", [&bank] { return &bank; });
    // The getter returns a preference, which is registered under its value type. Find<int>
    // therefore accepts it, and the error for bool speaks of Observable<int>, not of the
    // preference class.
    ObservableRegistry::Publish<Bank>("Static", "Stash", [](Bank& b) { return &b.stash; });
    ObservableLookup<int> found = Observable<int>::Find("Static.Stash");
    ASSERT_TRUE(found) << found.error;
    EXPECT_EQ(found.observable, &bank.stash);
    EXPECT_EQ(found.observable->Value(), 4);
    EXPECT_EQ(Observable<bool>::Find("Static.Stash").error,
              "Property (Stash) in (Static) of type (Observable<int>) could not be cast to (Observable<bool>)");
    // bank is local and the getter refers to it, so the type is withdrawn here, before bank goes
    // out of scope.
    ObservableRegistry::Unpublish("Static");
}

TEST_F(ObservableFind, FailuresNameWhatIsMissing) {
    // The rows fail at different stages: no name, no dot, unknown type, no instance, unknown
    // property, null property, wrong type. A dot at either end is still a valid split: ".Coins"
    // gives an empty type name and "Holder." an empty property name, and each is reported as not
    // found.
    struct Case {
        const char* name;
        std::string error;
    } cases[] = {
        {nullptr, "Value cannot be null. (Parameter 'parameter')"},
        {"", "Parameter must be of the form (Type.Property)"},
        {"HolderCoins", "Parameter must be of the form (Type.Property)"},
        {"Nobody.Coins", "Type (Nobody) not defined"},
        {".Coins", "Type () not defined"},
        {"Plain.Coins", "No public static property (Instance) found in (Plain)"},
        {"Gone.Coins", "Property (Instance) in (Gone) was null"},
        {"Holder.Gems", "No public property (Gems) found in (Holder)"},
        {"Holder.", "No public property () found in (Holder)"},
        {"Holder.Missing", "Property (Missing) in (Holder) was null"},
        {"Mixed.Coins", "Property (Instance) in (Mixed) could not be cast to (Mixed)"},
        {"Holder.Ratio", "Property (Ratio) in (Holder) of type (Observable<float>) could not be cast to (Observable<int>)"},
    };
    for (const Case& c : cases) {
        ObservableLookup<int> found = Observable<int>::Find(c.name);
        EXPECT_FALSE(found) << (c.name ? c.name : "(null)");
        EXPECT_EQ(found.observable, nullptr);
        EXPECT_EQ(found.error, c.error) << (c.name ? c.name : "(null)");
    }
    EXPECT_EQ(Observable<float>::Find("Holder.Coins").error,
              "Property (Coins) in (Holder) of type (Observable<int>) could not be cast to (Observable<float>)");
}

TEST_F(ObservableFind, UnpublishedTypesAreUnknown) {
    // Withdrawing a property leaves its type known, so the error is about the property. Only after
    // the whole type is withdrawn does the error name the type.
    ObservableRegistry::UnpublishProperty("Holder", "Coins");
    EXPECT_EQ(Observable<int>::Find("Holder.Coins").error, "No public property (Coins) found in (Holder)");
    ObservableRegistry::Unpublish("Holder");
    EXPECT_EQ(Observable<int>::Find("Holder.Coins").error, "Type (Holder) not defined");
}

} // namespace
