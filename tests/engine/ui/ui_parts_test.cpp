// The UI pieces that need no drawing: the touch filter of overlays and the
// scroll bar's value and listeners.
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicIgnoreRaycast.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "support/EngineTest.h"

#include <vector>

using namespace engine;

namespace {

// Two components are driven here through direct calls on scene objects, and the checks read only
// what those calls give back. The filter test lays an overlay out in screen pixels, then asks
// about one point at a time, setting the accept switch before each question. The scroll bar test
// records what two listeners hear, one tied to an object and one to none. Its steps build on one
// another, because both recordings run on after the listener object is destroyed.
class UiParts : public testing_support::EngineTest {};

TEST_F(UiParts, IgnoreRaycastHitsInsideItsRectOnlyWhileAccepting) {
    Screen::SetResolution(400, 300);
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
    RectTransform::Of(root);
    GameObject& overlay = GameObject::Create("Overlay");
    overlay.transform().SetParent(&root.transform(), false);
    RectTransform& rt = RectTransform::Of(overlay);
    // With anchors and pivot at zero the rect starts at anchoredPosition, so it covers x 100 to
    // 300 and y 50 to 150; (299, 149) lies just inside and x 350 is past the right edge.
    rt.anchorMin = rt.anchorMax = Vec2(0);
    rt.pivot = Vec2(0);
    rt.anchoredPosition = Vec2(100, 50);
    rt.sizeDelta = Vec2(200, 100);
    auto& filter = overlay.AddComponent<GraphicIgnoreRaycast>();
    struct Case {
        Vec2 point;
        bool accept, hit;
    };
    const Case cases[] = {
        {{150, 100}, true, true},  {{150, 100}, false, false}, {{50, 100}, true, false},
        {{350, 100}, true, false}, {{299, 149}, true, true},
    };
    for (const Case& c : cases) {
        filter.AcceptMouse = c.accept;
        EXPECT_EQ(filter.IsRaycastLocationValid(c.point), c.hit) << c.point.x << "," << c.point.y << " accept " << c.accept;
    }
}

TEST_F(UiParts, ScrollbarClampsItsValueAndTellsLiveListenersOfChanges) {
    GameObject& bar = GameObject::Create("Bar");
    Scrollbar& scrollbar = bar.AddComponent<Scrollbar>();
    GameObject& listener = GameObject::Create("Listener");
    std::vector<float> heard, heardByOwned;
    scrollbar.AddListener(nullptr, [&](float v) { heard.push_back(v); });
    scrollbar.AddListener(&listener, [&](float v) { heardByOwned.push_back(v); });

    scrollbar.SetValue(0.25f);
    scrollbar.SetValue(0.25f);  // no change, no call
    scrollbar.SetValue(7);
    EXPECT_EQ(scrollbar.value(), 1);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1}));
    EXPECT_EQ(heardByOwned, (std::vector<float>{0.25f, 1}));

    Destroy(&listener);
    Frame();
    // -1 clamps to 0, which is a change from 1, so the ownerless listener hears a third value
    // while the owned one stays at two.
    scrollbar.SetValue(-1);
    EXPECT_EQ(scrollbar.value(), 0);
    EXPECT_EQ(heard.back(), 0);
    EXPECT_EQ(heardByOwned.size(), 2u) << "a destroyed owner's listener must not run";
}

} // namespace
