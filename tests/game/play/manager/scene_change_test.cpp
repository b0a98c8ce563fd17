// A scene change through the loading screen: cover, the interim scene for a
// second, the background load, uncover when the new scene asks; and covering
// for an action, as the level manager's restart does.
#include "PlaySceneFixture.h"

#include "game/state/master/LoadingScreen.h"

namespace {

class SceneChangeTest : public PlaySceneTest {
protected:
    LoadingScreen& Loading() { return *Boot().loadingScreen; }
    LoadingCover& Cover() { return *Loading().loadingScreen->GetComponentInChildren<LoadingCover>(true); }
    std::string Scene() const { return engine::SceneManager::GetActiveScene().name(); }
};

} // namespace

TEST_F(SceneChangeTest, ALevelLoadsBehindTheCoverThroughTheInterimScene) {
    levels = {Level({}, 3)};
    MasterController& mc = Boot();
    engine::Time::SetTimeScale(0);  // as a paused game would leave it
    EXPECT_FALSE(mc.IsLoading());
    mc.StartLevel();
    EXPECT_TRUE(mc.IsLoading()) << "covering counts as loading from the request on";
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // The cover closes, then the interim scene stands for a second.
    int frame = 0;
    while (Scene() == kFirstScene && frame < 120) Frame(), ++frame;
    EXPECT_EQ(Scene(), LoadingScreen::TransitionSceneName);
    EXPECT_NEAR(frame, 16, 2) << "a quarter second to cover";
    EXPECT_FLOAT_EQ(Cover().coverage, 1);
    int interim = 0;
    while (Scene() == LoadingScreen::TransitionSceneName && interim < 200) Frame(), ++interim;
    EXPECT_EQ(Scene(), "LevelScene");
    EXPECT_GE(interim, 60) << "one second in the interim scene, then the background load";
    EXPECT_LE(interim, 70);
    EXPECT_TRUE(Loading().loadingSceneName.empty());

    // The level's manager asks to uncover; the cover opens, then loading is over.
    EXPECT_TRUE(mc.IsLoading());
    ASSERT_TRUE(RunUntil([&] { return !mc.IsLoading(); }, 60));
    EXPECT_FALSE(Loading().loadingScreen->activeSelf());
}

TEST_F(SceneChangeTest, CoveringForAnActionRunsItOnceCoveredAndUncoveringRunsTheNext) {
    LoadingScreen& loading = Loading();
    int covered = 0, uncovered = 0;
    loading.ShowLoadingScreen([&] { ++covered; });
    Frames(10);
    EXPECT_EQ(covered, 0);
    Frames(10);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(Scene(), kFirstScene) << "an action, not a scene";
    loading.HideLoadingScreen([&] { ++uncovered; });
    Frames(20);
    EXPECT_EQ(uncovered, 1);
    EXPECT_EQ(covered, 1);
    EXPECT_FALSE(master->IsLoading());
}

TEST_F(SceneChangeTest, UncoveringWhileNotCoveredOnlyKeepsTheActionForLater) {
    LoadingScreen& loading = Loading();
    int uncovered = 0;
    loading.HideLoadingScreen([&] { ++uncovered; });
    Frames(30);
    EXPECT_EQ(uncovered, 0);
    loading.LoadHideComplete();
    EXPECT_EQ(uncovered, 1);
}

TEST_F(SceneChangeTest, AskingToCoverWhileTheCoverOpensClosesItAgain) {
    LoadingScreen& loading = Loading();
    int first = 0, second = 0;
    loading.ShowLoadingScreen([&] { ++first; });
    Frames(20);
    loading.HideLoadingScreen({});
    Frames(5);
    EXPECT_TRUE(Cover().hiding());
    loading.ShowLoadingScreen([&] { ++second; });
    Frames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "the second request gets its own covered moment";
    EXPECT_TRUE(master->IsLoading());
}
