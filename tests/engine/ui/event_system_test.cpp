// Touches on the UI: the element drawn on top takes the touch, exactly where it
// is drawn (scales, fades and filters included); a click needs down and up on
// the same button; listeners die with their owners; the submit key presses the
// selected button, and on the TV box so does the remote's click; a drag starts
// past its threshold.
#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "engine/input/RemoteSurface.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicIgnoreRaycast.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SelectOnEnable.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Tests work in pixels of a 400 by 300 screen counted from the bottom left. Canvases use a
// constant pixel size, so the numbers given to Box and those given to Touch are in the same units.
class EventSystemTest : public testing_support::EngineTest {
protected:
    EventSystemTest() {
        Screen::SetResolution(400, 300);
        events = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }

    static Canvas& MakeCanvas(int sortingOrder = 0) {
        GameObject& object = GameObject::Create("Canvas");
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
        canvas.sortingOrder = sortingOrder;
        RectTransform::Of(object);
        return canvas;
    }
    // An image whose bottom-left corner is (x, y) pixels from the screen's bottom-left.
    static GameObject& Box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetParent(&parent.transform(), false);
        RectTransform& rt = RectTransform::Of(object);
        // With anchors and pivot at zero, anchoredPosition runs from the parent's bottom-left
        // corner to the box's own. Scaling the box also leaves that corner in place.
        rt.anchorMin = rt.anchorMax = rt.pivot = Vec2(0);
        rt.anchoredPosition = Vec2(x, y);
        rt.sizeDelta = Vec2(w, h);
        // The image is the part a pointer can hit; its raycastTarget switches that off.
        object.AddComponent<Image>();
        return object;
    }
    Button& MakeButton(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        Button& button = Box(parent, name, x, y, w, h).AddComponent<Button>();
        // A null owner ties the listener to no other object, so it goes on logging after other
        // listeners have left. The name is copied into the lambda.
        button.onClick.AddListener(nullptr, [this, name] { clicks.push_back(name); });
        return button;
    }
    // Injects one phase and runs a frame to deal with it, so every call costs a frame and phases
    // sent this way never share one. Tests that need two touches in the same frame inject them
    // directly.
    void Touch(TouchPhase phase, Vec2 at, int finger = 0) {
        engine.input().InjectTouch(finger, phase, at);
        Frame();
    }
    void Tap(Vec2 at) {
        Touch(TouchPhase::Began, at);
        Touch(TouchPhase::Ended, at);
    }
    // Turns a miss, which RaycastAt reports as null, into a name that tables can compare.
    static std::string HitName(Vec2 at) {
        GameObject* hit = EventSystem::RaycastAt(at);
        return hit ? hit->name() : "nothing";
    }

    // Points at a component that belongs to its GameObject; the fixture does not free it.
    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, TheElementDrawnOnTopTakesThePointer) {
    Canvas& low = MakeCanvas(0);
    GameObject& back = Box(low.gameObject(), "Back", 0, 0, 200, 200);
    Box(back, "Front", 50, 50, 50, 50);  // a child draws over its parent
    Box(low.gameObject(), "Sibling", 150, 0, 100, 100);  // a later sibling over the earlier one
    Canvas& high = MakeCanvas(5);  // made later but sorted by order anyway
    Box(high.gameObject(), "HighCanvas", 300, 0, 50, 50);
    // Same rectangle as HighCanvas and added after it, so the sorting order is what must decide
    // between them.
    Box(low.gameObject(), "UnderHigh", 300, 0, 50, 50);
    Frame();
    // (160, 50) lies in both Back and Sibling, and the later one wins. (199.9, 150) is just inside
    // Back's right edge and above Sibling's top at 100.
    const struct {
        Vec2 at;
        const char* hit;
    } cases[] = {{{10, 10}, "Back"}, {{60, 60}, "Front"}, {{160, 50}, "Sibling"}, {{310, 10}, "HighCanvas"},
                 {{200, 250}, "nothing"}, {{199.9f, 150}, "Back"}};
    for (const auto& c : cases) EXPECT_EQ(HitName(c.at), c.hit) << c.at.x << ", " << c.at.y;
}

TEST_F(EventSystemTest, HitsFollowWhatIsDrawnNotWhatIsLaidOut) {
    Canvas& canvas = MakeCanvas();
    // Fills the screen and was made first, so a pointer that passes through any other box lands
    // here, not on nothing.
    GameObject& under = Box(canvas.gameObject(), "Under", 0, 0, 400, 300);
    GameObject& shrunk = Box(canvas.gameObject(), "Shrunk", 0, 0, 100, 100);
    shrunk.transform().SetLocalScale(Vec3(0));
    GameObject& half = Box(canvas.gameObject(), "Half", 200, 0, 100, 100);
    // The picture now covers x from 200 to 250 and y from 0 to 50. (240, 40) is inside it; (260,
    // 60) lies in the laid-out rectangle but outside the drawn one.
    half.transform().SetLocalScale(Vec3(0.5f, 0.5f, 1));  // about its pivot, the bottom-left corner
    GameObject& faded = Box(canvas.gameObject(), "Faded", 0, 200, 100, 100);
    faded.AddComponent<CanvasGroup>().alpha = 0;
    GameObject& glass = Box(canvas.gameObject(), "Glass", 300, 200, 100, 100);
    glass.GetComponent<Image>()->raycastTarget = false;
    GameObject& wipe = Box(canvas.gameObject(), "Wipe", 100, 100, 100, 100);
    auto& filter = wipe.AddComponent<GraphicIgnoreRaycast>();
    Frame();
    EXPECT_EQ(HitName({50, 50}), "Under") << "shrunk to nothing";
    EXPECT_EQ(HitName({240, 40}), "Half");
    EXPECT_EQ(HitName({260, 60}), "Under") << "outside the half-size picture";
    EXPECT_EQ(HitName({50, 250}), "Under") << "faded out";
    EXPECT_EQ(HitName({350, 250}), "Under") << "not a raycast target";
    EXPECT_EQ(HitName({150, 150}), "Wipe");
    // No frame runs between this change and the next hit test: the filter is asked at the moment
    // of the raycast. The same goes for SetActive below.
    filter.AcceptMouse = false;
    EXPECT_EQ(HitName({150, 150}), "Under") << "the filter lets pointers through";
    under.SetActive(false);
    // Shrunk is laid out over this point too, but at zero scale it takes no pointer, so with Under
    // hidden nothing is left.
    EXPECT_EQ(HitName({50, 50}), "nothing");
}

TEST_F(EventSystemTest, AClickIsDownAndUpOnTheSameButton) {
    Canvas& canvas = MakeCanvas();
    Button& a = MakeButton(canvas.gameObject(), "A", 0, 0, 100, 100);
    MakeButton(canvas.gameObject(), "B", 200, 0, 100, 100);
    Box(a.gameObject(), "Icon", 20, 20, 40, 40);  // a picture on the button: its touch is the button's
    Frame();

    Touch(TouchPhase::Began, {50, 50});
    EXPECT_TRUE(a.isPressed());
    EXPECT_FLOAT_EQ(a.transform().localScale().x, a.pressedScale) << "it dips while held";
    Touch(TouchPhase::Ended, {50, 50});
    EXPECT_FALSE(a.isPressed());
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1);
    Tap({30, 30});  // on the icon
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A"}));

    clicks.clear();
    // Three touches that must not click: one that leaves A before lifting, one that begins on
    // empty screen and lifts on A, and one that is cancelled in place.
    Touch(TouchPhase::Began, {50, 50});
    Touch(TouchPhase::Moved, {250, 50});
    Touch(TouchPhase::Ended, {250, 50});  // slid off onto B
    Touch(TouchPhase::Began, {350, 250});
    Touch(TouchPhase::Ended, {50, 50});   // began on nothing
    Touch(TouchPhase::Began, {50, 50});
    Touch(TouchPhase::Canceled, {50, 50});
    EXPECT_TRUE(clicks.empty()) << testing::PrintToString(clicks);
    // A cancelled touch still has to release the button, though it gives no click.
    EXPECT_FALSE(a.isPressed());

    a.interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(a.isPressed()) << "a locked button does not dip";
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsAndAListenerGoesWithItsOwner) {
    Canvas& canvas = MakeCanvas();
    Button& a = MakeButton(canvas.gameObject(), "A", 0, 0, 100, 100);
    MakeButton(canvas.gameObject(), "B", 200, 0, 100, 100);
    GameObject& owner = GameObject::Create("Owner");
    int owned = 0;
    a.onClick.AddListener(&owner, [&owned] { ++owned; });
    Frame();
    // Both fingers go down before the frame runs, so two presses begin in the same frame and must
    // be kept apart by finger.
    engine.input().InjectTouch(0, TouchPhase::Began, {50, 50});
    engine.input().InjectTouch(1, TouchPhase::Began, {250, 50});
    Frame();
    // Finger 1 is lifted before finger 0, yet A is expected first: clicks follow the order of the
    // touch list, not the order of injection.
    engine.input().InjectTouch(1, TouchPhase::Ended, {250, 50});
    engine.input().InjectTouch(0, TouchPhase::Ended, {50, 50});
    Frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"})) << "in the order of the touch list";
    EXPECT_EQ(owned, 1);
    // Destroy takes effect by the end of a frame, hence the Frame before the next tap.
    Destroy(&owner);
    Frame();
    Tap({50, 50});
    EXPECT_EQ(owned, 1) << "its owner is gone";
    // A's own listener has no owner and still runs, making the third click.
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(EventSystemTest, TheSubmitKeyPressesTheSelectedButtonWhileItShows) {
    Canvas& canvas = MakeCanvas();
    GameObject& panel = Box(canvas.gameObject(), "Panel", 0, 0, 300, 300);
    // Hidden before SelectOnEnable is added, so the selection waits for the panel to be shown.
    panel.SetActive(false);
    Button& ok = MakeButton(panel, "Ok", 10, 10, 50, 50);
    panel.AddComponent<SelectOnEnable>().target = &ok.gameObject();
    Frame();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    panel.SetActive(true);
    // Checked without a frame between: showing the panel selects its button at once.
    EXPECT_EQ(events->currentSelectedGameObject(), &ok.gameObject());
    for (KeyCode key : {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space}) {
        // Down and up go in separate frames, and each of the three keys must give exactly one
        // click.
        engine.input().InjectKey(key, true);
        Frame();
        engine.input().InjectKey(key, false);
        Frame();
    }
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Ok", "Ok"}));
    panel.SetActive(false);
    // The panel is hidden while Ok was the last selection, so the key has a button to aim at but
    // no visible one.
    engine.input().InjectKey(KeyCode::Return, true);
    Frame();
    EXPECT_EQ(clicks.size(), 3u) << "a hidden button takes no submit";
}

// The platform is process-wide: the TV box's tests put the desktop back after them.
struct OnPlatform {
    // Holds the platform for a scope. The destructor runs on every way out, also when an ASSERT
    // returns from the test early, and sets LinuxPlayer whatever the platform was before.
    explicit OnPlatform(RuntimePlatform platform) { Application::SetPlatform(platform); }
    ~OnPlatform() { Application::SetPlatform(RuntimePlatform::LinuxPlayer); }
};

TEST_F(EventSystemTest, OnTheTvBoxTheRemotesClickPressesTheSelectionNotWhatThePointerRestsOn) {
    // The pointer rests on B while A is selected: the desktop's click is B's, the remote's A's.
    // The number pad's Enter is the same select key as Return.
    const struct {
        RuntimePlatform platform;
        bool withKey;  // the desktop's TV variant: the select key comes as itself and as the remote's click
        KeyCode key;
        // Compared as a whole list, so a press that arrives both as a key and as the remote's
        // click must still count once.
        std::vector<std::string> clicks;
    } cases[] = {
        {RuntimePlatform::LinuxPlayer, false, KeyCode::Return, {"B"}},
        {RuntimePlatform::tvOS, false, KeyCode::Return, {"A"}},
        {RuntimePlatform::tvOS, true, KeyCode::Return, {"A"}},
        {RuntimePlatform::tvOS, false, KeyCode::KeypadEnter, {"A"}},
        {RuntimePlatform::tvOS, true, KeyCode::KeypadEnter, {"A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tv " << (c.platform == RuntimePlatform::tvOS) << " key " << c.withKey
                                        << " " << KeyCodeName(c.key));
        // Made inside the loop, so every case starts from the desktop platform and sets its own.
        OnPlatform platform(c.platform);
        // Lets the mouse act as a finger, which is how a pointer resting on B can press it in the
        // desktop case.
        engine.input().simulateTouchWithMouse = true;  // as the desktop host has it
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>().scaleMode = CanvasScaleMode::ConstantPixelSize;
        RectTransform::Of(canvas);
        Button& a = MakeButton(canvas, "A", 0, 0, 100, 100);
        Button& b = MakeButton(canvas, "B", 200, 0, 100, 100);
        engine.input().InjectMouse({250, 50});
        Frame();
        // Selected after the frame that moved the pointer, so A is the selection while the pointer
        // is still over B.
        events->SetSelectedGameObject(&a.gameObject());
        clicks.clear();
        if (c.withKey) engine.input().InjectKey(c.key, true);
        ASSERT_TRUE(RemoteSurface::Press(engine.input(), c.key));
        // The key, where there is one, stays down through these frames and is released after them,
        // so holding it must not click again.
        Frames(3);
        if (c.withKey) engine.input().InjectKey(c.key, false);
        Frame();
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(b.isPressed());
        // Clears this case's buttons away; otherwise the next case would lay its own A and B over
        // them.
        Destroy(&canvas);
        Frame();
    }
}

// The swipe must still act as navigation on this platform: from A at the left to B at the right.
// The press afterwards then shows that the click follows the new selection.
TEST_F(EventSystemTest, OnTheTvBoxTheRemotesSwipesStillMoveTheSelection) {
    OnPlatform platform(RuntimePlatform::tvOS);
    Canvas& canvas = MakeCanvas();
    Button& a = MakeButton(canvas.gameObject(), "A", 0, 0, 100, 100);
    Button& b = MakeButton(canvas.gameObject(), "B", 200, 0, 100, 100);
    Frame();
    events->SetSelectedGameObject(&a.gameObject());
    ASSERT_TRUE(RemoteSurface::Press(engine.input(), KeyCode::RightArrow));
    Frames(4);
    EXPECT_EQ(events->currentSelectedGameObject(), &b.gameObject());
    RemoteSurface::Press(engine.input(), KeyCode::Space);
    Frames(3);
    EXPECT_EQ(clicks, (std::vector<std::string>{"B"}));
}

// Writes the drag events down as text: the position at begin and end, the movement since the last
// event in between. The casts to int keep the strings short and free of decimals.
class Dragged : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& d) override { log.push_back("begin " + std::to_string(int(d.position.x))); }
    void OnDrag(PointerEventData& d) override { log.push_back("drag " + std::to_string(int(d.delta.x))); }
    void OnEndDrag(PointerEventData& d) override { log.push_back("end " + std::to_string(int(d.position.x))); }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, ADragStartsPastTheThresholdAndEndsWhereThePointerLifts) {
    Canvas& canvas = MakeCanvas();
    Dragged& strip = Box(canvas.gameObject(), "Strip", 0, 0, 400, 100).AddComponent<Dragged>();
    Frame();
    // One phase per frame, so every delta below is the distance between two neighbouring calls.
    Touch(TouchPhase::Began, {100, 50});
    Touch(TouchPhase::Moved, {105, 50});  // under the 10-pixel threshold
    EXPECT_TRUE(strip.log.empty());
    Touch(TouchPhase::Moved, {130, 50});
    Touch(TouchPhase::Moved, {160, 50});
    Touch(TouchPhase::Ended, {170, 50});
    // The drag begins at 130, where the threshold is passed, not at 100 where the finger went
    // down. The first delta is 130 - 105 = 25, counted from the last move, and the next is 160 -
    // 130 = 30. Lifting at 170 gives an end without another drag.
    EXPECT_EQ(strip.log, (std::vector<std::string>{"begin 130", "drag 25", "drag 30", "end 170"}));
}

} // namespace
