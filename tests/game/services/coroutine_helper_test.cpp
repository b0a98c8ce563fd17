/*
 * Steps the shared coroutine host through frames the test advances by hand. Repeated calls must
 * give one object that sits in the persistent scene, a destroyed host must be replaced by one that
 * works, and its real-time wait must end while the time scale is zero. Two small routines act as
 * probes: one sets a flag after the real-time wait, the other waits on scaled time as a control.
 */
#include "game/services/CoroutineHelper.h"

#include "engine/routine/Waits.h"
#include "support/EngineTest.h"

using namespace engine;
using Tavrin::CoroutineHelper;
using testing_support::EngineTest;

namespace {

class CoroutineHelperTest : public EngineTest {};

// The flag is held by reference for as long as the routine is suspended, so it must outlive the
// frames that run it.
Routine WaitRealThenMark(float seconds, bool& done) {
    co_await CoroutineHelper::WaitForRealSeconds(seconds);
    done = true;
}

Routine WaitScaled(float seconds) { co_await WaitForSeconds(seconds); }

TEST_F(CoroutineHelperTest, InstanceIsOneHostKeptAcrossSceneLoads) {
    SceneManager::RegisterScene("Next", [] { GameObject::Create("Board"); });
    CoroutineHelper& host = CoroutineHelper::Instance();
    EXPECT_EQ(host.gameObject().name(), "CoroutineHelper");
    EXPECT_EQ(&CoroutineHelper::Instance(), &host);
    EXPECT_EQ(FindObjectsOfType<CoroutineHelper>(true).size(), 1u);

    // A Ref compares equal to null once its object is destroyed, so it can tell whether the host
    // survived the load; the plain reference cannot.
    Ref<CoroutineHelper> ref(&host);
    SceneManager::LoadScene("Next");
    Frame();
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->gameObject().scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(&CoroutineHelper::Instance(), ref.get());
}

TEST_F(CoroutineHelperTest, InstanceIsMadeAgainAfterTheHostWasDestroyed) {
    Ref<CoroutineHelper> first(&CoroutineHelper::Instance());
    Destroy(first->gameObject());
    Frame();
    ASSERT_EQ(first, nullptr);

    CoroutineHelper& again = CoroutineHelper::Instance();
    EXPECT_EQ(again.gameObject().name(), "CoroutineHelper");
    EXPECT_EQ(FindObjectsOfType<CoroutineHelper>(true).size(), 1u);
    // The new host runs routines.
    bool done = false;
    again.StartCoroutine(WaitRealThenMark(0, done));
    Frame();
    EXPECT_TRUE(done);
}

TEST_F(CoroutineHelperTest, WaitForRealSecondsRunsOnRealTimeWhileTheGameIsPaused) {
    Frames(3);  // the wait counts from its own start, not from the start of the run
    Time::SetTimeScale(0);
    CoroutineHelper& host = CoroutineHelper::Instance();
    bool done = false;
    host.StartCoroutine(WaitRealThenMark(0.5f, done));
    Coroutine direct = host.StartCoroutine(CoroutineHelper::WaitForRealSeconds(0.5f));
    Coroutine scaled = host.StartCoroutine(WaitScaled(0.5f));

    // 0.5 s is 30 frames at this step, so checking after 24 and again after 36 leaves six frames
    // of margin on either side.
    Frames(24, 1.0f / 60.0f);  // 0.4 s of real time
    EXPECT_FALSE(done);
    EXPECT_FALSE(direct.finished());

    Frames(12, 1.0f / 60.0f);  // 0.6 s
    EXPECT_TRUE(done);
    EXPECT_TRUE(direct.finished());
    EXPECT_FALSE(scaled.finished());  // the game clock really stood still
}

} // namespace
