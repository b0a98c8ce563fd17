// The on-device advert network: loads answer in real time with the fill rate
// and injected failures, and an advert runs its own clock while the game is
// frozen: closable after its wait, watched at its length.
#include "engine/core/Time.h"
#include "engine/external/adnetwork/KidsAdNetwork.h"
#include "support/EngineTest.h"

#include <vector>

using engine::adnetwork::AdEvent;
using engine::adnetwork::KidsAdNetwork;

namespace {

// Drives the advert network through loading, playing and closing, and records the placement and
// event of its callbacks for comparison. The network is one shared instance, so the constructor
// sets the callback and the video options the tests rely on. Time passes through Seconds, which
// steps frames of a tenth of a second. Loaded brings placement 3 to the point where Play can show
// an advert, then clears the events so a test sees just what follows.
class KidsAdNetworkTest : public testing_support::EngineTest {
protected:
    KidsAdNetworkTest() : network(KidsAdNetwork::Instance()) {
        network.Initialise(false);
        network.SetCallback([this](int placement, AdEvent event) {
            placements.push_back(placement);
            events.push_back(event);
        });
        network.video.closeButton = true;
        network.video.closeAtEnd = false;
    }
    // Adding 0.5 before the cast rounds to the nearest frame count: 0.25 s gives 2.5 + 0.5 = 3
    // frames, or 0.3 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }
    // A loaded advert, the events so far forgotten.
    void Loaded() {
        network.Load(3);
        // The extra tenth is one more frame, so rounding cannot leave the load unanswered.
        Seconds(network.settings.loadSeconds + 0.1f);
        ASSERT_TRUE(network.HasAdAvailable(3));
        events.clear();
    }

    KidsAdNetwork& network;
    std::vector<AdEvent> events;
    std::vector<int> placements;
};

TEST_F(KidsAdNetworkTest, LoadsAnswerByFillRateAndInjectedFailure) {
    struct Case {
        float fillRate;
        int failNextLoads;
        AdEvent expected;
    };
    int placement = 10;  // one each, so an earlier case's advert is not in the way
    // The third case has a fill rate of 1 and still fails, so an injected failure wins over the
    // fill rate.
    for (const Case c : {Case{1, 0, AdEvent::AdLoaded}, Case{0, 0, AdEvent::AdEmpty}, Case{1, 1, AdEvent::AdFailedToLoad}}) {
        network.settings.fillRate = c.fillRate;
        network.settings.failNextLoads = c.failNextLoads;
        events.clear();
        placements.clear();
        network.Load(++placement);
        // Half the load time must bring no answer; the full load time that follows takes the total
        // to one and a half.
        Seconds(network.settings.loadSeconds * 0.5f);
        EXPECT_TRUE(events.empty()) << "a load takes its time";
        Seconds(network.settings.loadSeconds);
        ASSERT_EQ(events, std::vector<AdEvent>{c.expected}) << c.fillRate << " " << c.failNextLoads;
        EXPECT_EQ(placements, std::vector<int>{placement});
        EXPECT_EQ(network.HasAdAvailable(placement), c.expected == AdEvent::AdLoaded);
    }
    // Placement 11 belongs to the first case, whose advert was loaded and not played. The answer
    // comes at once, without a frame.
    network.Load(11);
    EXPECT_EQ(events.back(), AdEvent::AdAlreadyLoaded);
}

TEST_F(KidsAdNetworkTest, AnAdvertRunsInRealTimeClosableAfterItsWaitAndWatchedAtItsLength) {
    Loaded();
    // Game time stands still from here, so whatever the advert does below must come from real
    // time.
    engine::Time::SetTimeScale(0);
    network.Play(3);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::AdShown});
    EXPECT_FALSE(network.HasAdAvailable(3)) << "an advert is shown once";
    Seconds(network.settings.closableAfter - 1);
    EXPECT_FALSE(network.Close()) << "no close button yet";
    // One second short of the wait plus two puts the clock one second past it.
    Seconds(2);
    ASSERT_TRUE(network.showing());
    EXPECT_TRUE(network.showing()->closable());
    Seconds(network.settings.length);
    EXPECT_EQ(events.back(), AdEvent::AdEnded);
    EXPECT_TRUE(network.showing()) << "close-at-end is off: the player closes it";
    EXPECT_TRUE(network.Close());
    EXPECT_EQ(events, (std::vector<AdEvent>{AdEvent::AdShown, AdEvent::AdEnded, AdEvent::AdClosed}));
    EXPECT_EQ(network.showing(), nullptr);
    // The time scale is shared by the whole process, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(KidsAdNetworkTest, PlayFailsWithNothingLoadedOrAnInjectedFailure) {
    network.Play(3);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::AdFailedToShow});
    Loaded();
    // The count is used up by the next Play, which is why the one after it succeeds with the same
    // advert.
    network.settings.failNextShows = 1;
    network.Play(3);
    EXPECT_EQ(events, std::vector<AdEvent>{AdEvent::AdFailedToShow});
    network.Play(3);
    EXPECT_EQ(events.back(), AdEvent::AdShown) << "the failure was for one show; the advert stayed loaded";
}

TEST_F(KidsAdNetworkTest, TheGameIsToldWhenToDrawAndWhenToStop) {
    std::vector<std::string> drawn;
    int dismissed = 0;
    network.inventory = {{"one", "One", "", "", {1, 0, 0, 1}}, {"two", "Two", "", "", {0, 1, 0, 1}}};
    network.onPresent = [&](const engine::adnetwork::AdShowing& s) { drawn.push_back(s.advert.id); };
    network.onDismiss = [&] { ++dismissed; };
    for (int i = 0; i < 2; ++i) {
        // Loaded again in each round, because showing an advert uses it up.
        Loaded();
        network.Play(3);
        Seconds(network.settings.length + 0.2f);
        network.Close();
    }
    // The inventory is taken in turn, one advert per show.
    EXPECT_EQ(drawn, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(dismissed, 2);
}

} // namespace
