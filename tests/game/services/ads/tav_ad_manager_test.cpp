// Rewarded adverts end to end on the on-device network: every way an advert
// can end reaches the caller as its outcome, with the game's time scale and the
// service audio back exactly as they were; only a watched advert rewards.
#include "../audio/AudioTestBank.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/external/localisation/LocalizationTable.h"
#include "engine/external/adnetwork/KidsAdNetwork.h"
#include "game/services/ads/EditorAdModule.h"
#include "game/services/ads/SuperAwesomeAdModule.h"
#include "game/services/ads/TavAdManager.h"
#include "game/services/audio/TavAudioManager.h"
#include "support/EngineTest.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

using engine::adnetwork::KidsAdNetwork;
using Tavrin::AdOutcome;
using Tavrin::AdResult;
using Tavrin::TavAdManager;
using Tavrin::TavAudioManager;

namespace {

// Runs the real ad and audio services on simulated frames, so a test moves the clock by hand and
// reads the state straight after.
class TavAdManagerTest : public testing_support::EngineTest {
protected:
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting down, so a product
    // that lands just under a whole number loses no frame: 15.5 s gives 155 frames of 0.1 s.
    void Seconds(float s) { Frames(static_cast<int>(s * 10 + 0.5f), 0.1f); }

    // The services as the game starts them, with a sound playing and the
    // network's first load answered.
    void Start(float fillRate = 1) {
        // Set before Init, so that the first load is already answered under this rate. A rate of 0
        // leaves the manager with nothing to show.
        KidsAdNetwork::Instance().settings.fillRate = fillRate;
        TavAudioManager::Init();
        TavAdManager::Init();
        TavAudioManager::PlayMusic(clips.menu, 0, 0.6f);
        // Looped because the clip lasts 0.3 s and would otherwise be over before the load is
        // answered, leaving nothing for an advert to silence.
        sound = TavAudioManager::Play(clips.hop, true, 0.7f);
        // Two frames more than the load takes, so the answer is in when Start returns.
        Seconds(KidsAdNetwork::Instance().settings.loadSeconds + 0.2f);
    }
    // The first PlayMusic after Init lands on channel 2, so this is where the menu music plays.
    engine::AudioSource& Music() { return *TavAudioManager::Instance()->musicChannel2; }
    // True if either one plays, so a false result proves both are silent. A true result does not
    // prove both are back, which is why the end of the test checks them one by one.
    bool Heard() { return Music().isPlaying() || sound->isPlaying(); }

    audio_test::Clips clips;
    // Not owned. Each Start stores a new pointer, as the services are started afresh.
    engine::AudioSource* sound = nullptr;
};

TEST_F(TavAdManagerTest, EveryOutcomeRestoresTimeAndSoundAndOnlyWatchingRewards) {
    struct Case {
        const char* what;
        float fillRate;
        int failNextShows;
        float closeAt;  // seconds into the advert the player closes it; < 0: never shown
        AdOutcome outcome;
    };
    // The negative times mark the cases in which no advert appears: the caller must then have its
    // answer by the time ShowRewardedAd returns.
    for (const Case c : {Case{"watched to the end", 1, 0, 15.5f, AdOutcome::Watched},
                         Case{"closed at 6 s", 1, 0, 6, AdOutcome::ClosedEarly},
                         Case{"failed to show", 1, 1, -1, AdOutcome::Failed},
                         Case{"never loaded (fill rate 0)", 0, 0, -1, AdOutcome::NotAvailable}}) {
        SCOPED_TRACE(c.what);
        // Each case in a fresh run of the services.
        engine.Shutdown();
        Start(c.fillRate);
        // Written for each case, zero included, because the network is a singleton and would
        // otherwise depend on what the case before left there. It comes after Start, so the load
        // has succeeded and it is the show that fails.
        KidsAdNetwork::Instance().settings.failNextShows = c.failNextShows;
        // A value other than 0 or 1 tells a true restore from one that merely sets normal speed.
        engine::Time::SetTimeScale(0.5f);  // whatever it was is what comes back

        std::optional<AdResult> result;
        // The expectations inside the callback test the order: time and sound must be back before
        // the caller is told, as a caller may act on either at once.
        TavAdManager::ShowRewardedAd(TavAdManager::kFreeCoinsPlacement, [&](const AdResult& r) {
            EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "restored before the caller hears";
            EXPECT_TRUE(Heard()) << "sound back before the caller hears";
            result = r;
        });
        if (c.closeAt >= 0) {
            ASSERT_FALSE(result);
            EXPECT_EQ(engine::Time::timeScale(), 0) << "frozen under the advert";
            EXPECT_FALSE(Heard()) << "silent under the advert";
            // The time scale is 0 here, yet 15.5 s must count as watched and 6 s as closed early,
            // so the advert has to run on unscaled time.
            Seconds(c.closeAt);
            // No frame runs between the close and the check of the result, so the callback has to
            // come from within Close.
            ASSERT_TRUE(KidsAdNetwork::Instance().Close());
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, c.outcome);
        EXPECT_EQ(result->rewarded(), c.outcome == AdOutcome::Watched);
        EXPECT_EQ(engine::Time::timeScale(), 0.5f);
        EXPECT_TRUE(Music().isPlaying());
        // The music and the sound have different volumes, neither of them 1, so a swap or a reset
        // to full volume would show.
        EXPECT_FLOAT_EQ(Music().volume(), 0.6f);
        EXPECT_TRUE(sound->isPlaying());
        EXPECT_FLOAT_EQ(sound->volume(), 0.7f);
        EXPECT_FALSE(TavAdManager::Instance()->watching);
        // Left out for the case with fill rate 0: its load has failed and the retry is still about
        // thirty seconds away, so nothing is loading or ready.
        if (c.outcome != AdOutcome::NotAvailable) {
            const int placement = Tavrin::SuperAwesomeAdModule::PlacementID;
            const KidsAdNetwork& network = KidsAdNetwork::Instance();
            EXPECT_TRUE(network.loading(placement) || network.HasAdAvailable(placement)) << "the next advert is on its way";
        }
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(TavAdManagerTest, NothingReadyFailsAtOnceWithoutFreezingAndAFailedLoadRetriesAfterThirtySeconds) {
    Start(0);
    EXPECT_EQ(TavAdManager::GetProvider(), "N//A");
    std::string error;
    TavAdManager::ShowAd("FreeCoins", [] { ADD_FAILURE() << "no advert, no reward"; },
                         [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, TavAdManager::SHOW_AD_ERROR_NO_ADS);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(sound->isPlaying());

    // Counted after the first load has failed. Start ran about 0.2 s past that answer, so 29 s
    // more is still short of the thirty, and the next 2 s go beyond it.
    const int loads = KidsAdNetwork::Instance().loadsStarted();
    KidsAdNetwork::Instance().settings.fillRate = 1;
    Seconds(29);
    EXPECT_EQ(KidsAdNetwork::Instance().loadsStarted(), loads);
    // The load time is added so that the retried load is also answered, which the provider's name
    // below depends on.
    Seconds(2 + KidsAdNetwork::Instance().settings.loadSeconds);
    EXPECT_EQ(KidsAdNetwork::Instance().loadsStarted(), loads + 1);
    EXPECT_EQ(TavAdManager::GetProvider(), "SuperAwesomeAdModule");
}

TEST_F(TavAdManagerTest, WithNoProvidersTheCallerIsToldSo) {
    std::string error;
    // Init is not called in this test, so there is no provider at all, which has an error of its
    // own, apart from having no advert ready.
    TavAdManager::ShowAd("FreeCoins", {}, [&](const std::string& e) { error = e; });
    EXPECT_EQ(error, TavAdManager::SHOW_AD_ERROR_NO_PROVIDERS);
    std::optional<AdResult> result;
    TavAdManager::ShowRewardedAd("FreeCoins", [&](const AdResult& r) { result = r; });
    ASSERT_TRUE(result);
    // The result form folds both errors into one outcome: a missing provider and an unfilled load
    // each reach the caller as NotAvailable.
    EXPECT_EQ(result->outcome, AdOutcome::NotAvailable);
    EXPECT_STREQ(result->messageTerm(), "Ads/NotAvailable");
}

TEST_F(TavAdManagerTest, EveryOutcomeHasItsOwnMessageInEveryLanguageOfTheShippedTable) {
    const std::string path = std::string(TH_SOURCE_DIR) + "/content/localisation/Terms.csv";
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const auto table = engine::LocalizationTable::Parse(text.str(), path);
    // Without a language the inner loop below would run zero times and the test would pass without
    // looking at any text.
    ASSERT_FALSE(table.languages().empty()) << path;
    std::set<std::string> seen;
    // The outcomes are listed by hand, so a new one has to be added here to be covered.
    for (const AdOutcome outcome :
         {AdOutcome::Watched, AdOutcome::ClosedEarly, AdOutcome::Failed, AdOutcome::NotAvailable}) {
        AdResult result;
        result.outcome = outcome;
        const std::string term = result.messageTerm();
        EXPECT_TRUE(seen.insert(term).second) << term << " is the message of two outcomes";
        for (std::size_t l = 0; l < table.languages().size(); ++l) {
            // Fails for a term that is missing from the table as well as for one whose text is
            // empty.
            const auto shown = table.Text(term, static_cast<int>(l));
            EXPECT_TRUE(shown && !shown->empty()) << term << " in " << table.languages()[l].name;
        }
    }
}

TEST_F(TavAdManagerTest, TheAdvertSwitchIsSavedAndAnAbortedCallbackMayBeMissing) {
    Start();
    TavAdManager::SetAdsEnabled(false);
    // The default of -1 tells a stored 0 from an entry that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TavAdManager::ADS_SAVE_KEY, -1), 0);
    EXPECT_FALSE(TavAdManager::AdAvailable()) << "switched off";
    bool failed = false;
    // ShowAd does not look at the switch.
    TavAdManager::ShowAd("FreeCoins", {}, [&](const std::string&) { failed = true; });
    Seconds(6);
    ASSERT_TRUE(KidsAdNetwork::Instance().Close());
    // Closing at 6 s is not reported as an error, and no handler for it was passed. The time scale
    // must come back all the same.
    EXPECT_FALSE(failed);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(TavAdManagerTest, TheEditorModuleWatchesOrFailsFiveRealSecondsAfterTheCall) {
    TavAdManager::Init();
    auto editor = Tavrin::TavAdModule::Make<Tavrin::EditorAdModule>();
    // Replaces whatever Init set up, so that ShowAd can reach nothing but the editor module.
    TavAdManager::Instance()->adProviders = {editor};
    Seconds(4.1f);
    ASSERT_TRUE(editor->AdAvailable());
    // The two extremes take chance out of the test: each pass has one possible ending.
    for (const float chance : {0.0f, 1.0f}) {  // never fails, always fails
        editor->failureChance = chance;
        // Showing an advert uses up the module's availability, so it is set again by hand for the
        // second pass.
        editor->adAvailable = true;
        int watched = 0;
        std::string error;
        TavAdManager::ShowAd("FreeCoins", [&] { ++watched; }, [&](const std::string& e) { error = e; });
        EXPECT_FALSE(editor->AdAvailable());
        // 49 frames, then two more, put the checks at 4.9 s and 5.1 s, on either side of the five
        // seconds.
        Seconds(4.9f);
        EXPECT_TRUE(watched == 0 && error.empty());
        Seconds(0.2f);
        EXPECT_EQ(watched, chance == 0 ? 1 : 0);
        EXPECT_EQ(error, chance == 0 ? "" : "Fake Show Ad failure");
    }
}

} // namespace
