// The grown-ups' gate under a finger: every question shows the four pairings of
// two shapes and two colours with exactly one right; a wrong tap shakes the
// panel and asks anew; the right tap runs the guarded action once, after the
// panel has left; closing the gate, or a game with no gate, runs nothing.
#include "game/state/screens/ScreensFixture.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/gate/Term.h"

#include <set>
#include <utility>

namespace {

class ParentalGateTest : public ScreensTest {
protected:
    // What a grown-up reads and sees: the question names the right button's
    // colour and shape, the four buttons show each pairing once, and the
    // pictures differ by shape as well as by colour.
    void ExpectAFairQuestion() {
        const UI_Parental_Gateway& gate = *screens.gateway;
        // Shapes and colours reuse the pair type with the second half fixed at 0, so the size of
        // each set counts distinct values. Faces (0,0), (0,1), (1,0) and (1,1) give four pairings,
        // two shapes and two colours; a repeated face would leave three pairings.
        std::set<std::pair<int, int>> pairings, shapes, colours;
        int matches = 0;
        for (int i = 0; i < 4; ++i) {
            const auto face = gate.faces()[static_cast<std::size_t>(i)];
            pairings.insert({face.shape, face.colour});
            shapes.insert({face.shape, 0});
            colours.insert({face.colour, 0});
            if (face.shape == gate.asked().shape && face.colour == gate.asked().colour) ++matches;
            const engine::Image& picture = *gate.buttons[static_cast<std::size_t>(i)];
            // The picture is checked against the face's own indices, so what is drawn on a button
            // cannot drift from what the gate compares with the question.
            EXPECT_EQ(picture.sprite, gate.shapeImages[static_cast<std::size_t>(face.shape)]) << "button " << i;
            EXPECT_EQ(picture.color, gate.colours[static_cast<std::size_t>(face.colour)]) << "button " << i;
        }
        EXPECT_EQ(pairings.size(), 4u) << "every pairing once";
        EXPECT_EQ(shapes.size(), 2u);
        EXPECT_EQ(colours.size(), 2u);
        EXPECT_EQ(matches, 1) << "exactly one right answer";
        const std::string question = gate.questionText->text();
        const std::string colour = Screens::Upper(Screens::Term(gate.colourNames[static_cast<std::size_t>(gate.asked().colour)]));
        const std::string shape = Screens::Upper(Screens::Term(gate.shapeNames[static_cast<std::size_t>(gate.asked().shape)]));
        // The names go through the same term lookup and capitals as the question. Searching for
        // "COLOUR SHAPE" leaves the rest of the sentence free to change, but not the order of the
        // two words or the single space between them.
        EXPECT_NE(question.find(colour + " " + shape), std::string::npos) << question;
    }
    // Counts how often a guarded action ran; the tests' lambdas raise it through the captured
    // fixture.
    int runs = 0;
};

TEST_F(ParentalGateTest, EveryQuestionIsFairAndTheRightButtonMovesAround) {
    Wake();
    std::set<int> positions;
    // If the four positions were equally likely, 200 questions would miss one of them with a
    // chance of about 4 in 10 to the 25th, so a failure points at the placing and not at luck.
    for (int i = 0; i < 200; ++i) {
        screens.gateway->ConfigureParentalAdviceScreen(nullptr);
        ExpectAFairQuestion();
        positions.insert(screens.gateway->correctButton);
        // Stops at the first unfair question, which would otherwise be followed by up to 199 more
        // reports.
        if (HasFailure()) break;
    }
    EXPECT_EQ(positions.size(), 4u) << "the right answer lands on every button";
}

TEST_F(ParentalGateTest, AWrongTapShakesAndAsksAgainWithoutRunningTheAction) {
    Wake();
    ParentalGate::Guard([this] { ++runs; });
    // Gives the panel time to arrive before the first tap.
    Frames(30);
    ASSERT_TRUE(screens.gate->activeInHierarchy());
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int before = screens.gateway->challenges();
        // The wrong button is worked out afresh in each round, because the question changes after
        // each wrong tap.
        TapOn(GateButton(WrongButton()));
        EXPECT_EQ(screens.gateway->challenges(), before + 1) << "a new question after a wrong answer";
        // The state is read straight after the tap, before the 40 frames below let the animation
        // move on.
        EXPECT_EQ(screens.gate->GetComponent<engine::Animator>()->GetCurrentStateName(), "Shake");
        ExpectAFairQuestion();
        Frames(40);
    }
    EXPECT_TRUE(screens.gate->activeInHierarchy()) << "no lock-out, no way through";
    EXPECT_EQ(runs, 0);
}

TEST_F(ParentalGateTest, TheRightTapRunsTheActionOnceAfterThePanelLeaves) {
    Wake();
    ParentalGate::Guard([this] { ++runs; });
    Frames(30);
    // The button is looked up once and kept, so that the second tap lands on the same object while
    // the panel is leaving.
    engine::GameObject& right = GateButton(RightButton());
    TapOn(right);
    EXPECT_EQ(runs, 0) << "the panel leaves first";
    TapOn(right);  // a second, eager tap
    Seconds(screens.gateway->closeDelaySeconds);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(screens.gate->activeInHierarchy());
    // Leaves time for a run queued by the second tap to show itself; the count must still be 1.
    Frames(60);
    EXPECT_EQ(runs, 1);
}

TEST_F(ParentalGateTest, ClosingTheGateRunsNothing) {
    Wake();
    ParentalGate::Guard([this] { ++runs; });
    Frames(30);
    TapOn(Part(*screens.gate, "Panel/CloseButton"));
    // Closing is timed by the screens' own gate constant, while a right answer is timed by the
    // gateway's closeDelaySeconds.
    Seconds(MasterControllerScreens::kGateSeconds);
    EXPECT_FALSE(screens.gate->activeInHierarchy());
    Frames(60);
    EXPECT_EQ(runs, 0);
    // Opened again, it asks again and still guards the new action only.
    ParentalGate::Guard([this] { runs += 10; });
    Frames(30);
    TapOn(GateButton(RightButton()));
    Seconds(screens.gateway->closeDelaySeconds);
    // The second action adds 10 so that the sum tells the actions apart: 10 means the new one
    // alone, 11 would mean the abandoned one ran as well.
    EXPECT_EQ(runs, 10);
}

TEST_F(ParentalGateTest, WithNoGateInTheGameNothingRuns) {
    // Wake is not called in this test, so there is no gate to show: the action is dropped and the
    // log says so.
    ParentalGate::Guard([this] { ++runs; });
    Frames(30);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Contains("no gate"));
}

TEST_F(ParentalGateTest, TheStoreFamilyFollowsTheApplicationIdentifier) {
    struct Case {
        const char* application;
        const char* game;
        std::string expected;
    };
    // The Amazon link is given when the identifier ends in ".amazonstore"; with ".beta" after it
    // the Google link comes back. Asking for this game itself gives its rating link, and the last
    // case gets an empty string instead of an address.
    const Case cases[] = {
        {"com.tavrin.trinklets.hop", kOtherGame, kOtherGameGoogle},
        {"com.tavrin.trinklets.hop.amazonstore", kOtherGame, "https://amazon.example/glimmets"},
        {"com.tavrin.trinklets.hop.amazonstore.beta", kOtherGame, kOtherGameGoogle},
        {"com.tavrin.trinklets.hop", MoreGamesConstants::kThisGame, kRateGoogle},
        {"com.tavrin.trinklets.hop", "com.tavrin.glimmets", ""},
    };
    for (const Case& c : cases) {
        MoreGamesConstants::SetApplicationIdentifier(c.application);
        EXPECT_EQ(MoreGamesConstants::GetStoreLink(c.game, MoreGamesConstants::kThisGame), c.expected)
            << c.application << " -> " << c.game;
    }
    // The identifier is static and outlives the test, so it is set back for the tests that follow.
    // The loop uses EXPECT, so a failed case still reaches this line.
    MoreGamesConstants::SetApplicationIdentifier(MoreGamesConstants::kThisGame);
}

TEST_F(ParentalGateTest, ABrokenLinkTableNamesItsFileAndGivesNoAddresses) {
    // The text lacks its closing brace, so parsing as a whole fails and the result is an empty
    // list plus a log line with the given file name.
    const MoreGamesConstants::Links links = MoreGamesConstants::Parse("{\"otherGames\": [{\"title\": 3}]", "links.json");
    EXPECT_TRUE(links.games.empty());
    EXPECT_TRUE(log.Contains("links.json"));
    // This text is valid JSON with one bad entry: the first has no identifier and is skipped, the
    // second is kept. The log counts entries from 1, so the one at index 0 is reported as "entry
    // 1".
    const MoreGamesConstants::Links partial = MoreGamesConstants::Parse(R"({"otherGames": [{"title": "x"}, {"identifier": "a"}]})", "links.json");
    ASSERT_EQ(partial.games.size(), 1u);
    EXPECT_TRUE(log.Contains("entry 1 has no identifier"));
}

} // namespace
