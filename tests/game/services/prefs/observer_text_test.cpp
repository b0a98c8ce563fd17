// The text component that shows observable numbers inside a format text.
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/services/prefs/ObservableRegistry.h"
#include "game/services/prefs/ObserverText.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using testing_support::EngineTest;

namespace {

// Drives a text component frame by frame while the numbers behind its placeholders change. The
// component looks for its Text widget when it wakes, and binds the placeholders through the
// registry when it starts, on the first frame; its fields therefore have to be set between the
// two. After that a change shows at once, is counted up or down over later frames, or is held back
// for the first number, depending on the change style. The fixture's Wallet supplies the numbers,
// and its registration and the global time scale are restored after each test.
struct Wallet {
    Observable<int> coins{7};
    Observable<int> gems{3};
};

class ObserverTextTest : public EngineTest {
protected:
    ObserverTextTest() {
        ObservableRegistry::PublishType<Wallet>("Wallet", [this] { return wallet; });
        ObservableRegistry::Publish<Wallet>("Wallet", "Coins", [](Wallet& w) { return &w.coins; });
        ObservableRegistry::Publish<Wallet>("Wallet", "Gems", [](Wallet& w) { return &w.gems; });
    }
    ~ObserverTextTest() override {
        ObservableRegistry::Unpublish("Wallet");
        // The time scale is global; a test that pauses it and stops early would otherwise leave
        // later tests paused.
        engine::Time::SetTimeScale(1);
    }

    // A label whose observer has woken but not yet started.
    ObserverText& MakeLabel(const std::string& format, TextChangeStyle style = TextChangeStyle::Instant) {
        GameObject& object = GameObject::Create("Label");
        // The Text has to be there first, because the observer searches for it while being added.
        // label points to the latest one made, so a test with two labels must save the first
        // pointer.
        label = &object.AddComponent<engine::Text>();
        ObserverText& observer = object.AddComponent<ObserverText>();
        observer.formatString = format;
        observer.changeStyle = style;
        return observer;
    }
    const std::string& Shown() const { return label->text(); }
    // stoi stops at the first character that is not a digit, so "1,234" would read as 1. Use this
    // only for text that starts with a number below 1,000.
    int ShownNumber() const { return std::stoi(Shown()); }

    Wallet instance;
    Wallet* wallet = &instance;
    engine::Text* label = nullptr;
};

TEST_F(ObserverTextTest, ShowsBoundNumbersOnceStartedAndFollowsThem) {
    ObserverText& observer = MakeLabel("Coins: {Wallet.Coins}, gems: {Wallet.Gems}");
    EXPECT_EQ(Shown(), "");
    Frame();
    EXPECT_EQ(Shown(), "Coins: 7, gems: 3");
    // The component's own value follows the first placeholder, here the 7 coins and not the 3
    // gems.
    EXPECT_EQ(observer.Value().Value(), 7);
    instance.coins.SetValue(1234);
    EXPECT_EQ(Shown(), "Coins: 1,234, gems: 3");  // Instant: no frame needed
    instance.gems.SetValue(-5000);
    EXPECT_EQ(Shown(), "Coins: 1,234, gems: -5,000");
}

TEST_F(ObserverTextTest, SamePlaceholderTwiceBindsOnceAndReplacesBoth) {
    ObserverText& observer = MakeLabel("{Wallet.Coins} of {Wallet.Coins} ({Wallet.Gems})");
    Frame();
    ASSERT_EQ(observer.replacements().size(), 2u);
    EXPECT_EQ(observer.replacements()[0].placeholder, "{Wallet.Coins}");
    EXPECT_EQ(observer.replacements()[1].placeholder, "{Wallet.Gems}");
    // One observer although the number is shown twice. The binding belongs to the distinct
    // placeholder, and each redraw replaces all its occurrences.
    EXPECT_EQ(instance.coins.onValueChanged.Count(), 1u);
    EXPECT_EQ(Shown(), "7 of 7 (3)");
    instance.coins.SetValue(8);
    EXPECT_EQ(Shown(), "8 of 8 (3)");
}

TEST_F(ObserverTextTest, UnknownPlaceholderShowsMinusOneAndLogsWhy) {
    // A placeholder that cannot be resolved shows -1 and logs its reason once, while the ones
    // after it still work.
    MakeLabel("Coins: {Nobody.Coins} / {Wallet.Nothing} / {Wallet.Gems}");
    Frame();
    EXPECT_EQ(Shown(), "Coins: -1 / -1 / 3");
    EXPECT_EQ(log.Count("Type (Nobody) not defined"), 1);
    EXPECT_EQ(log.Count("No public property (Nothing) found in (Wallet)"), 1);
    for (const engine::LogLine& line : log.Lines()) {
        if (line.text.find("not defined") != std::string::npos) {
            EXPECT_EQ(line.level, engine::LogLevel::Error);
        }
    }
}

TEST_F(ObserverTextTest, NumbersHaveDigitGroupsAndNoDecimals) {
    // The limits matter most. INT_MIN has no positive counterpart in an int, so code that formats
    // by negating the number first would overflow on it. The values -999 and -1234 check that the
    // sign is not counted as a digit: "-999", but "-1,234".
    struct Case {
        int number;
        const char* text;
    } cases[] = {
        {0, "0"},         {7, "7"},           {999, "999"},          {1000, "1,000"},
        {1234, "1,234"},  {100000, "100,000"}, {-1, "-1"},           {-999, "-999"},
        {-1234, "-1,234"}, {-1234567, "-1,234,567"}, {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(ObserverText::FormatNumber(c.number), c.text) << c.number;
}

TEST_F(ObserverTextTest, TextWithoutPlaceholdersIsShownAsItIs) {
    // An opening brace with no closing one is ordinary text and binds nothing.
    ObserverText& observer = MakeLabel("Hello {there");
    Frame();
    EXPECT_TRUE(observer.replacements().empty());
    EXPECT_EQ(Shown(), "Hello {there");
}

TEST_F(ObserverTextTest, FrozenFirstNumberDoesNotFollowItsSource) {
    ObserverText& observer = MakeLabel("{Wallet.Coins}/{Wallet.Gems}", TextChangeStyle::Frozen);
    Frame();
    // Frozen applies to the first placeholder only. It keeps the initial 0 even though the wallet
    // holds 7 coins, while gems are read as usual.
    EXPECT_EQ(Shown(), "0/3");
    instance.coins.SetValue(50);
    EXPECT_EQ(Shown(), "0/3");
    instance.gems.SetValue(4);  // the others still follow
    EXPECT_EQ(Shown(), "0/4");
    // Setting the number snaps to the source as it is now, and stays frozen.
    observer.SetValue(12);
    // The 12 passed in does not appear, since a bound number takes its source's value, 50 by now.
    // The later change to 60 is again held back.
    EXPECT_EQ(Shown(), "50/4");
    EXPECT_EQ(observer.ChangeStyle(), TextChangeStyle::Frozen);
    instance.coins.SetValue(60);
    EXPECT_EQ(Shown(), "50/4");
    // Leaving Frozen shows the source again.
    observer.SetChangeStyle(TextChangeStyle::Instant);
    EXPECT_EQ(Shown(), "60/4");
}

TEST_F(ObserverTextTest, FirstDisplayNeverCounts) {
    instance.coins.SetValue(50);
    ObserverText& observer = MakeLabel("{Wallet.Coins}", TextChangeStyle::Tween);
    Frame();
    // Counting from 0 to 50 when a label first appears would look like a gain, so the first
    // display jumps to the number and leaves the style as it was.
    EXPECT_EQ(Shown(), "50");
    EXPECT_EQ(observer.ChangeStyle(), TextChangeStyle::Tween);
}

TEST_F(ObserverTextTest, TweenCountsToTheNewNumberOverTweenTime) {
    instance.coins.SetValue(0);
    ObserverText& observer = MakeLabel("{Wallet.Coins}", TextChangeStyle::Tween);
    observer.tweenTime = 0.5f;
    Frame();
    instance.coins.SetValue(100);
    // A tween moves only in frames, so the change itself leaves the text alone.
    EXPECT_EQ(Shown(), "0");
    std::vector<int> seen;
    for (int frame = 0; frame < 45; ++frame) {
        Frame();
        seen.push_back(ShownNumber());
    }
    EXPECT_GT(seen.front(), 0);
    EXPECT_LT(seen.front(), 100);
    // Equal neighbours are allowed: only whole numbers are shown, so two frames may show the same
    // one, and the text stays at 100 once the count is over.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 100);
    EXPECT_EQ(observer.Value().Value(), 100);
}

TEST_F(ObserverTextTest, ScaledTweenStandsStillWhilePausedAndUnscaledGoesOn) {
    instance.coins.SetValue(0);
    ObserverText& scaled = MakeLabel("{Wallet.Coins}", TextChangeStyle::Tween);
    // The next MakeLabel overwrites label, so the first pointer is kept here.
    engine::Text* scaledLabel = label;
    MakeLabel("{Wallet.Coins}", TextChangeStyle::TweenUnscaled);
    engine::Text* unscaledLabel = label;
    Frame();
    // Frames go on while scaled time stands still. Sixty of them finish the unscaled count and
    // leave the scaled one at 0.
    engine::Time::SetTimeScale(0);
    instance.coins.SetValue(100);
    Frames(60);
    EXPECT_EQ(scaledLabel->text(), "0");
    EXPECT_EQ(unscaledLabel->text(), "100");
    engine::Time::SetTimeScale(1);
    // The waiting count picks up by itself once time runs again; no new change of the number is
    // needed.
    Frames(60);
    EXPECT_EQ(scaledLabel->text(), "100");
    EXPECT_EQ(scaled.Value().Value(), 100);
}

TEST_F(ObserverTextTest, NewChangeRestartsTheCountFromTheShownNumber) {
    instance.coins.SetValue(0);
    ObserverText& observer = MakeLabel("{Wallet.Coins}", TextChangeStyle::Tween);
    Frame();
    instance.coins.SetValue(1000);
    Frames(5);
    const int midway = ShownNumber();
    // Both limits are preconditions: the count must be under way but unfinished, or the restart
    // below would prove nothing.
    ASSERT_GT(midway, 0);
    ASSERT_LT(midway, 1000);
    instance.coins.SetValue(-10);  // counts down from where it is, never back up to 1000
    std::vector<int> seen;
    for (int frame = 0; frame < 45; ++frame) {
        Frame();
        seen.push_back(ShownNumber());
    }
    // The first reading is compared with the number shown at the restart and each later one with
    // the reading before it, so a single step upwards fails.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_LE(seen[i], i == 0 ? midway : seen[i - 1]);
    EXPECT_EQ(observer.Value().Value(), -10);
}

TEST_F(ObserverTextTest, SetValueSnapsToTheBoundNumberAtOnce) {
    ObserverText& observer = MakeLabel("Score {0}", TextChangeStyle::Tween);
    Frame();
    EXPECT_EQ(Shown(), "Score -1");  // "{0}" names no observable
    Observable<int> score(40);
    // Given only an observable, the component makes "{0}" its whole format and binds that to it.
    // "Score " is gone from the text as well.
    observer.SetFormatString(score);
    EXPECT_EQ(observer.FormatString(), "{0}");
    // Enough frames for any count from the former number to end before the text is checked.
    Frames(40);
    EXPECT_EQ(Shown(), "40");
    score.SetValue(90);
    EXPECT_EQ(Shown(), "40");  // counting starts with the next frame
    observer.SetValue(5);      // with a binding it snaps to the bound number
    EXPECT_EQ(Shown(), "90");
    EXPECT_EQ(observer.ChangeStyle(), TextChangeStyle::Tween);
}

TEST_F(ObserverTextTest, WholeFormatCanStandForOneObservable) {
    ObserverText& observer = MakeLabel("");
    Frame();
    Observable<int> steps(1500);
    // The given text is itself the placeholder and is not searched for braces, so any string will
    // do; the number replaces all of it.
    observer.SetFormatString("<steps>", steps);
    ASSERT_EQ(observer.replacements().size(), 1u);
    EXPECT_EQ(observer.replacements()[0].placeholder, "<steps>");
    EXPECT_EQ(Shown(), "1,500");
    steps.SetValue(1501);
    EXPECT_EQ(Shown(), "1,501");
    observer.SetFormatString("Coins {Wallet.Coins}");  // rebinding lets go of the old observable
    EXPECT_EQ(steps.onValueChanged.Count(), 0u);
    EXPECT_EQ(Shown(), "Coins 7");
}

TEST_F(ObserverTextTest, SetValueWithoutBindingShowsTheFormat) {
    ObserverText& observer = MakeLabel("Plain");
    Frame();
    // The component keeps the 9 as its value, but the format has no place for it. Forcing an
    // update draws the same plain text.
    observer.SetValue(9);
    EXPECT_EQ(Shown(), "Plain");
    EXPECT_EQ(observer.Value().Value(), 9);
    observer.ForceUpdate();
    EXPECT_EQ(Shown(), "Plain");
}

TEST_F(ObserverTextTest, DestroyedTextLetsGoOfItsObservables) {
    ObserverText& observer = MakeLabel("{Wallet.Coins} {Wallet.Gems}", TextChangeStyle::Tween);
    Frame();
    EXPECT_EQ(instance.coins.onValueChanged.Count(), 1u);
    instance.coins.SetValue(500);  // a count is running
    Frame();
    engine::Destroy(observer.gameObject());
    // The counts are checked only after this frame, which lets the destruction run its course and
    // the component remove its observers.
    Frame();
    EXPECT_EQ(instance.coins.onValueChanged.Count(), 0u);
    EXPECT_EQ(instance.gems.onValueChanged.Count(), 0u);
    instance.coins.SetValue(600);  // reaches no freed component (AddressSanitizer checks)
    // Gives a count left running by mistake the frames it would need to touch the destroyed
    // component.
    Frames(40);
}

TEST_F(ObserverTextTest, ObservableGoneFirstIsNotTouched) {
    ObserverText& observer = MakeLabel("");
    Frame();
    {
        // Held by pointer so that the inner scope ends its life while the component is still bound
        // to it.
        auto shortLived = std::make_unique<Observable<int>>(3);
        observer.SetFormatString(*shortLived);
        EXPECT_EQ(Shown(), "3");
    }
    engine::Destroy(observer.gameObject());
    Frame();  // clearing the bindings skips the observable that went first
}

TEST_F(ObserverTextTest, MissingTextWidgetIsLoggedAtWake) {
    GameObject& object = GameObject::Create("Bare");
    ObserverText& observer = object.AddComponent<ObserverText>();
    // Logged before any frame has run, which shows that the search happens at wake and not at
    // start.
    EXPECT_TRUE(log.Contains("found no Text widget"));
    observer.formatString = "{Wallet.Coins}";
    Frame();
    instance.coins.SetValue(8);
    // Without a widget the component still binds and formats, so its current text can be read from
    // the component itself.
    EXPECT_EQ(observer.CurrentString(), "8");
}

} // namespace
