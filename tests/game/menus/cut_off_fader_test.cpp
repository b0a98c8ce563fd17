// The wipe: its fades step by FadeSpeed a frame and settle exactly on 0 or 1,
// the F1 and F2 keys work only between fades, and the overlay takes touches
// only while fully closed.
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/GraphicIgnoreRaycast.h"
#include "engine/ui/SoftMask.h"
#include "game/menus/CutOffFader.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::KeyCode;

namespace {

class CutOffFaderTest : public testing_support::EngineTest {
protected:
    // An overlay at that cut-off whose fader has started (its own opening fade already run).
    CutOffFader& Overlay(float cutOff) {
        GameObject& object = GameObject::Create("Wipe");
        mask = &object.AddComponent<engine::SoftMask>();
        filter = &object.AddComponent<engine::GraphicIgnoreRaycast>();
        CutOffFader& fader = object.AddComponent<CutOffFader>();
        mask->SetCutOff(1);
        Frame();  // Start: takes the mask and filter, opens (at once, being open)
        EXPECT_FALSE(fader.InTransistion);
        mask->SetCutOff(cutOff);
        Frame();
        return fader;
    }
    // A key released: down one frame, up the next.
    void Release(KeyCode key) {
        engine.input().InjectKey(key, true);
        Frame();
        engine.input().InjectKey(key, false);
        Frame();
    }
    // Frames until the fade ends, at most `limit`.
    int FramesToSettle(const CutOffFader& fader, int limit = 50) {
        int frames = 0;
        while (fader.InTransistion && frames < limit) Frame(), ++frames;
        return frames;
    }

    engine::SoftMask* mask = nullptr;
    engine::GraphicIgnoreRaycast* filter = nullptr;
};

TEST_F(CutOffFaderTest, StartingTakesItsObjectsMaskAndFilterAndOpens) {
    GameObject& object = GameObject::Create("Wipe");
    auto& sms = object.AddComponent<engine::SoftMask>();
    object.AddComponent<engine::GraphicIgnoreRaycast>();
    CutOffFader& fader = object.AddComponent<CutOffFader>();
    Frame();
    EXPECT_EQ(fader.sms.get(), &sms);
    EXPECT_NE(fader.gir.get(), nullptr);
    EXPECT_TRUE(fader.InTransistion);
    FramesToSettle(fader);
    EXPECT_EQ(sms.cutOff(), 1);
}

TEST_F(CutOffFaderTest, AnOvershootIsSetBackToExactlyTheEnd) {
    struct Case {
        float from;
        bool opening;
        float afterFirstStep, end;
    };
    for (const Case& c : {Case{0.95f, true, 1.05f, 1}, Case{0.05f, false, -0.05f, 0}}) {
        SCOPED_TRACE(c.from);
        CutOffFader& fader = Overlay(c.from);
        if (c.opening) fader.FadeOut();
        else fader.FadeIn();
        EXPECT_NEAR(mask->cutOff(), c.afterFirstStep, 1e-5f);
        EXPECT_TRUE(fader.InTransistion);
        Frame();
        EXPECT_EQ(mask->cutOff(), c.end);
        EXPECT_FALSE(fader.InTransistion);
        engine::Destroy(&fader.gameObject());
        Frame();
    }
}

TEST_F(CutOffFaderTest, FromHalfWayTheOpeningTakesFiveFramesAndEitherWayEndsExactly) {
    CutOffFader& fader = Overlay(0.5f);
    fader.FadeOut();
    EXPECT_EQ(FramesToSettle(fader), 5);
    EXPECT_EQ(mask->cutOff(), 1);

    // Closing from half way: float steps may land a hair above 0 and take one more.
    mask->SetCutOff(0.5f);
    fader.FadeIn();
    const int frames = FramesToSettle(fader);
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 6);
    EXPECT_EQ(mask->cutOff(), 0);
}

TEST_F(CutOffFaderTest, KeysOpenAndCloseOnlyBetweenFades) {
    CutOffFader& fader = Overlay(1);
    Release(KeyCode::F2);
    EXPECT_TRUE(fader.InTransistion) << "F2 closes";
    // F1 while closing is ignored: the wipe still ends closed.
    Release(KeyCode::F1);
    FramesToSettle(fader);
    EXPECT_EQ(mask->cutOff(), 0);

    Release(KeyCode::F1);
    EXPECT_TRUE(fader.InTransistion) << "F1 opens";
    Release(KeyCode::F2);
    FramesToSettle(fader);
    EXPECT_EQ(mask->cutOff(), 1);
}

TEST_F(CutOffFaderTest, TheOverlayTakesTouchesOnlyWhileFullyClosed) {
    CutOffFader& fader = Overlay(0);
    for (float cutOff : {0.0f, 0.1f, 0.5f, 1.0f, 0.0f}) {
        mask->SetCutOff(cutOff);
        Frame();
        EXPECT_EQ(filter->AcceptMouse, cutOff == 0) << cutOff;
    }
    fader.HardBlend = false;
    Frame();
    EXPECT_FALSE(mask->hardBlend()) << "the flag is passed to the mask every frame";
    fader.HardBlend = true;
    Frame();
    EXPECT_TRUE(mask->hardBlend());
}

} // namespace
