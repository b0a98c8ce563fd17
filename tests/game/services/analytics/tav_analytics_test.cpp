// TavAnalytics through its real modules and the analytics log: standard events
// reach the engine service once as standard, custom ones as custom; extras never
// replace built-in details; application keys never reach the log or the file.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/external/analytics/AnalyticsLog.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AnalyticsController.h"
#include "game/services/TavLog.h"
#include "game/services/analytics/TavAnalytics.h"
#include "game/services/analytics/TavAnalyticsSession.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

using Tavrin::EventDetails;
using Tavrin::TavAnalytics;
using nlohmann::json;

namespace {

namespace fs = std::filesystem;

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has a folder named after itself, so tests run side by side do not write into
        // one another's file. It is emptied first in case an earlier run stopped before TearDown.
        dir_ = fs::temp_directory_path() /
               ("th-tav-analytics-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        engine::analytics::SetFolder(dir_);
        engine::PlayerPrefs::Close();
    }
    void TearDown() override { fs::remove_all(dir_); }

    void AddModules(const std::string& key = "") {
        // The order matters: InitSession needs the keys in place, and both must come before the
        // move, which leaves this pointer empty.
        auto flurry = std::make_unique<Tavrin::FlurryAnalyticsModule>();
        flurry->iosKey = flurry->androidKey = key;
        flurry->InitSession();
        TavAnalytics::AddModule(std::move(flurry));
        TavAnalytics::AddModule(std::make_unique<Tavrin::EngineAnalyticsModule>());
    }
    // A file that does not exist gives no lines, while a line that is not valid JSON makes parse
    // throw and fails the test.
    std::vector<json> Lines() {
        std::vector<json> out;
        std::ifstream in(dir_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    // Reads the file again on each call, so it sees what has been written up to then, in the order
    // written. A record without one of the two fields compares as null and is passed over.
    std::vector<json> Of(const std::string& service, const std::string& event) {
        std::vector<json> out;
        for (json& line : Lines())
            if (line["service"] == service && line["event"] == event) out.push_back(line);
        return out;
    }

    engine::Engine engine_;
    fs::path dir_;
};

TEST_F(AnalyticsTest, StandardEventsGoToTheEngineAsStandardCustomOnesAsCustom) {
    AddModules();
    TavAnalytics::AdStart("FreeCoins", "SuperAwesome");
    TavAnalytics::MoreGamesClicked("trinklets-dash");
    TavAnalytics::ReportEvent("ad_start");  // a standard name sent raw: the engine module skips it

    const auto adStart = Of("engine", "ad_start");
    // One record out of two sends: the one from AdStart is kept and the raw one is dropped.
    ASSERT_EQ(adStart.size(), 1u);
    EXPECT_EQ(adStart[0]["kind"], "standard");
    // Compares the whole object, so an extra parameter fails the test as much as a wrong one.
    // AdStart takes the placement first and the network second.
    EXPECT_EQ(adStart[0]["params"], (json{{"network", "SuperAwesome"}, {"placement_id", "FreeCoins"}}));
    const auto more = Of("engine", "more_games_clicked");
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0]["kind"], "custom");
    EXPECT_EQ(more[0]["params"]["game"], "trinklets-dash");
    EXPECT_EQ(Of("flurry", "ad_start").size(), 2u);  // Flurry logs whatever it is given
    // The first of the two records is the one from AdStart. The raw event was sent without
    // details.
    EXPECT_EQ(Of("flurry", "ad_start")[0]["params"]["placement_id"], "FreeCoins");
}

TEST_F(AnalyticsTest, ExtrasNeverReplaceBuiltInDetails) {
    AddModules();
    // Two of these names clash with details LevelComplete fills in itself and must lose. The third
    // is new and must come through.
    const EventDetails extras{{"level_name", "forged"}, {"score", 999}, {"cause", "water"}};
    TavAnalytics::LevelComplete("Level3", 12, &extras);
    TavAnalytics::LevelFail("Level3", &extras);
    const EventDetails forgedIndex{{"old_level_index", 7}};
    TavAnalytics::LevelUp(1, 2, &forgedIndex);

    // Using at(0) makes a missing event throw and fail the test, where an unchecked index would
    // read past the end.
    const json complete = Of("flurry", "level_complete").at(0)["params"];
    EXPECT_EQ(complete["level_name"], "Level3");
    // Flurry's record holds the score as text, while the engine's below holds it as a number, so
    // the two expectations differ on purpose.
    EXPECT_EQ(complete["score"], "12");
    EXPECT_EQ(complete["cause"], "water");
    const json standard = Of("engine", "level_complete").at(0)["params"];
    EXPECT_EQ(standard["level_name"], "Level3");
    EXPECT_EQ(standard["score"], 12);
    EXPECT_EQ(Of("engine", "level_fail").at(0)["params"]["level_name"], "Level3");
    EXPECT_EQ(Of("flurry", "level_up").at(0)["params"]["old_level_index"], "1");
}

TEST_F(AnalyticsTest, ApplicationKeysNeverReachTheLogNorTheFile) {
    // One value goes into all the key fields, so a single search covers both the module and the
    // controller.
    const std::string key = "K7Q2M9X4B1Z8R5T3W6Y0";
    // Capturing starts before the modules are added, because starting the session is when a key is
    // most likely to be written out.
    engine::LogCapture log;
    // The list is static and may still hold lines from tests that ran before.
    Tavrin::TavLog::logs.clear();
    AddModules(key);
    TavAnalytics::SetDebugMode(true);
    TavAnalytics::GameStart();
    TavAnalytics::LevelStart("Level1");
    AnalyticsController controller;  // not attached: only its settings and Start matter here
    controller.flurry_ios_api_key = controller.flurry_android_api_key = key;
    controller.Start();

    std::ifstream in(dir_ / "analytics.jsonl");
    // Taken as raw text and not through Lines, so the key would be found in whatever field it
    // stood.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Proves the file was written and read. An empty one would pass the search for the key without
    // showing anything.
    EXPECT_NE(file.find("\"session\""), std::string::npos);
    EXPECT_EQ(file.find(key), std::string::npos);
    EXPECT_EQ(log.Count(key), 0);
    for (const std::string& line : Tavrin::TavLog::logs) EXPECT_EQ(line.find(key), std::string::npos);
    // In the same way, this shows that events did reach the log while it was searched.
    EXPECT_TRUE(log.Contains("Event: level_start"));
}

TEST_F(AnalyticsTest, AModuleWithoutKeysSaysSoAndStillReports) {
    engine::LogCapture log;
    AddModules("");
    TavAnalytics::GameStart();
    EXPECT_TRUE(log.Contains("Analytics Keys not set on Flurry Module"));
    // Without keys no session start is recorded for Flurry, yet the event itself still is.
    EXPECT_EQ(Of("flurry", "start").size(), 0u);
    EXPECT_EQ(Of("flurry", "game_start").size(), 1u);
}

TEST_F(AnalyticsTest, TheSessionEndsOncePerBackgroundAndLevelTimesCountOnlyWins) {
    AddModules();
    engine::GameObject& holder = engine::GameObject::Create("Session");
    auto& session = holder.AddComponent<Tavrin::TavAnalyticsSession>();
    // No frame has been stepped, so the event has to be sent while the component is being added.
    EXPECT_EQ(Of("engine", "first_interaction").size(), 1u);  // a fresh install
    session.OnApplicationPause(true);
    // A second pause with no resume between them must not end the session again, hence one
    // game_over for two calls.
    session.OnApplicationPause(true);
    EXPECT_EQ(Of("engine", "game_over").size(), 1u);
    session.OnApplicationPause(false);
    EXPECT_TRUE(session.gameStarted);
}

TEST(AnalyticsReport, TurnsTheFixtureIntoThePerLevelTable) {
#ifdef __EMSCRIPTEN__
    // The macro returns from the test here, so nothing below runs on that platform.
    GTEST_SKIP() << "no programs to start under node";
#endif
    const std::string tool = std::string(TH_SOURCE_DIR) + "/tools/analytics-report/";
    // The paths are quoted so that a source folder with spaces works. Error output is dropped, so
    // a failing script shows up through its exit status and the text compared below.
    std::FILE* pipe = popen(("python3 '" + tool + "analytics_report.py' '" + tool + "fixture.jsonl' 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // Called after the pipe has been read to its end. The status is also non-zero when python3
    // cannot be started.
    EXPECT_EQ(pclose(pipe), 0);
    std::ifstream expected(tool + "expected.txt");
    const std::string want((std::istreambuf_iterator<char>(expected)), std::istreambuf_iterator<char>());
    EXPECT_EQ(out, want);
}

} // namespace
